// show_error: every loader's way of reporting a problem to the user.
#include <cstdarg>
#include <cstdio>

#include "library/lib_error.h"
#include "platform/dos/console.h"
#include "platform/host/host.h"

namespace {

ErrorScreen g_error_screen = nullptr;

}  // namespace

void set_error_screen(ErrorScreen screen) {
    g_error_screen = screen;
}

void show_error(int continue_after, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // The display layer puts the message on the text screen and waits for a
    // key; before it is installed (tools, early start-up) the message is only
    // printed.
    if (g_error_screen != nullptr) {
        g_error_screen(continue_after, message);
    } else {
        dos_printf("%s", message);
    }
    if (continue_after == 0) host_exit(1);
}
