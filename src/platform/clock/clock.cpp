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
std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
Pacer g_pacer;

}  // namespace

void clock_set_virtual(bool is_virtual) {
    g_virtual = is_virtual;
    g_virtual_us = 0;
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
