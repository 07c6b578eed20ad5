// The wait every showroom screen uses: refused keys sound and go on, F1 opens
// the help overlay on the 256-colour display only.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "display/display_modes.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "platform/speaker/speaker.h"
#include "screens/help.h"

namespace {

// Each refusal is one 100 Hz tone.
int refusals_heard(const std::vector<SpeakerState>& changes) {
    int n = 0;
    for (const SpeakerState& s : changes)
        n += s.on && s.hz == 100 ? 1 : 0;
    return n;
}

std::vector<SpeakerState>& heard() {
    static std::vector<SpeakerState> changes;
    return changes;
}

class AcceptedWait : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        if (HasFatalFailure()) return;
        heard().clear();
        speaker_set_listener([](const SpeakerState& s) { heard().push_back(s); });
    }
};

TEST_F(AcceptedWait, RefusesUntilSomethingUsableComes) {
    // Empty key set: keys are refused, F1 is always accepted (the overlay
    // takes the next key and the wait goes on), a click in a region ends it.
    set_display_kind(kDisplayVga256);
    add_region(200, 0, 0, 9, 9);
    script("key x\nkey F1\nkey Esc\nkey y\nclick 5 5\n");
    EXPECT_EQ(wait_accepted_key(), 200);
    EXPECT_EQ(refusals_heard(heard()), 2);
}

TEST_F(AcceptedWait, HelpKeyOutsideThe256ColourDisplayIsIgnored) {
    set_display_kind(kDisplayVga16);
    accept_key(kKeyEsc);
    script("key F1\nkey Esc\n");
    EXPECT_EQ(wait_accepted_key(), kKeyEsc);
    EXPECT_EQ(refusals_heard(heard()), 0);
}

}  // namespace
