/*
 * Holds the current display kind in one module variable and never touches the hardware.
 */
#include "display/display_kind.h"

namespace {

int16_t g_display_kind = kDisplayUnknown;

}  // namespace

int16_t get_display_kind() {
    return g_display_kind;
}

int16_t init_display_kind(int16_t kind) {
    g_display_kind = kind;
    return kind;
}
