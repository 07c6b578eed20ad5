// Cost of the frame-buffer paths the program's drawing takes: a full 640x480
// planar reveal (latched write-mode-1 copy from the off-screen rows, 38 400
// byte pairs), a set/reset row fill, a 320x200 linear fill, and rendering.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/bios/regs.h"
#include "platform/memory/memory.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"

namespace {

// AH = 0 selects the BIOS video service's set-mode function, with the mode number in AL.
void set_mode(uint8_t mode) {
    Regs r;
    r.ax = mode;
    bios_video(r);
}

// Writes one VGA Graphics Controller register: its index to port 0x3CE, then the value to 0x3CF.
void gc(uint8_t index, uint8_t value) {
    port_out(0x3CE, index);
    port_out(0x3CF, value);
}

void BM_LatchedScreenCopy(benchmark::State& state) {
    set_mode(0x12);
    // Register 5 = 1 selects write mode 1, where each write stores the latches filled by the
    // preceding read, so one read and one write copy all four planes. The mode is set back to 0
    // after the loop.
    gc(5, 0x01);
    for (auto _ : state) {
        for (uint16_t offset = 0; offset < 480 * 80; ++offset) {
            // 480 * 80 = 38,400 bytes per plane at 640 x 480. The source is the same offset 38,400
            // bytes further on, in the rows below the visible screen.
            mem_write8(0xA000, offset, mem_read8(0xA000, static_cast<uint16_t>(offset + 480 * 80)));
        }
    }
    gc(5, 0x00);
    state.SetItemsProcessed(state.iterations() * 480 * 80 * 2);
}
BENCHMARK(BM_LatchedScreenCopy);

void BM_SetResetRowFill(benchmark::State& state) {
    set_mode(0x12);
    // Set/reset 0x0C with all four planes enabled makes every write store colour 12, whatever byte
    // is written; the read loads the latches first.
    gc(0, 0x0C);
    gc(1, 0x0F);
    for (auto _ : state) {
        for (uint16_t offset = 0; offset < 480 * 80; ++offset) {
            (void)mem_read8(0xA000, offset);
            mem_write8(0xA000, offset, 0);
        }
    }
    gc(1, 0x00);
    state.SetItemsProcessed(state.iterations() * 480 * 80 * 2);
}
BENCHMARK(BM_SetResetRowFill);

void BM_LinearFill(benchmark::State& state) {
    set_mode(0x13);
    for (auto _ : state) {
        for (uint16_t offset = 0; offset < 64000; ++offset) {
            // 64,000 = 320 x 200, one byte per pixel in mode 0x13.
            mem_write8(0xA000, offset, static_cast<uint8_t>(offset));
        }
    }
    state.SetItemsProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_LinearFill);

void BM_Render(benchmark::State& state) {
    set_mode(static_cast<uint8_t>(state.range(0)));
    // One buffer of 720 x 480 pixels serves all three modes tested: 0x03, 0x12 and 0x13.
    std::vector<uint32_t> pixels(720 * 480);
    VgaFrame frame;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vga_render(pixels, frame));
    }
}
BENCHMARK(BM_Render)->Arg(0x03)->Arg(0x12)->Arg(0x13);

}  // namespace

BENCHMARK_MAIN();
