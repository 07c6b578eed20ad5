// The DOS program's standard output: the host's stdout and, through BIOS
// teletype, the emulated screen (a line feed is written as CR LF there, as
// the DOS console does in text mode).
#include "platform/dos/console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/bios/regs.h"
#include "platform/dos/vectors.h"
#include "platform/keyboard/keyboard.h"
#include "platform/vga/vga.h"

namespace {

void teletype(uint8_t c) {
    Regs r;
    r.ax = static_cast<uint16_t>(0x0E00 | c);
    r.bx = 0x0007;
    bios_video(r);
}

}  // namespace

int dos_printf(const char* format, ...) {
    dos_check_break();
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(args);
        return n;
    }
    std::vector<char> text(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    std::fwrite(text.data(), 1, static_cast<size_t>(n), stdout);
    std::fflush(stdout);
    for (int i = 0; i < n; ++i) {
        auto c = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
        if (c == '\n') teletype('\r');
        teletype(c);
    }
    return n;
}

int dos_getch() {
    dos_check_break();
    return bios_key_read() & 0xFF;
}
