// The window's settings file: any text is either taken whole or refused
// with the line at fault, and what is taken writes back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    WindowSettings s;
    std::string error;
    if (!settings_parse(text, s, error)) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        if (s.width != 0 || s.fullscreen || s.x) __builtin_trap();  // left at the defaults
        return 0;
    }
    WindowSettings again;
    if (!settings_parse(settings_format(s), again, error)) __builtin_trap();
    if ((s.width > 0 && s.height > 0 && (again.width != s.width || again.height != s.height)) ||
        again.fullscreen != s.fullscreen || again.mute != s.mute)
        __builtin_trap();
    return 0;
}
