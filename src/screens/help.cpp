#include "screens/help.h"

#include "display/display_kind.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/waits.h"
#include "pictures/clip.h"
#include "platform/memory/memory.h"
#include "screens/ui.h"
#include "text/resfile.h"

namespace {

constexpr uint16_t kScreenBytes = 64000;
constexpr uint16_t kVideoSegment = 0xA000;

// The save clip's eight blocks hold the screen's bytes in order.
void copy_screen(Clip256* save, bool to_screen) {
    uint32_t offset = 0;
    for (int b = 0; b < 8; ++b) {
        for (uint16_t i = 0; i < save->plane_length[b] && offset < kScreenBytes; ++i, ++offset) {
            const auto at = static_cast<uint16_t>(offset);
            if (to_screen) {
                mem_write8(kVideoSegment, at, save->plane[b][i]);
            } else {
                save->plane[b][i] = mem_read8(kVideoSegment, at);
            }
        }
    }
}

}  // namespace

int16_t show_help() {
    Clip256* save = clip256_new(4, 0, 0, 320, 200);
    if (save) copy_screen(save, false);
    // The panel covers every showroom screen's own panel and title, the
    // profile's heading and the menu's vehicle name included (one title
    // bar, nothing cut standing above it), and stops above the bottom bar so
    // that the screen's hint line stays readable.
    draw_panel(5, 3, 310, 188);
    res_run("help");
    read_key();  // any key closes the overlay; a click does nothing
    if (save) {
        copy_screen(save, true);
        clip256_free(save);
    }
    return 0;
}

uint16_t wait_accepted_key() {
    accept_key(kKeyF1);
    uint16_t k = 0;
    do {
        k = wait_key();
        if (k == kKeyF1) {
            k = get_display_kind() == kDisplayVga256 ? static_cast<uint16_t>(show_help()) : 0;
        }
    } while (k == 0);
    return k;
}
