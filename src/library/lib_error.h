// Numbered library errors and the error screen.
#pragma once

// Records code; when reporting is on shows "OLM Error (<context>): <message>"
// on the text screen. With error action 0 the program then ends; otherwise
// the code is returned.
int lib_error(int code, const char* context);
// action 0 = end the program, 1 = return; report 1 = show, 0 = silent.
// Other values leave the setting unchanged.
void lib_error_mode(int action, int report);
int lib_last_error();
// Back to the start of a run: no error recorded, errors shown and ending the program.
void lib_error_reset();
// Message of a library error code ("" outside 0..16).
const char* lib_error_message(int code);

// Text screen, message, one key. continue_after 0 ends the program with exit
// code 1; otherwise the previous display kind is set again and it returns.
void show_error(int continue_after, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The screen show_error presents its message on: it shows the message, waits
// for a key and, when continue_after is nonzero, puts the previous display
// back. Installed at start-up by the display layer; without one the message
// is printed on standard output.
using ErrorScreen = void (*)(int continue_after, const char* message);
void set_error_screen(ErrorScreen screen);
