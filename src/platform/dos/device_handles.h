// DOS calls on the handles of its character devices: handle 4 is the
// standard printer (PRN), opened by DOS for every program, binary and
// unbuffered. Other handles are refused (-1).
#pragma once
#include <cstdint>

inline constexpr int kStdPrnHandle = 4;

// Interrupt 21h function 40h: writes the bytes one by one to the printer.
// A device fault runs the critical-error handler with the printer's code,
// AX = 8100h (a character device, written to) and PRN's device header;
// retry writes the byte again, ignore drops it and goes on, and the call
// succeeds, as DOS makes it. Returns count, or -1 when there is no handler
// to ask (the write fails at the byte).
int dos_write(int handle, const void* data, uint32_t count);
// IOCTL function 07h (AX = 4407h), output status: FFh ready, 00h not ready.
// A device that cannot be asked runs the critical-error handler (AX =
// 8000h); ignored, the status is 00h. -1 for another handle or no handler.
int dos_output_status(int handle);
