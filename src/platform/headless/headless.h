// The headless backend: no window, no audio; virtual time; input from a
// script; PNG snapshots; speaker and printer to files.
//
// Script (one command a line, '#' starts a comment line or a trailing
// comment word, blank lines skipped):
//   key NAME            one key as the BIOS delivers it (see key_names.h)
//   type TEXT           the characters of TEXT (to the end of the line), one key each
//   click X Y           left button pressed, then released, at (X, Y)
//   press X Y / release X Y / move X Y
//   wait MS             the next command waits until the program has spent MS
//                       ms of virtual time waiting for input since the last one
//   snap FILE           write the screen as a PNG
//   printer ready|offline|paper-out
// X and Y are the coordinates the program's mouse layer reports on the
// display current when the command is delivered.
//
// Delivery: commands are carried out only while the program waits for input
// (a host_input_wait: wait_key, a timed key wait, a key read on an empty
// buffer, the key test), from the third host_idle() call in a row with no
// pause, retrace wait or drawing in between. Each such call carries out due
// commands in order and stops after one key or mouse event, so the program
// reads it before the next one comes. Virtual time does not crawl while the
// program waits: it jumps to the moment the next command is due, or to the
// end of the program's own timed wait (clock_note_deadline_*) if that comes
// first. When the program waits and no command is left, the run ends:
// --snapshot is written, "input script exhausted" goes to stderr and the exit
// code is 124. A loop that checks for keys outside a wait for input gets no
// events; time passes 1 ms a check for it, and after ten virtual minutes of
// nothing else the run ends the same way.
// Without any loaded script (unit tests) waiting only advances virtual time,
// and a wait longer than ten virtual minutes ends the run the same way.
#pragma once
#include <string>
#include <string_view>

struct HostBackend;
const HostBackend& headless_backend();

// Load a script (replacing any earlier one). False and `error` set to
// "script line N: TEXT: reason" on a bad line.
bool headless_load_script_text(std::string_view text, std::string* error = nullptr);
bool headless_load_script_file(const char* path, std::string* error = nullptr);
// Drop the script and all pending state (back to the unit-test default).
void headless_reset();
// Commands of the loaded script not yet carried out.
int headless_pending_commands();

// Snapshot written when the run ends (empty: none).
void headless_set_snapshot(const std::string& path);
// Speaker log: one line per change, "<virtual ms> on <Hz>", "<virtual ms> off",
// and "<virtual ms> click" for each change of the speaker's data bit made
// while the timer gate is off (the program's noise). False if the file
// cannot be created.
bool headless_set_speaker_log(const std::string& path, std::string* error = nullptr);
