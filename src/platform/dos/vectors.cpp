// The break and critical-error vectors of the substitute's DOS.
#include "platform/dos/vectors.h"

#include <cstdio>

#include "platform/host/host.h"

namespace {

CriticalErrorHandler g_critical = nullptr;
BreakHandler g_break = nullptr;
bool g_break_pending = false;
bool g_in_critical = false;

}  // namespace

void dos_set_critical_error_handler(CriticalErrorHandler handler) {
    g_critical = handler;
}

void dos_set_break_handler(BreakHandler handler) {
    g_break = handler;
}

CritAnswer dos_critical_error(int code, uint16_t ax, uint16_t segment, uint16_t offset) {
    // DOS does not enter the handler again from inside it: an error there
    // fails the call that caused it.
    if (!g_critical || g_in_critical) return CritAnswer::Fail;
    g_in_critical = true;
    const int answer = g_critical(code, ax, segment, offset);
    g_in_critical = false;
    return answer == 1 ? CritAnswer::Retry : CritAnswer::Ignore;
}

void dos_note_break() {
    g_break_pending = true;
}

void dos_check_break() {
    if (!g_break_pending) return;
    g_break_pending = false;
    if (g_break && g_break() != 0) return;
    std::fputs("^C\n", stdout);
    host_exit(kBreakExitCode);
}
