#include "screens/help.h"

// The overlay is drawn by the showroom screens module once it exists; until
// then F1 only returns to the wait.
int16_t show_help() {
    return 0;
}
