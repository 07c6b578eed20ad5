// Real time in a window, virtual time headless. The BIOS tick is derived
// from the PIT rate in fixed point: ticks = PIT counts / 65536, where the PIT
// counts are computed exactly from the microseconds (whole seconds and the
// remainder apart, so nothing overflows and no rounding error builds up).
#include "platform/clock/clock.h"

#include <chrono>

#include "platform/host/backend.h"
#include "platform/host/host.h"

namespace {

bool g_virtual = true;
uint64_t g_virtual_us = 0;
uint64_t g_deadline_us = 0;  // noted by a wait for input; 0 none
std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

}  // namespace

void clock_set_virtual(bool is_virtual) {
    g_virtual = is_virtual;
    g_virtual_us = 0;
    g_deadline_us = 0;
    g_start = std::chrono::steady_clock::now();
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
    if (!g_virtual) return;
    host_note_activity();
    if (us > g_virtual_us) g_virtual_us = us;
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
    if (us == 0) us = 1;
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

uint64_t clock_take_deadline_us() {
    const uint64_t us = g_deadline_us;
    g_deadline_us = 0;
    return us;
}
