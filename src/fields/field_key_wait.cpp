// The line editor's wait for a key: in graphics it blinks a block cursor
// over the cursor cell and watches the mouse for clicks on fields and hot
// regions; in the text kind the BIOS cursor shows the column and only keys
// count.
#include "display/display_kind.h"
#include "display/planar.h"
#include "fields/line_editor.h"
#include "input/hot_regions.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "platform/clock/clock.h"
#include "platform/host/host.h"
#include "text/font.h"
#include "text/text_draw.h"

namespace {

// The cursor block is shown and hidden for this many ticks (18.2 a second).
constexpr uint32_t kBlinkTicks = 3;

struct Block {
    int16_t x, y, w, h;
};

void fill_block(const Block& b, uint16_t colour) {
    fill_rect(static_cast<uint16_t>(b.x), static_cast<uint16_t>(b.y), static_cast<uint16_t>(b.w),
              static_cast<uint16_t>(b.h), colour);
}

}  // namespace

uint16_t field_key_wait(int16_t insert, uint8_t ch, uint16_t colour, uint16_t background,
                        const Field* fields) {
    uint16_t key = 0;
    if (get_display_kind() != kDisplayText) {
        const FieldCursor c = field_cursor();
        const int h = g_font != nullptr ? g_font->height : 0;
        const Block block{c.x, static_cast<int16_t>(c.y + (insert != 0 ? h - 2 : h / 2) - 3),
                          c.width, static_cast<int16_t>(insert != 0 ? 2 : h / 2)};
        const uint8_t under = ch != 0 ? ch : ' ';
        const auto erase = [&] {
            fill_block(block, background);
            draw_glyph(c.x, c.y, colour, under);
        };

        // Hidden from now; each phase lasts kBlinkTicks, so the block first
        // appears 3 ticks into the wait. (The phase is a flag, not a
        // comparison of the two time stamps, so a wait that starts at tick 0
        // or across the midnight wrap still blinks.)
        bool shown = false;
        uint32_t since = clock_ticks();
        // key_waiting() hands the host its turn on every pass (and the mouse
        // reads do too), so this poll sleeps in a window; headless, virtual
        // time jumps to the next blink unless input comes first.
        HostInputWait input_wait;
        for (;;) {
            clock_note_deadline_ticks(since + kBlinkTicks);
            if (key_waiting() != 0 || key != 0) break;
            const uint32_t now = clock_ticks();
            if (now - since >= kBlinkTicks) {
                if (shown) {
                    erase();
                } else {
                    fill_block(block, colour);
                }
                shown = !shown;
                since = now;
            }
            MouseState m;
            read_mouse_state(m);
            if (m.any != 0 && hit_field(fields) != 0) {
                key = kKeyEsc;  // the click state says where
            } else if (hot_keys_end_edit != 0) {
                int16_t x = 0;
                int16_t y = 0;
                // The button is not awaited up; outside every region the
                // wait goes on.
                if (read_pointer(x, y) != 0) key = region_at(x, y);
            }
        }
        if (shown) erase();
    }
    if (key == 0) key = read_key();
    return key;
}
