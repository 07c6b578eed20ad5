// Fuzzes the field conversions: a field of random type, width, decimals and
// flags over a variable of random bytes is shown as text (var_to_buf), a
// random text is read back into it (buf_to_var), and the text helpers run on
// the same text. Every buffer is allocated exactly as large as a field gives
// it (width + 1 characters, the variable's own size), so a write or read past
// one is caught. Integers shown in a field wide enough must come back as they
// were. An unknown type ends the program (exit 255): the exit hook turns that
// into an exception.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fields/field.h"
#include "platform/host/host.h"
#include "platform/vga/vga.h"

namespace {

struct ProgramExit {
    int code;
};

void throw_exit(int code) {
    throw ProgramExit{code};
}

struct Input {
    const uint8_t* data;
    std::size_t size;
    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    uint16_t word() {
        const uint16_t lo = byte();
        return static_cast<uint16_t>(lo | byte() << 8);
    }
};

// The variable of the field's type, in a block of exactly its size.
std::unique_ptr<uint8_t[]> make_variable(uint16_t type, int width, Input& in, std::size_t& size) {
    switch (type) {
        case FT_LONG:
        case FT_FLOAT:
        case FT_MONEY:
        case FT_PERCENT:
            size = 4;
            break;
        case FT_INT:
            size = 2;
            break;
        case FT_BYTE:
            size = 1;
            break;
        default:
            size = static_cast<std::size_t>(width) + 1;  // may lack a NUL
            break;
    }
    auto v = std::make_unique<uint8_t[]>(size);
    for (std::size_t i = 0; i < size; ++i)
        v[i] = in.byte();
    return v;
}

bool has_nul(const char* s, std::size_t n) {
    return std::memchr(s, 0, n) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vga_reset();  // messages of the fatal paths go through the BIOS teletype
    host_set_exit_hook(throw_exit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Input in{data, size};
    const uint16_t type = in.byte() % 9;  // 8 is not a field type
    const int width = static_cast<int>(in.byte() % 160) - 2;
    const uint16_t decimals = in.word() % 4 == 0 ? in.word() : in.byte() % 12;
    const uint16_t flags = in.byte() & (FF_GROUP_TOGGLE | FF_NO_CLICK);
    const int room = width < 0 ? 1 : width + 1;

    std::size_t var_size = 0;
    std::unique_ptr<uint8_t[]> variable = make_variable(type, width < 0 ? 0 : width, in, var_size);
    Field f{};
    f.width = static_cast<int16_t>(width);
    f.type = type;
    f.decimals = decimals;
    f.flags = flags;
    f.value = variable.get();
    f.right = f.left = f.up = f.down = f.tab = f.back_tab = f.enter = NAV_AUTO;

    // The variable shown.
    auto out = std::make_unique<char[]>(static_cast<std::size_t>(room));
    try {
        var_to_buf(f, out.get());
    } catch (const ProgramExit& e) {
        if (type <= FT_PERCENT || e.code != 255) __builtin_trap();
        return 0;
    }
    if (!has_nul(out.get(), static_cast<std::size_t>(room))) __builtin_trap();
    if (std::strlen(out.get()) > 99) __builtin_trap();

    // Integers shown in a field wide enough come back unchanged.
    int32_t before = 0;
    if (type == FT_LONG) std::memcpy(&before, variable.get(), 4);
    if (type == FT_INT) {
        int16_t v;
        std::memcpy(&v, variable.get(), 2);
        before = v;
    }
    if (type == FT_BYTE) before = variable[0];
    const bool integer = type == FT_LONG || type == FT_INT || type == FT_BYTE;
    if (integer && width >= 14) {
        buf_to_var(f, out.get());
        int32_t after = 0;
        if (type == FT_LONG) std::memcpy(&after, variable.get(), 4);
        if (type == FT_INT) {
            int16_t v;
            std::memcpy(&v, variable.get(), 2);
            after = v;
        }
        if (type == FT_BYTE) after = variable[0];
        if (after != before) __builtin_trap();
    }

    // A random text, as the editor hands it over: width + 1 characters with
    // a NUL inside.
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(room));
    for (int i = 0; i < room - 1; ++i)
        text[i] = static_cast<char>(in.byte());
    text[room - 1] = '\0';
    buf_to_var(f, text.get());
    if ((type == FT_TEXT || type == FT_CENTRED) && !has_nul(static_cast<char*>(f.value), var_size))
        __builtin_trap();

    // The helpers on the same room.
    auto copy = std::make_unique<char[]>(static_cast<std::size_t>(room));
    copy_field_text(copy.get(), text.get(), room);
    if (copy[room - 1] != '\0') __builtin_trap();
    copy_unpadded(copy.get(), text.get(), room);
    centre_in_field(text.get(), room);
    if (!has_nul(text.get(), static_cast<std::size_t>(room))) __builtin_trap();
    strip_commas(copy.get(), text.get());
    if (std::strchr(copy.get(), ',') != nullptr) __builtin_trap();
    return 0;
}
