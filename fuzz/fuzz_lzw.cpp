// lzw_unpack on any bytes: the first two choose the destination size, the
// rest is the stream. The destination is exactly that size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pictures/lzw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t capacity = data[0] | (data[1] << 8);
    std::vector<uint8_t> source(data + 2, data + size);  // exact size
    std::vector<uint8_t> out(capacity);
    LzwStatus status;
    size_t n = lzw_unpack(source.data(), out.data(), source.size(), capacity, &status);
    if (n > capacity) __builtin_trap();
    if (status == LzwStatus::refused && n != 0) __builtin_trap();
    return 0;
}
