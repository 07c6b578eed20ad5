// Dispatch of the host interface to the active backend, and the exit path.
#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/headless/headless.h"
#include "platform/host/backend.h"
#include "platform/launch_memory/launch_memory.h"
#include "platform/printer/printer.h"

namespace {

const HostBackend* g_backend = nullptr;
ExitHook g_exit_hook = nullptr;
int g_idle_streak = 0;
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
}

bool host_in_input_wait() {
    return g_input_waits > 0;
}

void host_idle() {
    if (g_idle_streak < kWaitingStreak) ++g_idle_streak;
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

void host_exit(int code) {
    if (g_exit_hook) g_exit_hook(code);
    code = host_backend().finish(code);
    printer_set_sink(nullptr);
    if (!launch_memory_save() && (code == 0 || code == 124)) code = 1;
    std::fflush(stdout);
    std::exit(code);
}
