// The program's Ctrl+Break and critical-error handlers, installed with DOS
// at start-up for the whole run.
//
// A failing device operation (a drive not ready, a read error, the printer
// out of paper) shows a box over the current screen naming the error and
// the drive or device, waits for Space (retry) or Esc (give up), and puts the
// screen back exactly as it was. For the printer the box keeps the printer
// error flag (system/printer_output.h) up to date; while the printer's
// readiness is tested it records the error there silently instead.
#pragma once
#include <cstdint>

// Makes the error box's capture clip (unless made already) and installs
// break_handler and crit_error_handler with DOS.
void install_error_handlers();
// DOS's own handlers again, and the clip released (the end of a run).
void remove_error_handlers();
// Ctrl+Break and Ctrl+C: returns 1, the program goes on and nothing happens.
int break_handler();
// What DOS passes with a critical error: the error code, AX (bit 15 clear
// for a disk error, then AL is the drive, 0 = A, and bit 8 set for a write)
// and the failing device's header at segment:offset. Returns 1 to retry,
// 0 to give up.
int crit_error_handler(int code, uint16_t ax, uint16_t segment, uint16_t offset);
