// The customer feedback section on the demo content, headless: entering it
// (the introduction, with the switch to the 16-colour display, the
// background's load, palette and reveal at delay 0) and showing each later
// page (its panel, texts, buttons and fields), wall time per page. Each page
// is left with Esc as soon as it waits for a key, so the figure is the time
// from the handler's start to its first wait plus that one key.
// Run from anywhere: it works in the built content directory.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "display/display_modes.h"
#include "input/key_set.h"
#include "platform/headless/headless.h"
#include "shell/screens_table.h"
#include "shell/startup.h"

namespace {

struct Setup {
    Setup() {
        std::filesystem::current_path(std::filesystem::path(SHOWROOM_BINARY_DIR) / "content");
        startup_sequence();
    }
};
const Setup& setup() {
    static Setup s;
    return s;
}

// As the state machine does before a screen: the keys of its row accepted;
// then one Esc for the wait.
void prepare(int16_t screen) {
    clear_key_set();
    for (const Transition& t : kScreenTransitions[screen])
        accept_key(static_cast<uint16_t>(t.key));
    headless_load_script_text("key Esc\n");
}

// Screen 8 from the main menu's 256-colour display.
void BM_EnterSection(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        set_display_kind(kDisplayVga256);
        prepare(kScreenFeedbackIntro);
        state.ResumeTiming();
        kScreenHandlers[kScreenFeedbackIntro](0);
    }
}
BENCHMARK(BM_EnterSection)->Unit(benchmark::kMillisecond)->UseRealTime();

// Screens 9-23 with the section's display already set up.
void BM_Page(benchmark::State& state) {
    setup();
    const auto screen = static_cast<int16_t>(state.range(0));
    prepare(kScreenFeedbackIntro);
    kScreenHandlers[kScreenFeedbackIntro](0);
    for (auto _ : state) {
        state.PauseTiming();
        prepare(screen);
        state.ResumeTiming();
        kScreenHandlers[screen](0);
    }
}
BENCHMARK(BM_Page)->DenseRange(9, 23)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
