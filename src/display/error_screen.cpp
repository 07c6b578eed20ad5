// The error screen: message on the text screen, one key, then back to the
// picture's display kind (the picture itself is gone; the caller redraws it).
#include "display/error_screen.h"

#include "display/display_modes.h"
#include "display/text_screen.h"
#include "input/keys.h"
#include "library/lib_error.h"
#include "platform/dos/console.h"

namespace {

void text_error_screen(int continue_after, const char* message) {
    const int16_t kind = get_display_kind();
    if (kind == kDisplayText) text_clear_default();
    set_display_kind(kDisplayText);
    set_text_cursor(0, 0);
    dos_printf("%s", message);
    read_key();  // any key; it is dropped
    if (continue_after == 0) {
        // The program ends on a clean text screen.
        set_display_kind(kDisplayText);
        set_text_cursor(0, 0);
        return;
    }
    if (kind >= 0) {
        text_clear_default();
        set_display_kind(kind);
    }
}

}  // namespace

void install_error_screen() {
    set_error_screen(text_error_screen);
}
