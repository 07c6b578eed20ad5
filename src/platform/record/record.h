// Recording what the user does as a headless input script (`--record FILE`):
// keys by their script names, left-button presses and releases in the
// coordinates the program's mouse layer reports on the display of the
// moment, and before each event a `wait` of the time the program spent
// waiting for input since the event before, so the script replays headless
// to the same screens. Both backends report their events here.
#pragma once
#include <cstdint>
#include <string>

// Start recording into `path` (created or truncated). False with `error`.
bool record_open(const std::string& path, std::string& error);
bool record_active();
// Events, each with the time the program spent waiting for input since the
// previous event (microseconds).
void record_key(uint8_t character, uint8_t scan, uint64_t waited_us);
void record_button(bool press, int driver_x, int driver_y, uint64_t waited_us);
// A pointer move (the window leaves these out: only where a button goes
// down and up matters to the program).
void record_move(int driver_x, int driver_y, uint64_t waited_us);
// End of the run: a last `wait` for the time waited since the last event,
// then the file is closed. False when writing failed.
bool record_close(uint64_t waited_us);
