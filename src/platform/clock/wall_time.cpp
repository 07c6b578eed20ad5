#include "platform/clock/wall_time.h"

#include <ctime>

#include "platform/clock/clock.h"

namespace {

// Headless runs start at 2026-01-01 00:00 UTC.
constexpr int64_t kHeadlessEpoch = 1767225600;

}  // namespace

int64_t wall_time_seconds() {
    if (clock_is_virtual()) return kHeadlessEpoch + static_cast<int64_t>(clock_us() / 1000000);
    return static_cast<int64_t>(std::time(nullptr));
}
