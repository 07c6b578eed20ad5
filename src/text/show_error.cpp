// The error screen: message on the text screen, one key, then end or return.
#include <cstdarg>
#include <cstdio>

#include "display/display_kind.h"
#include "input/keys.h"
#include "platform/dos/console.h"
#include "platform/host/host.h"
#include "text/lib_error.h"

void show_error(int continue_after, const char* format, ...) {
    int16_t kind = get_display_kind();
    if (kind == kDisplayText) text_clear_default();
    set_display_kind(kDisplayText);
    set_text_cursor(0, 0);
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    dos_printf("%s", message);
    read_key();  // any key; it is dropped
    if (continue_after == 0) {
        set_display_kind(kDisplayText);
        set_text_cursor(0, 0);
        host_exit(1);
    }
    if (kind >= 0) {
        // The graphics picture is gone; the caller redraws it.
        text_clear_default();
        set_display_kind(kind);
    }
}
