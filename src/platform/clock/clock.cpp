// Real time in a window, virtual time headless. The BIOS tick is derived
// from the PIT rate in fixed point: ticks = PIT counts / 65536, where the PIT
// counts are computed exactly from the microseconds (whole seconds and the
// remainder apart, so nothing overflows and no rounding error builds up).
#include "platform/clock/clock.h"

#include <chrono>

#include "platform/clock/pacer.h"

#include "platform/host/backend.h"
#include "platform/host/host.h"

namespace {

bool g_virtual = true;
uint64_t g_virtual_us = 0;
uint64_t g_deadline_us = 0;  // noted by a wait for input; 0 none
std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
Pacer g_pacer;

}  // namespace

void clock_set_virtual(bool is_virtual) {
    g_virtual = is_virtual;
    g_virtual_us = 0;
    g_deadline_us = 0;
    g_start = std::chrono::steady_clock::now();
    const uint64_t frame_us = g_pacer.frame_us;  // the display's, known by now
    g_pacer = Pacer{};
    g_pacer.frame_us = frame_us;
}

Pacer& clock_pacer() {
    return g_pacer;
}

bool clock_is_virtual() {
    return g_virtual;
}

uint64_t clock_us() {
    if (g_virtual) return g_virtual_us;
    auto d = std::chrono::steady_clock::now() - g_start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

uint64_t clock_ms() {
    return clock_us() / 1000;
}

uint64_t clock_pit_counts(uint64_t us) {
    return (us / 1000000) * kPitHz + (us % 1000000) * kPitHz / 1000000;
}

uint32_t clock_ticks() {
    return static_cast<uint32_t>(clock_pit_counts(clock_us()) / 65536);
}

void clock_virtual_advance_us(uint64_t us) {
    if (g_virtual) g_virtual_us += us;
}

void clock_advance_to_us(uint64_t us) {
    host_note_activity();
    if (!g_virtual) {
        // A polling loop in real time sleeps until the change it waits for.
        if (us > clock_us()) host_backend().sleep_until_us(us);
        return;
    }
    if (us > g_virtual_us) g_virtual_us = us;
}

uint64_t clock_pause_end_us(uint32_t ms) {
    const uint64_t now = clock_us();
    if (g_virtual) return now + uint64_t{ms} * 1000;
    return pacer_pause_end(g_pacer, now, ms);
}

void clock_sleep_until_us(uint64_t us) {
    host_note_activity();
    if (g_virtual) {
        if (us > g_virtual_us) g_virtual_us = us;
        return;
    }
    if (us > clock_us()) host_backend().sleep_until_us(us);
}

void clock_sleep_ms(uint32_t ms) {
    host_note_activity();
    uint64_t target = clock_us() + uint64_t{ms} * 1000;
    if (g_virtual) {
        g_virtual_us = target;
        return;
    }
    host_backend().sleep_until_us(target);
}

void clock_note_deadline_us(uint64_t us) {
    // The earliest of several notes counts; 0 is never a deadline to wait for.
    // A note the clock has reached is spent: the loop has seen it.
    if (us == 0) us = 1;
    if (g_deadline_us != 0 && clock_us() >= g_deadline_us) g_deadline_us = 0;
    if (g_deadline_us == 0 || us < g_deadline_us) g_deadline_us = us;
}

uint64_t clock_us_at_ticks(uint32_t ticks) {
    // counts = ticks * 65536; us = counts / kPitHz seconds, found from below
    // by the same arithmetic clock_ticks() uses.
    const uint64_t counts = uint64_t{ticks} * 65536;
    uint64_t us = counts / kPitHz * 1000000 + (counts % kPitHz) * 1000000 / kPitHz;
    while (us > 0 && clock_pit_counts(us - 1) >= counts)
        --us;
    while (clock_pit_counts(us) < counts)
        ++us;
    return us;
}

void clock_note_deadline_ticks(uint32_t ticks) {
    clock_note_deadline_us(clock_us_at_ticks(ticks));
}

uint64_t clock_deadline_us() {
    // A note holds until the loop notes its next time or its wait for input
    // ends: every poll of one turn of the loop (keys, then the mouse) stops
    // at it, and once reached the time moves on only a microsecond a poll
    // until the loop has seen it.
    return g_deadline_us;
}

void clock_clear_deadline() {
    g_deadline_us = 0;
}
