// Input status register 1: the display-disabled (bit 0) and vertical retrace
// (bit 3) bits of a 31.47 kHz monitor, computed from the clock.
//
// A scan line lasts 800 dots of the 25.175 MHz dot clock (31 778 ns): 640
// dots of picture, then horizontal blanking. 400- and 350-line modes run
// 449 lines a frame (70 Hz), 480-line modes 525 (60 Hz); the lines past the
// picture are vertical blanking and two of them the vertical retrace.
//
// A program waits for these bits in a polling loop. A read that would return
// the same bits as the read before it therefore first tells the clock when
// the bits next change (clock_advance_to_us): in virtual time the loop sees
// every change in turn and ends exactly at the moment it waits for, with a
// read count bounded by the changes in between. In real time the read sleeps
// until the vertical retrace bit next changes (what the program's loops wait
// for), so a retrace wait costs no CPU. The first read that sees a vertical
// retrace of a frame offers the window a frame.
#include "platform/clock/clock.h"
#include "platform/host/host.h"
#include "platform/vga/vga_state.h"

namespace {

constexpr uint64_t kLineNs = 31778;
constexpr uint64_t kActiveNs = 25422;  // 640 of the 800 dots
constexpr uint32_t kRetraceLines = 2;
constexpr uint64_t kSpinBeforeSleepUs = 200;

struct Beam {
    uint64_t frame;
    uint8_t bits;
};

Beam beam_at(const VgaModeInfo& m, uint64_t ns) {
    const uint64_t frame_ns = kLineNs * m.scan_lines;
    const uint64_t in_frame = ns % frame_ns;
    const auto line = static_cast<uint32_t>(in_frame / kLineNs);
    const bool hblank = in_frame % kLineNs >= kActiveNs;
    const bool vblank = line >= m.visible_lines;
    const bool retrace = line >= m.retrace_line && line < m.retrace_line + kRetraceLines;
    return {ns / frame_ns,
            static_cast<uint8_t>((hblank || vblank ? 0x01 : 0) | (retrace ? 0x08 : 0))};
}

// The first moment after ns at which bits 0 or 3 differ from their value at ns.
uint64_t next_change(const VgaModeInfo& m, uint64_t ns, uint8_t bits, uint8_t mask) {
    bits &= mask;
    uint64_t line_start = ns - ns % kLineNs;
    // The bits only change at the end of a line's picture or at a line start.
    for (uint32_t i = 0; i <= 2U * m.scan_lines; ++i) {
        const uint64_t blank_start = line_start + kActiveNs;
        if (blank_start > ns && (beam_at(m, blank_start).bits & mask) != bits) return blank_start;
        line_start += kLineNs;
        if ((beam_at(m, line_start).bits & mask) != bits) return line_start;
    }
    return line_start;
}

}  // namespace

uint8_t vga_input_status() {
    auto& g = g_vga;
    g.attr_data_next = false;  // reading the status resets the 3C0h flip-flop
    const VgaModeInfo& m = *g.info;
    Beam beam = beam_at(m, clock_us() * 1000);
    if (beam.bits == g.last_status && clock_is_virtual()) {
        const uint64_t change_ns = next_change(m, clock_us() * 1000, beam.bits, 0x09);
        clock_advance_to_us((change_ns + 999) / 1000);
        beam = beam_at(m, clock_us() * 1000);
    } else if (!clock_is_virtual()) {
        // Real time. The display-enable bit changes every few microseconds,
        // so a loop waiting for it just reads on. A loop that has read an
        // unchanged retrace bit for a while, writing nothing in between,
        // sleeps: to the retrace bit's next edge when it has seen the enable
        // bit change meanwhile (so that is not what it waits for), else (in
        // vertical blanking, where the enable bit rests) to the next change
        // of either. A retrace
        // lasts two lines, less than a host sleep's lateness, so one that
        // was slept to is reported to the first read after it even if it is
        // already over.
        const uint64_t now = clock_us();
        const bool quiet = g.writes == g.writes_at_status;
        if ((beam.bits & 0x08) != (g.last_status & 0x08) || !quiet) {
            g.unchanged_since_us = now;
            g.enable_bit_moved = false;
        } else if ((beam.bits & 0x01) != (g.last_status & 0x01)) {
            g.enable_bit_moved = true;
        } else if (now - g.unchanged_since_us >= kSpinBeforeSleepUs) {
            const uint8_t mask = g.enable_bit_moved ? 0x08 : 0x09;
            const uint64_t change_ns = next_change(m, now * 1000, beam.bits, mask);
            clock_advance_to_us((change_ns + 999) / 1000);
            const Beam edge = beam_at(m, change_ns);
            beam = beam_at(m, clock_us() * 1000);
            if (clock_us() * 1000 >= change_ns) {
                g.unchanged_since_us = clock_us();
                g.enable_bit_moved = false;
                if ((edge.bits & 0x08) && (beam.bits & 0x08) == 0)
                    beam = {edge.frame, static_cast<uint8_t>(beam.bits | 0x09)};
            }
        }
        g.writes_at_status = g.writes;
    }
    g.last_status = beam.bits;
    if ((beam.bits & 0x08) && beam.frame != g.presented_frame) {
        g.presented_frame = beam.frame;
        host_present();
    }
    return beam.bits;
}
