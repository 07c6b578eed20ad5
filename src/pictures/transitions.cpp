// The effects with which 16-colour clips appear (rows, columns, dissolve,
// off-screen composition).
#include "pictures/transitions.h"

#include "display/display_modes.h"
#include "display/planar.h"
#include "display/text_screen.h"
#include "input/pointer.h"
#include "input/waits.h"
#include "pictures/clip.h"
#include "pictures/clip_show.h"

namespace {

// The default effect composes off-screen only when the clip fits above this
// row (the off-screen rows end at 818).
constexpr int kOffscreenLimit = 813;

}  // namespace

// For example, delay 50 with a = 1 and b = 100 gives 500 / 1 / 100 = 5. With b = 600 the quotient
// 0 is raised to 1, so a nonzero delay always pauses.
int16_t scale_wait(int16_t delay, int16_t a, int16_t b) {
    if (delay == 0) return 0;
    int16_t wait = static_cast<int16_t>(delay * 10);
    if (a != 0) wait = static_cast<int16_t>(wait / a);
    if (b != 0) wait = static_cast<int16_t>(wait / b);
    return wait < 1 ? int16_t{1} : wait;
}

// A null clip returns before the pointer is hidden; the reveal_* helpers hide and show it again
// inside this pair.
int clip_reveal(Clip* clip, int16_t delay, int16_t effect) {
    if (clip == nullptr) return 0;
    hide_pointer();
    switch (effect) {
        case kRevealColumnsRight:
            reveal_columns(clip, 3, delay);
            break;
        case kRevealColumnsLeft:
            reveal_columns(clip, 2, delay);
            break;
        case kRevealRowsDown:
            reveal_rows(clip, 0, delay);
            break;
        case kRevealRowsUp:
            reveal_rows(clip, 1, delay);
            break;
        case kRevealDissolve:
            reveal_dissolve(clip, delay);
            break;
        case kRevealOffscreen:
            // Draws at column 0 of the first row below the visible screen, not at the clip's home
            // position.
            clip_show(0, g_screen_height, clip);
            break;
        default:
            // On a 480-row screen, clips up to 333 rows are composed off-screen; taller ones are
            // revealed rows down.
            if (clip->hdr.height + g_screen_height <= kOffscreenLimit) {
                clip_show_offscreen(clip);
            } else {
                reveal_rows(clip, 0, delay);
            }
            break;
    }
    show_pointer();
    return 0;
}

int reveal_rows(Clip* clip, int from_bottom, int16_t delay) {
    if (clip_is_valid(clip) == 0) return -1;
    hide_pointer();
    const int16_t x = static_cast<int16_t>(clip->hdr.x);
    const int16_t y = static_cast<int16_t>(clip->hdr.y);
    const int16_t w = static_cast<int16_t>(clip->hdr.width);
    const int h = clip->hdr.height;
    // Dividing by the height spreads about delay * 10 ms over the whole clip: delay 50 and 100
    // rows give 5 ms a row.
    const int16_t wait = scale_wait(delay, 1, static_cast<int16_t>(h));
    for (int i = 0; i < h; ++i) {
        // For height 4 the rows go 0, 1, 2, 3, or 3, 2, 1, 0 from the bottom. Clip row g goes to
        // screen row y + g.
        const int g = from_bottom ? h - 1 - i : i;
        clip_show_window(clip, x, static_cast<int16_t>(y + g), w, 1, 0, static_cast<int16_t>(g));
        pause_ms(static_cast<uint16_t>(wait));
    }
    // The copies leave write mode 1 set; later drawing expects the reset state.
    gc_reset();
    show_pointer();
    return 0;
}

int reveal_columns(Clip* clip, int mode, int16_t delay) {
    if (clip_is_valid(clip) == 0) return -1;
    hide_pointer();
    const int16_t x = static_cast<int16_t>(clip->hdr.x);
    const int16_t y = static_cast<int16_t>(clip->hdr.y);
    const int16_t h = static_cast<int16_t>(clip->hdr.height);
    const int n = clip->hdr.row_bytes;
    const int16_t wait = scale_wait(delay, 8, h);
    for (int i = 0; i < n; ++i) {
        // g is the pixel offset of byte column i. With 20 row bytes, left to right goes 0, 8 ..
        // 152, and right to left starts at 152.
        const int g = 8 * (mode == 3 ? i : n - 1 - i);
        clip_show_window(clip, static_cast<int16_t>(x + g), y, 8, h, static_cast<int16_t>(g), 0);
        wait_retrace_start();
        pause_ms(static_cast<uint16_t>(wait));
    }
    gc_reset();
    show_pointer();
    return 0;
}

int reveal_dissolve(Clip* clip, int16_t delay) {
    // The passes read all four planes in full.
    if (clip_is_valid(clip) == 0 || !clip_planes_complete(clip)) return -1;
    hide_pointer();
    PlaneSet set;
    clip_plane_set(&set, clip);
    const int16_t x = static_cast<int16_t>(clip->hdr.x);
    const int16_t y = static_cast<int16_t>(clip->hdr.y);
    const int16_t w = static_cast<int16_t>(clip->hdr.width);
    const int16_t h = static_cast<int16_t>(clip->hdr.height);
    // Save what lies under the clip into the off-screen rows.
    copy_rect(0, g_screen_height, x, y, w, h);
    // Each pass puts its masked pixels onto the saved background in the off-screen rows, then
    // copies the whole rectangle to the clip's place. Pixels from earlier passes therefore stay
    // while new ones appear.
    for (int pass = 0; pass < 8; ++pass) {
        blit_planes_masked(0, g_screen_height, static_cast<int16_t>(clip->hdr.row_bytes), h, set,
                           pass);
        copy_rect(x, y, 0, g_screen_height, w, h);
        // Here the delay is used unscaled, once per pass.
        if (delay != 0) pause_ms(static_cast<uint16_t>(delay));
    }
    gc_reset();
    show_pointer();
    return 0;
}
