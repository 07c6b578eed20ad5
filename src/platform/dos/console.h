// Standard output of the DOS program: what it prints goes to the host's
// standard output and, as DOS would show it, through BIOS teletype onto the
// emulated screen.
#pragma once

int dos_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int dos_getch();  // read a key without echo (character byte of the key word)
