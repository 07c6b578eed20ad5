// rle_unpack on any bytes: the first two choose the destination size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pictures/rle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t capacity = data[0] | (data[1] << 8);
    std::vector<uint8_t> source(data + 2, data + size);
    std::vector<uint8_t> out(capacity);
    bool damaged = false;
    size_t n = rle_unpack(source.data(), out.data(), source.size(), capacity, &damaged);
    if (n > capacity) __builtin_trap();
    return 0;
}
