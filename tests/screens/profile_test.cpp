// The vehicle profile over the demo content: how it ends, the keys it
// refuses, and the prices written with a dollar sign and thousands commas.
#include <cstring>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "display/display_modes.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "platform/speaker/speaker.h"
#include "screens/profile.h"
#include "screens/run_state.h"
#include "screens/ui.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/text_draw.h"

namespace {

// As the state machine leaves things for the profile: the menu before it has
// set the 256-colour display, the row's keys are accepted.
void accept_profile_row() {
    set_display_kind(kDisplayVga256);
    clear_key_set();
    accept_key(27);
}

// Refusal signals (100 Hz tones started) heard since the listener was set.
int g_refusals = 0;
bool g_tone_on = false;

void count_refusals(const SpeakerState& s) {
    if (s.on && !g_tone_on && s.hz == 100) ++g_refusals;
    g_tone_on = s.on;
}

class Profile : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        if (HasFatalFailure()) return;
        accept_profile_row();
        g_refusals = 0;
        g_tone_on = false;
        speaker_set_listener(count_refusals);
    }
    static int refusals() { return g_refusals; }
};

struct EndCase {
    const char* what;
    const char* keys;
    int refused;
};

TEST_F(Profile, EndsOnEscOrTheButtonOnly) {
    const EndCase kCases[] = {
        {"Esc", "key Esc\n", 0},
        {"the button", "click 155 165\n", 0},
        {"other keys are refused", "key Enter\nkey x\nkey Right\nkey Esc\n", 3},
        {"a click outside the button is refused", "click 20 100\nclick 155 165\n", 1},
    };
    for (const EndCase& c : kCases) {
        const int before = refusals();
        accept_profile_row();
        script(c.keys);
        EXPECT_EQ(vehicle_profile(2), 27) << c.what;
        EXPECT_EQ(headless_pending_commands(), 0) << c.what;
        EXPECT_EQ(refusals() - before, c.refused) << c.what;
    }
}

// The vehicle whose first stored price is `price`, or -1.
int vehicle_priced(const char* price) {
    for (int v = 0; v < vehicle_count(); ++v) {
        char** values = profile_values(v);
        const bool match = values && std::strcmp(values[0], price) == 0;
        free_string_list(values, PROFILE_LINES);
        if (match) return v;
    }
    return -1;
}

// Clears a strip of the panel and draws `text` where the screen shows a
// value line; true when the strip's pixels are exactly what was there.
bool shows(int x, int y, const char* text) {
    const int height = g_font ? g_font->height : 0;
    const int right = x + 80;
    std::vector<uint8_t> was;
    for (int row = y; row < y + height; ++row)
        for (int col = x; col <= right; ++col)
            was.push_back(vga_linear()[row * 320 + col]);
    box256(kColourPanel, x, y, right, y + height - 1, 1);
    draw_text(x, y, kColourText, text);
    size_t i = 0;
    bool same = true;
    for (int row = y; row < y + height; ++row)
        for (int col = x; col <= right; ++col) {
            same = same && vga_linear()[row * 320 + col] == was[i];
            vga_linear()[row * 320 + col] = was[i++];
        }
    return same;
}

TEST_F(Profile, PricesCarryDollarSignAndThousandsComma) {
    // The demo's first line is stored at 13490 and 15870.
    const int vehicle = vehicle_priced("13490");
    ASSERT_GE(vehicle, 0);
    g_run.vehicle_number = static_cast<int16_t>(vehicle);
    script("key Esc\n");
    EXPECT_EQ(vehicle_profile(2), 27);
    // The value column starts at (116, 34) in font 0, a line every two
    // font heights.
    ASSERT_NE(g_font, nullptr);
    const int pitch = 2 * g_font->height;
    EXPECT_TRUE(shows(116, 34, "$13,490"));
    EXPECT_FALSE(shows(116, 34, "$13490"));  // the comparison can tell them apart
    EXPECT_TRUE(shows(116, 34 + pitch, "$15,870"));
    // The other values are written as stored.
    EXPECT_TRUE(shows(116, 34 + 3 * pitch, "5-speed manual"));
}

}  // namespace
