// Dispatch of the host interface to the active backend, and the exit path.
#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/clock/clock.h"
#include "platform/headless/headless.h"
#include "platform/host/backend.h"
#include "platform/launch_memory/launch_memory.h"
#include "platform/printer/printer.h"

namespace {

const HostBackend* g_backend = nullptr;
ExitHook g_exit_hook = nullptr;
// Counts polls since the last activity and stays at kWaitingStreak once it gets there, so the wait
// log gets one line per streak.
int g_idle_streak = 0;
std::FILE* g_wait_log = nullptr;
// Depth of nested input waits. Only the end of the outermost wait clears the clock's deadline, and
// an unmatched end never takes the count below zero.
int g_input_waits = 0;

}  // namespace

void host_set_backend(const HostBackend* backend) {
    g_backend = backend;
}

const HostBackend& host_backend() {
    return g_backend ? *g_backend : headless_backend();
}

void host_note_activity() {
    g_idle_streak = 0;
}

void host_input_wait_begin() {
    ++g_input_waits;
}

void host_input_wait_end() {
    if (g_input_waits > 0) --g_input_waits;
    // A time noted by the wait's loop is no bound on what follows it.
    if (g_input_waits == 0) clock_clear_deadline();
}

bool host_in_input_wait() {
    return g_input_waits > 0;
}

void host_idle() {
    if (g_idle_streak < kWaitingStreak) {
        ++g_idle_streak;
        if (g_idle_streak == kWaitingStreak && g_wait_log) {
            std::fprintf(g_wait_log, "%llu\n", static_cast<unsigned long long>(clock_ms()));
            std::fflush(g_wait_log);
        }
    }
    host_backend().idle(g_idle_streak >= kWaitingStreak);
}

void host_present() {
    host_backend().present();
}

bool host_headless() {
    return host_backend().headless;
}

void host_set_exit_hook(ExitHook hook) {
    g_exit_hook = hook;
}

bool host_set_wait_log(const char* path) {
    if (g_wait_log) std::fclose(g_wait_log);
    g_wait_log = path ? std::fopen(path, "w") : nullptr;
    // A null path only turns logging off and counts as success. A file that cannot be opened
    // returns false and leaves logging off.
    return !path || g_wait_log;
}

void host_log_mode(uint8_t mode) {
    if (!g_wait_log) return;
    std::fprintf(g_wait_log, "%llu mode %02X\n", static_cast<unsigned long long>(clock_ms()), mode);
    std::fflush(g_wait_log);
}

void host_exit(int code) {
    // The hook runs before anything is written, so a hook that throws leaves the backend's finish
    // and the launch-memory save undone.
    if (g_exit_hook) g_exit_hook(code);
    code = host_backend().finish(code);
    printer_set_sink(nullptr);
    // A failed save turns 0 or 124 into 1 and leaves any other code as it is.
    if (!launch_memory_save() && (code == 0 || code == 124)) code = 1;
    std::fflush(stdout);
    std::exit(code);
}
