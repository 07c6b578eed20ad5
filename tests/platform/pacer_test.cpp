// The pacer against a fake host clock: an animation of many short pauses
// takes the sum of its pauses whatever showing a frame costs, frames are
// shown at most at the refresh rate and dropped when they do not fit, and a
// key ends a sleep.
#include "platform/clock/pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A host whose clock moves only when it sleeps, draws or the program works.
struct FakeHost {
    uint64_t now = 1000000;
    uint64_t frame_cost = 0;  // what showing a frame costs
    uint64_t wake_late = 0;   // how late every sleep ends
    bool picture_changes = true;
    int frames = 0;
    int sleeps = 0;
    uint64_t key_at = UINT64_MAX;   // a key arrives then
    uint64_t min_gap = UINT64_MAX;  // shortest time between two frames
    uint64_t last_frame = 0;
};
FakeHost g_fake;

uint64_t fake_now() {
    return g_fake.now;
}
void fake_wait(uint64_t us) {
    ++g_fake.sleeps;
    g_fake.now += us + g_fake.wake_late;
}
bool fake_pump() {
    return g_fake.now >= g_fake.key_at;
}
bool fake_present() {
    if (!g_fake.picture_changes) return false;
    if (g_fake.frames > 0 && g_fake.now - g_fake.last_frame < g_fake.min_gap)
        g_fake.min_gap = g_fake.now - g_fake.last_frame;
    g_fake.last_frame = g_fake.now;
    ++g_fake.frames;
    g_fake.now += g_fake.frame_cost;
    return true;
}
constexpr PaceHost kFake = {fake_now, fake_wait, fake_pump, fake_present};

// `steps` pauses of `ms` with `work_us` of drawing before each, as a reveal
// does; returns the time it took.
uint64_t animate(Pacer& p, int steps, uint32_t ms, uint64_t work_us) {
    const uint64_t start = g_fake.now;
    for (int i = 0; i < steps; ++i) {
        g_fake.now += work_us;
        const uint64_t end = pacer_pause_end(p, g_fake.now, ms);
        pacer_sleep_until(p, kFake, end);
    }
    return g_fake.now - start;
}

TEST(Pacer, AnimationsTakeTheirIntendedTimeWhateverFramesCost) {
    const struct {
        uint64_t frame_cost;
        uint64_t wake_late;
        uint64_t work_us;
    } cases[] = {
        {0, 0, 0},
        {3000, 80, 50},     // a cheap frame, sleeps ending a little late
        {9000, 300, 200},   // a frame nearly as long as a step
        {40000, 300, 200},  // a frame four steps long: most are dropped
    };
    for (const auto& c : cases) {
        g_fake = FakeHost{};
        g_fake.frame_cost = c.frame_cost;
        g_fake.wake_late = c.wake_late;
        Pacer p;
        p.last_frame_us = g_fake.now;
        p.checked_us = g_fake.now;
        // The backdrop reveal: 200 rows, 10 ms each.
        const uint64_t took = animate(p, 200, 10, c.work_us);
        EXPECT_NEAR(static_cast<double>(took), 2000000.0, 2000000.0 * 0.01)
            << "frame cost " << c.frame_cost;
        // Frames at most at the refresh rate, and some shown throughout.
        EXPECT_GE(g_fake.min_gap, p.frame_us) << "frame cost " << c.frame_cost;
        EXPECT_LE(g_fake.frames, 2000000 / static_cast<int>(p.frame_us) + 1);
        EXPECT_GE(g_fake.frames, 2000000 / static_cast<int>(2 * kSlowFrameUs))
            << "frame cost " << c.frame_cost;
        if (c.frame_cost > 10000) {
            EXPECT_GT(p.dropped, 0u);
        }
    }
}

TEST(Pacer, PausesOfAnAnimationKeepOneTimelineAndAWaitStartsAnother) {
    Pacer p;
    // The first pause starts now.
    EXPECT_EQ(pacer_pause_end(p, 1000, 10), 11000u);
    // One asked 2 ms after the previous ended continues its timeline, and
    // so does one after the host stalled for 300 ms.
    EXPECT_EQ(pacer_pause_end(p, 13000, 10), 21000u);
    EXPECT_EQ(pacer_pause_end(p, 321000, 10), 31000u);
    // After a wait for input a pause starts afresh, however soon.
    pacer_note_waiting(p);
    EXPECT_EQ(pacer_pause_end(p, 40000, 10), 50000u);
    // So does one after a gap longer than the timeline takes back.
    EXPECT_EQ(pacer_pause_end(p, 50000 + kPaceCarryUs + 1, 10), 50000 + kPaceCarryUs + 1 + 10000);
}

TEST(Pacer, AnimationOnABusyHostCatchesUp) {
    // Every sleep ends 12 ms late (a machine busy with other work): the
    // steps after a late one return at once until the timeline is met.
    g_fake = FakeHost{};
    g_fake.wake_late = 12000;
    g_fake.frame_cost = 2000;
    Pacer p;
    const uint64_t took = animate(p, 200, 10, 100);
    EXPECT_NEAR(static_cast<double>(took), 2000000.0, 2000000.0 * 0.02);
}

TEST(Pacer, UnchangedPictureCostsNothingAndAKeyEndsTheSleep) {
    g_fake = FakeHost{};
    g_fake.picture_changes = false;
    Pacer p;
    EXPECT_TRUE(pacer_sleep_until(p, kFake, g_fake.now + 500000));
    EXPECT_EQ(g_fake.frames, 0);
    // Looked at once a refresh, not in a spin.
    EXPECT_LE(g_fake.sleeps, static_cast<int>(500000 / p.frame_us) + 2);

    g_fake = FakeHost{};
    g_fake.key_at = g_fake.now + 30000;
    Pacer q;
    const uint64_t start = g_fake.now;
    EXPECT_FALSE(pacer_sleep_until(q, kFake, start + 1000000));
    EXPECT_LT(g_fake.now - start, 60000u);
}

TEST(Pacer, FramesOfferedOutsideSleepsRespectTheBudget) {
    g_fake = FakeHost{};
    g_fake.frame_cost = 8000;
    Pacer p;
    p.cost_us = 8000;
    p.last_frame_us = g_fake.now;
    p.checked_us = g_fake.now;
    g_fake.now += p.frame_us * 2;
    pacer_offer_frame(p, kFake, 2000);  // no room: dropped
    EXPECT_EQ(g_fake.frames, 0);
    EXPECT_EQ(p.dropped, 1u);
    g_fake.now += p.frame_us * 2;
    pacer_offer_frame(p, kFake, 10000);  // room: shown
    EXPECT_EQ(g_fake.frames, 1);
    // Starved for kSlowFrameUs, a frame is shown even without room.
    g_fake.now += kSlowFrameUs;
    pacer_offer_frame(p, kFake, 0);
    EXPECT_EQ(g_fake.frames, 2);
}

}  // namespace
