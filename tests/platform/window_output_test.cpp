// Picture placement, pointer mapping, the pointer sprite and the speaker's
// synthesized sound of the window backend, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/layout.h"
#include "platform/sdl/pointer_sprite.h"
#include "platform/sdl/speaker_synth.h"

namespace {

TEST(WindowLayout, PictureRectanglesKeepTheDisplayAspect) {
    const struct {
        int dw, dh, fw, fh;
        bool integer;
        OutputRect r;
    } cases[] = {
        {1280, 960, 320, 200, false, {0, 0, 1280, 960}},  // 320x200 shown at 4:3
        {1920, 1080, 320, 200, false, {240, 0, 1440, 1080}},
        {1920, 1080, 640, 350, false, {240, 0, 1440, 1080}},
        {1920, 1080, 640, 480, false, {240, 0, 1440, 1080}},
        {1920, 1080, 720, 400, false, {240, 0, 1440, 1080}},  // text at 4:3 too
        {1000, 1000, 640, 480, false, {0, 125, 1000, 750}},
        // Whole multiples in each direction: native pixels of 5 x 6 are
        // exactly 4:3 for 320x200; 4 x 5 is the largest block within 12 %.
        {1600, 1200, 320, 200, true, {0, 0, 1600, 1200}},
        {1920, 1080, 320, 200, true, {320, 40, 1280, 1000}},
        {1280, 960, 320, 200, true, {160, 80, 960, 800}},
        {1920, 1080, 640, 480, true, {320, 60, 1280, 960}},
        {500, 300, 640, 480, true, {-70, -90, 640, 480}},  // never below 1x
    };
    for (const auto& c : cases) {
        OutputRect r = output_rect(c.dw, c.dh, c.fw, c.fh, c.integer);
        EXPECT_EQ(r.x, c.r.x) << c.dw << "x" << c.dh << " " << c.fw << "x" << c.fh;
        EXPECT_EQ(r.y, c.r.y) << c.dw << "x" << c.dh << " " << c.fw << "x" << c.fh;
        EXPECT_EQ(r.w, c.r.w) << c.dw << "x" << c.dh << " " << c.fw << "x" << c.fh;
        EXPECT_EQ(r.h, c.r.h) << c.dw << "x" << c.dh << " " << c.fw << "x" << c.fh;
    }
    // Window steps of 320x240: as many as fit, or as asked but never more.
    EXPECT_EQ(window_scale_for(0, 1920, 1016), 4);
    EXPECT_EQ(window_scale_for(0, 3840, 2096), 8);
    EXPECT_EQ(window_scale_for(0, 100, 100), 1);
    EXPECT_EQ(window_scale_for(2, 1920, 1016), 2);
    EXPECT_EQ(window_scale_for(16, 1920, 1016), 4);  // clamped to the desktop
    EXPECT_EQ(window_scale_for(3, 200, 200), 1);
}

TEST(WindowLayout, HostPointerMapsToDriverCoordinates) {
    const struct {
        int fw, fh, px, py, x, y;
    } cases[] = {
        // 320x200 in a 1280x960 drawable: 4 drawable pixels a native x,
        // 4.8 a native y; driver x is twice the native x.
        {320, 200, 0, 0, 0, 0},
        {320, 200, 1279, 959, 638, 199},
        {320, 200, 643, 480, 320, 100},
        {320, 200, -50, 2000, 0, 199},  // outside: clamped to the picture
        {640, 480, 640, 480, 320, 240},
        {640, 350, 1279, 959, 639, 349},
        {720, 400, 1279, 959, 639, 199},  // text: 80x25 cells of 8
        {720, 400, 640, 480, 320, 100},
    };
    for (const auto& c : cases) {
        OutputRect r = output_rect(1280, 960, c.fw, c.fh, false);
        int x = -1;
        int y = -1;
        drawable_to_driver(r, c.fw, c.fh, c.px, c.py, x, y);
        EXPECT_EQ(x, c.x) << c.fw << " " << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.fw << " " << c.px << "," << c.py;
    }
    int fx = 0;
    int fy = 0;
    driver_to_frame(320, 200, 638, 199, fx, fy);
    EXPECT_EQ(fx, 319);
    EXPECT_EQ(fy, 199);
    driver_to_frame(720, 400, 632, 192, fx, fy);
    EXPECT_EQ(fx, 711);  // column 79
    EXPECT_EQ(fy, 384);  // row 24
}

TEST(PointerSprite, DrawsOutlineAndBodyAndClips) {
    std::vector<uint32_t> frame(20 * 20, 0x123456);
    draw_pointer(frame, 20, 20, 5, 5);
    EXPECT_EQ(frame[5 * 20 + 5], 0x000000u);  // the tip
    EXPECT_EQ(frame[7 * 20 + 6], 0xFFFFFFu);  // body
    EXPECT_EQ(frame[5 * 20 + 6], 0x123456u);  // transparent beside the tip
    EXPECT_EQ(frame[4 * 20 + 5], 0x123456u);  // nothing above the tip
    // At the bottom-right corner only the visible part is drawn.
    std::vector<uint32_t> small(4 * 4, 0x123456);
    draw_pointer(small, 4, 4, 3, 3);
    EXPECT_EQ(small[15], 0x000000u);
    int changed = 0;
    for (uint32_t p : small)
        changed += p != 0x123456u;
    EXPECT_EQ(changed, 1);
    draw_pointer(small, 4, 4, -100, -100);  // entirely outside: nothing
}

// `total` samples of sound with a tone from sample `on` to `off`.
std::vector<float> render_tone(double hz, uint64_t on, uint64_t off, size_t total) {
    SpeakerSynth s;
    synth_init(s, 48000);
    synth_queue(s, {on, true, hz, true, true});
    synth_queue(s, {off, false, 0, false, false});
    std::vector<float> out(total);
    // In uneven chunks, as callbacks come.
    size_t done = 0;
    for (size_t chunk = 100; done < total; chunk = chunk * 3 % 1000 + 1) {
        size_t n = std::min(chunk, total - done);
        synth_render(s, out.data() + done, n);
        done += n;
    }
    return out;
}

TEST(SpeakerSynth, ToneStartsAndStopsAtItsSamplesAtItsFrequency) {
    const uint64_t on = 4800;   // 100 ms
    const uint64_t off = 7200;  // a 50 ms tone
    auto out = render_tone(100.0, on, off, 12000);
    for (uint64_t i = 0; i < on; ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_NE(out[on + 5], 0.0f);
    // Faded out within 1.5 ms of the off sample, then silent.
    for (uint64_t i = off + 80; i < out.size(); ++i)
        ASSERT_NEAR(out[i], 0.0f, 1e-6) << i;
    // Five periods of 100 Hz: ten sign changes in 50 ms (the last one may
    // fall on the fade).
    int crossings = 0;
    for (uint64_t i = on + 1; i < off + 80; ++i)
        crossings += (out[i - 1] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings, 10, 1);
    // About half volume.
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.45f);
    EXPECT_LT(peak, 0.65f);
}

TEST(SpeakerSynth, EdgesAreFadedAndHighTonesBandLimited) {
    // No step at the tone's edges: the level ramps (the edges chosen away
    // from the wave's own transitions).
    auto out = render_tone(440.0, 100, 2520, 4000);
    for (size_t i = 100; i < 140; ++i)
        EXPECT_LT(std::fabs(out[i] - out[i - 1]), 0.05f) << i;
    for (size_t i = 2510; i < 2540; ++i)
        EXPECT_LT(std::fabs(out[i] - out[i - 1]), 0.05f) << i;
    // A tone above half the sample rate is not played.
    auto high = render_tone(30000.0, 0, 4000, 4000);
    for (float v : high)
        ASSERT_EQ(v, 0.0f);
    // A 4186 Hz tone: the mean of its samples stays near zero (no aliasing
    // into a DC offset) and its period is right.
    auto top = render_tone(4186.0, 0, 48000, 48000);
    double mean = 0;
    int crossings = 0;
    for (size_t i = 1000; i < 47000; ++i) {
        mean += top[i];
        crossings += (top[i - 1] < 0) != (top[i] < 0);
    }
    EXPECT_NEAR(mean / 46000, 0.0, 0.01);
    EXPECT_NEAR(crossings, 2 * 4186 * 46000 / 48000.0, 4);
}

TEST(SpeakerSynth, DataBitAloneClicksAndSettles) {
    SpeakerSynth s;
    synth_init(s, 48000);
    synth_queue(s, {100, false, 0, false, true});   // cone out
    synth_queue(s, {200, false, 0, false, false});  // and back
    std::vector<float> out(48000);
    synth_render(s, out.data(), out.size());
    float peak = 0;
    for (size_t i = 100; i < 300; ++i)
        peak = std::max(peak, std::fabs(out[i]));
    EXPECT_GT(peak, 0.2f);                // audible
    EXPECT_NEAR(out.back(), 0.0f, 1e-3);  // no DC left
}

}  // namespace
