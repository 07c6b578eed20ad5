// The headless backend (see headless.h for the script and its delivery).
#include "platform/headless/headless.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/dosfile/disk_state.h"
#include "platform/headless/script.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/host/host_files.h"
#include "platform/host/png_file.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/printer/printer.h"
#include "platform/record/record.h"
#include "platform/speaker/speaker.h"

namespace {

constexpr uint64_t kIdleStepUs = 1000;
constexpr uint64_t kUnscriptedLimitUs = 600ull * 1000 * 1000;
// A script file is read whole; none needs to be larger.
constexpr uint64_t kScriptFileMax = 16u << 20;

struct Headless {
    bool scripted = false;
    std::deque<ScriptCommand> commands;
    uint64_t idle_since_event_us = 0;  // waiting time since the last command
    uint64_t wait_us = 0;              // `wait` still to be served
    uint64_t polling_us = 0;           // time of polls outside a wait for input
    std::string snapshot;
    std::FILE* speaker_log = nullptr;
    SpeakerState last_speaker;
};
Headless g_h;

int finish(int code);

[[noreturn]] void exhausted() {
    // The snapshot first, so that it shows the screen the program waits on.
    int code = finish(124);
    std::fflush(stdout);
    std::fputs("input script exhausted\n", stderr);
    host_exit(code);
}

void snap(const std::string& file) {
    std::string error;
    if (!png_write_screen(file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        host_exit(1);
    }
}

// Carry out one command (`waited_us`: the program's waiting time since the
// last input event, for the recorder); true when it was an input event.
bool perform(const ScriptCommand& c, uint64_t waited_us) {
    switch (c.op) {
        case ScriptOp::Key:
            keyboard_push(c.character, c.scan);
            record_key(c.character, c.scan, waited_us);
            return true;
        case ScriptOp::Press:
        case ScriptOp::Release:
        case ScriptOp::Move: {
            mouse_move(mouse_display_to_driver_x(c.x), mouse_display_to_driver_y(c.y));
            if (c.op == ScriptOp::Press) mouse_buttons(mouse_state().buttons | 1);
            if (c.op == ScriptOp::Release) mouse_buttons(mouse_state().buttons & ~1);
            const PointerState p = mouse_state();
            if (c.op == ScriptOp::Move) {
                record_move(p.x, p.y, waited_us);
            } else {
                record_button(c.op == ScriptOp::Press, p.x, p.y, waited_us);
            }
            return true;
        }
        case ScriptOp::Wait:
            g_h.wait_us += uint64_t{c.ms} * 1000;
            return false;
        case ScriptOp::Snap:
            snap(c.file);
            return false;
        case ScriptOp::Printer:
            if (c.paper_left >= 0) {
                printer_set_paper_left(static_cast<uint32_t>(c.paper_left));
            } else {
                printer_set_state(c.printer);
            }
            return false;
        case ScriptOp::Disk:
            disk_set_state(c.disk);
            return false;
    }
    return false;
}

// Moves virtual time on by `step` microseconds of waiting, no further than a
// deadline the program noted (and at least 1 us, so that time always moves).
void wait_for(uint64_t step, uint64_t deadline) {
    const uint64_t now = clock_us();
    if (deadline != 0) step = std::min(step, deadline > now ? deadline - now : 0);
    step = std::max<uint64_t>(step, 1);
    clock_virtual_advance_us(step);
    g_h.idle_since_event_us += step;
}

void idle(bool waiting) {
    const uint64_t deadline = clock_deadline_us();
    if (!waiting) {
        g_h.polling_us = 0;
        return;
    }
    if (!host_in_input_wait()) {
        // A loop that checks for a key with nothing else going on, but is
        // not a wait for input: it gets no script events. Time moves as if
        // it slept a millisecond a turn; one that keeps this up for ten
        // virtual minutes would never end, so the run ends.
        if (g_h.polling_us >= kUnscriptedLimitUs) exhausted();
        uint64_t step = kIdleStepUs;
        const uint64_t now = clock_us();
        if (deadline != 0) step = std::min(step, deadline > now ? deadline - now : 1);
        clock_virtual_advance_us(step);
        g_h.polling_us += step;
        return;
    }
    g_h.polling_us = 0;
    if (!g_h.scripted) {
        if (g_h.idle_since_event_us >= kUnscriptedLimitUs) exhausted();
        wait_for(kUnscriptedLimitUs - g_h.idle_since_event_us, deadline);
        return;
    }
    while (!g_h.commands.empty()) {
        const ScriptCommand& c = g_h.commands.front();
        if (c.op != ScriptOp::Wait && g_h.idle_since_event_us < g_h.wait_us) break;
        const uint64_t waited = g_h.idle_since_event_us;
        if (c.op != ScriptOp::Wait) {
            g_h.idle_since_event_us = 0;
            g_h.wait_us = 0;
        }
        ScriptCommand done = c;
        g_h.commands.pop_front();
        if (perform(done, waited)) {
            host_note_activity();
            return;
        }
    }
    if (g_h.commands.empty() && g_h.idle_since_event_us >= g_h.wait_us) exhausted();
    // Nothing is due before the script's wait is served: the time jumps.
    wait_for(g_h.wait_us - g_h.idle_since_event_us, deadline);
}

void present() {}

void sleep_until_us(uint64_t us) {
    clock_advance_to_us(us);
}

int finish(int code) {
    if (!record_close(g_h.idle_since_event_us)) {
        std::fprintf(stderr, "The recorded script could not be written completely\n");
        if (code == 0 || code == 124) code = 1;
    }
    if (!g_h.snapshot.empty()) {
        std::string error;
        if (!png_write_screen(g_h.snapshot, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            if (code == 0 || code == 124) code = 1;
        }
        g_h.snapshot.clear();
    }
    if (g_h.speaker_log) {
        if (std::fclose(g_h.speaker_log) != 0 && code == 0) code = 1;
        g_h.speaker_log = nullptr;
        speaker_set_listener(nullptr);
    }
    return code;
}

constexpr HostBackend kHeadless = {idle, present, sleep_until_us, finish, true};

void log_speaker(const SpeakerState& s) {
    if (!g_h.speaker_log) return;
    unsigned long long ms = clock_ms();
    const SpeakerState& old = g_h.last_speaker;
    if (s.on != old.on || (s.on && s.hz != old.hz)) {
        if (s.on) {
            std::fprintf(g_h.speaker_log, "%llu on %u\n", ms, s.hz);
        } else {
            std::fprintf(g_h.speaker_log, "%llu off\n", ms);
        }
    } else if (!s.on && s.data_bit != old.data_bit && !s.gate) {
        std::fprintf(g_h.speaker_log, "%llu click\n", ms);
    }
    g_h.last_speaker = s;
}

}  // namespace

const HostBackend& headless_backend() {
    return kHeadless;
}

bool headless_load_script_text(std::string_view text, std::string* error) {
    std::vector<ScriptCommand> parsed;
    std::string message;
    if (!parse_script(text, parsed, message)) {
        if (error) *error = message;
        return false;
    }
    g_h.commands.assign(parsed.begin(), parsed.end());
    g_h.scripted = true;
    g_h.idle_since_event_us = 0;
    g_h.wait_us = 0;
    g_h.polling_us = 0;
    return true;
}

bool headless_load_script_file(const char* path, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!host_read_input(path, kScriptFileMax, bytes, reason)) {
        if (error) *error = std::string("cannot read script ") + path + ": " + reason;
        return false;
    }
    return headless_load_script_text(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

void headless_reset() {
    host_note_activity();
    g_h.commands.clear();
    g_h.scripted = false;
    g_h.idle_since_event_us = 0;
    g_h.wait_us = 0;
    g_h.polling_us = 0;
}

int headless_pending_commands() {
    return static_cast<int>(g_h.commands.size());
}

void headless_set_snapshot(const std::string& path) {
    g_h.snapshot = path;
}

bool headless_set_speaker_log(const std::string& path, std::string* error) {
    std::string reason;
    std::FILE* f = host_create_output(path, reason);
    if (!f) {
        if (error) *error = "cannot write " + path + ": " + reason;
        return false;
    }
    if (g_h.speaker_log) std::fclose(g_h.speaker_log);
    g_h.speaker_log = f;
    g_h.last_speaker = speaker_state();
    speaker_set_listener(log_speaker);
    return true;
}
