// The error screen: message on the text screen, one key, then end or return.
#include <cstdarg>
#include <cstdio>

#include "platform/dos/console.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "text/lib_error.h"

void show_error(int continue_after, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    dos_printf("%s", message);
    bios_key_read();
    if (continue_after == 0) host_exit(1);
}
