// Pause timeline and frame choice (see pacer.h).
#include "platform/clock/pacer.h"

#include <algorithm>

namespace {

// Frames are never closer than the refresh period, nor than twice their own
// cost, so that showing them takes at most half of the time.
uint64_t next_frame_at(const Pacer& p) {
    // With frame_us 16667 and cost_us 10000, the gap is 20000 µs after the last frame. The next
    // frame is also never sooner than one refresh after the last check.
    const uint64_t gap = std::max(p.frame_us, p.cost_us * 2);
    return std::max(p.last_frame_us + gap, p.checked_us + p.frame_us);
}

void show(Pacer& p, const PaceHost& host, uint64_t now) {
    const bool drew = host.present();
    const uint64_t end = host.now_us();
    if (drew) {
        const uint64_t cost = end > now ? end - now : 0;
        // A running average that gives each new measure a weight of one quarter: cost 4000 and a
        // frame taking 8000 give 5000.
        p.cost_us = (p.cost_us * 3 + cost) / 4;
        p.last_frame_us = end;
        ++p.frames;
    }
    // Set even when nothing was drawn, so an unchanged frame is checked again only one refresh
    // later.
    p.checked_us = end;
}

}  // namespace

uint64_t pacer_pause_end(Pacer& p, uint64_t now, uint32_t ms) {
    uint64_t start = now;
    // The timeline goes on only if the program has not waited for input since and the previous end
    // lies at most kPaceCarryUs in the past. For example, an end of 1000000 with now 1003000 and
    // ms 10 gives 1010000.
    if (p.has_timeline && !p.waited && p.timeline_us <= now && now - p.timeline_us <= kPaceCarryUs)
        start = p.timeline_us;
    p.waited = false;
    p.timeline_us = start + uint64_t{ms} * 1000;
    p.has_timeline = true;
    return p.timeline_us;
}

void pacer_note_waiting(Pacer& p) {
    p.waited = true;
}

bool pacer_sleep_until(Pacer& p, const PaceHost& host, uint64_t target) {
    for (;;) {
        if (host.pump()) return false;
        const uint64_t now = host.now_us();
        if (now >= target) return true;
        const uint64_t due = next_frame_at(p);
        if (now >= due) {
            const bool fits = now + p.cost_us <= target;
            const bool starved = now - p.last_frame_us >= kSlowFrameUs;
            if (fits || starved) {
                show(p, host, now);
                continue;
            }
            ++p.dropped;
            p.checked_us = now;  // look again one refresh later
        }
        // Wakes at the next due frame, at least 1 µs ahead so time always moves on, and never
        // later than target.
        const uint64_t wake = std::min(target, std::max(next_frame_at(p), now + 1));
        host.wait_us(wake - now);
    }
}

void pacer_offer_frame(Pacer& p, const PaceHost& host, uint64_t budget_us) {
    const uint64_t now = host.now_us();
    if (now < next_frame_at(p)) return;
    if (p.cost_us <= budget_us || now - p.last_frame_us >= kSlowFrameUs) {
        show(p, host, now);
    } else {
        ++p.dropped;
        p.checked_us = now;
    }
}
