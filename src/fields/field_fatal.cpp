/*
 * Formats an internal error message into a 160-character buffer (cutting longer ones), prints it,
 * then ends the program with code 255.
 */
#include "fields/field_fatal.h"

#include <cstdarg>
#include <cstdio>

#include "platform/dos/console.h"
#include "platform/host/host.h"

void field_fatal(const char* format, ...) {
    char message[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    dos_printf("%s", message);
    host_exit(255);
}
