// The two vectors DOS lets a program take over: Ctrl+Break (interrupt 23h)
// and the critical error (interrupt 24h).
//
// Ctrl+Break and Ctrl+C pressed on the keyboard are noted, and the next DOS
// call of the substitute (file, printer or console) runs the break handler
// before it does its work, as DOS checks for a break on its calls. Without a
// handler DOS's own one ends the program: "^C" on standard output, exit
// code 1 (kBreakExitCode).
//
// A device operation that fails (a drive not ready, a read error, a printer
// out of paper) calls the critical-error handler with what DOS passes to
// interrupt 24h: the error code (0-12, see below), AX (bit 15 clear for a
// disk error, then AL is the drive, 0 = A, and bit 8 is set for a write;
// bit 15 set for a character device) and the segment and offset of the
// failing device's header (its name is the 8 bytes at offset 10, read with
// mem_read8). The handler answers retry or ignore.
#pragma once
#include <cstdint>

// Interrupt 24h error codes.
inline constexpr int kCritWriteProtect = 0;
inline constexpr int kCritBadUnit = 1;
inline constexpr int kCritNotReady = 2;
inline constexpr int kCritBadCommand = 3;
inline constexpr int kCritDataCheck = 4;
inline constexpr int kCritBadRequest = 5;
inline constexpr int kCritSeek = 6;
inline constexpr int kCritUnknownMedium = 7;
inline constexpr int kCritSectorNotFound = 8;
inline constexpr int kCritOutOfPaper = 9;
inline constexpr int kCritWriteFault = 10;
inline constexpr int kCritReadFault = 11;
inline constexpr int kCritGeneralFailure = 12;

// AX bits DOS passes with a critical error.
inline constexpr uint16_t kCritAxDevice = 0x8000;         // a character device, not a disk
inline constexpr uint16_t kCritAxWrite = 0x0100;          // the operation was a write
inline constexpr uint16_t kCritAxDataArea = 0x0600;       // disk: the file's data
inline constexpr uint16_t kCritAxDirectoryArea = 0x0400;  // disk: the directory
inline constexpr uint8_t kCurrentDrive = 2;               // the substitute's drive C:

inline constexpr int kBreakExitCode = 1;

// Handler results: 1 retry the operation, 0 ignore the error.
using CriticalErrorHandler = int (*)(int code, uint16_t ax, uint16_t segment, uint16_t offset);
using BreakHandler = int (*)();  // nonzero: the program goes on

// nullptr restores DOS's own handlers.
void dos_set_critical_error_handler(CriticalErrorHandler handler);
void dos_set_break_handler(BreakHandler handler);

// What a device layer does after a failure. Without a program handler the
// answer is Fail (DOS's own handler would ask on the console; the substitute
// gives up and the call reports the error).
enum class CritAnswer { Retry, Ignore, Fail };
CritAnswer dos_critical_error(int code, uint16_t ax, uint16_t segment, uint16_t offset);

// Keyboard side: a Ctrl+Break or Ctrl+C was typed.
void dos_note_break();
// DOS call side: runs the break handler for a pending break.
void dos_check_break();
