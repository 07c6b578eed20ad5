// The input recorder (see record.h).
#include "platform/record/record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/key_names.h"
#include "platform/mouse/mouse.h"

namespace {

// The one recording in progress; file is non-null exactly while recording, and every record call
// is ignored otherwise.
struct Recorder {
    std::FILE* file = nullptr;
    bool failed = false;
    // A press not yet written: a release at the same place with no wait in
    // between makes the two one `click`.
    bool pending_press = false;
    int press_x = 0;
    int press_y = 0;
};
Recorder g_rec;

// A failed write sets failed, which stays set until close reports it; later lines are still
// attempted.
void line(const std::string& text) {
    if (std::fputs(text.c_str(), g_rec.file) < 0 || std::fputc('\n', g_rec.file) < 0)
        g_rec.failed = true;
}

// Every other event calls this first, so a held press is written before anything that came after
// it.
void flush_press() {
    if (!g_rec.pending_press) return;
    g_rec.pending_press = false;
    line("press " + std::to_string(g_rec.press_x) + " " + std::to_string(g_rec.press_y));
}

void wait_line(uint64_t waited_us) {
    // Truncated to whole milliseconds, so 2999 µs writes "wait 2" and under 1000 µs writes
    // nothing.
    const uint64_t ms = waited_us / 1000;
    if (ms > 0) line("wait " + std::to_string(ms));
}

}  // namespace

bool record_open(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Clears any held press and failure left from an earlier recording.
    g_rec = Recorder{};
    g_rec.file = f;
    line("# recorded by showroom --record; replay with --script");
    return true;
}

bool record_active() {
    return g_rec.file != nullptr;
}

void record_key(uint8_t character, uint8_t scan, uint64_t waited_us) {
    if (!g_rec.file) return;
    flush_press();
    wait_line(waited_us);
    if (auto name = key_name_of({character, scan})) {
        line("key " + *name);
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "# key %02X %02X has no script name", character, scan);
        line(buf);
    }
}

void record_button(bool press, int driver_x, int driver_y, uint64_t waited_us) {
    if (!g_rec.file) return;
    const int x = mouse_driver_to_display_x(driver_x);
    const int y = mouse_driver_to_display_y(driver_y);
    // The press is held, not written; its wait is written now, so the later press or click line
    // still follows it.
    if (press) {
        flush_press();
        wait_line(waited_us);
        g_rec.pending_press = true;
        g_rec.press_x = x;
        g_rec.press_y = y;
        return;
    }
    // E.g. a press at (100, 50) and a release there 400 µs later become one "click 100 50"; a
    // move, another key or a longer wait writes the press on its own first.
    if (g_rec.pending_press && waited_us < 1000 && x == g_rec.press_x && y == g_rec.press_y) {
        g_rec.pending_press = false;
        line("click " + std::to_string(x) + " " + std::to_string(y));
        return;
    }
    flush_press();
    wait_line(waited_us);
    line("release " + std::to_string(x) + " " + std::to_string(y));
}

void record_move(int driver_x, int driver_y, uint64_t waited_us) {
    if (!g_rec.file) return;
    flush_press();
    wait_line(waited_us);
    line("move " + std::to_string(mouse_driver_to_display_x(driver_x)) + " " +
         std::to_string(mouse_driver_to_display_y(driver_y)));
}

bool record_close(uint64_t waited_us) {
    if (!g_rec.file) return true;
    flush_press();
    wait_line(waited_us);
    bool ok = !g_rec.failed;
    // A failing fclose also counts; the file is cleared either way, so events after this are
    // ignored.
    if (std::fclose(g_rec.file) != 0) ok = false;
    g_rec.file = nullptr;
    return ok;
}
