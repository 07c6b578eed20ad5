// Thousands grouping of number texts: the first byte gives the room, the rest
// (up to a NUL) is the text. The destination is exactly room bytes long, so
// any write past it is caught; grouping must keep every other character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fields/insert_commas.h"

namespace {

std::string without_commas_and_blanks(const char* s) {
    std::string out;
    for (; *s; ++s) {
        if (*s != ',' && *s != ' ' && !(*s >= '\t' && *s <= '\r')) out.push_back(*s);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int room = 1 + data[0] % 64;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text.resize(std::strlen(text.c_str()));

    std::vector<char> dest(static_cast<std::size_t>(room));
    const int ok = insert_commas(dest.data(), text.c_str(), room);
    if (std::memchr(dest.data(), 0, dest.size()) == nullptr) __builtin_trap();
    if (ok == 1 &&
        without_commas_and_blanks(dest.data()) != without_commas_and_blanks(text.c_str()))
        __builtin_trap();
    if (ok == 0 && text.compare(0, std::strlen(dest.data()), dest.data()) != 0) __builtin_trap();

    // In place, in a buffer of room bytes or the text's own length.
    std::vector<char> same(std::max(text.size() + 1, static_cast<std::size_t>(room)));
    std::memcpy(same.data(), text.c_str(), text.size() + 1);
    if (insert_commas(same.data(), same.data(), room) != ok) __builtin_trap();
    if (ok == 1 && std::strcmp(same.data(), dest.data()) != 0) __builtin_trap();
    return 0;
}
