// Printing through DOS's standard printer stream (handle 4: binary, no
// translation of line ends, unbuffered), the printer error flag it shares
// with the critical-error handler, and the readiness dialogue.
#pragma once
#include <cstdint>

// The printer error flag:
//    0  no error: characters are sent
//   -1  quiet capture: a critical error on a character device is recorded
//       here instead of being shown (only around the readiness test)
//   any other value: a printer error happened (the user stopped it, or the
//       readiness test failed); characters are dropped until it is reset,
//       which only a Y to "Try again?" does.
extern int16_t g_printer_error;

inline constexpr int kAnswerYes = 89;  // 'Y'
inline constexpr int kAnswerNo = 78;   // 'N'

// One character to the printer; 196 (the horizontal box line) is sent as
// '-'. Returns 89 when sent, 78 when dropped or failed.
int printer_char(uint8_t c);
void print_spaces(int count);
void print_string(const char* s);
// Five spaces of left margin, then the string.
void print_line(const char* s);
// Asks DOS whether the printer can take output (IOCTL output status) with
// the flag set to quiet capture; returns the flag after the test, 0 when
// ready.
int16_t printer_status();
// "Is your printer attached and ready for printing?"; while the printer is
// not ready, "Error writing to printer... Try again?". 1 to print, 0 not to.
int printer_ready_dialog();
