// BIOS keyboard buffer: a ring of 15 key words, as interrupt 16h keeps it.
//
// A key word is (scan << 8) | character, exactly as the PC BIOS stores it:
//   character  the ASCII / code page 437 byte, 0 for extended keys
//              (F-keys, arrows, Alt+letter ...)
//   scan       the PC set-1 scan code of the key (with the BIOS's own codes
//              for shifted function keys, Ctrl+arrows, Alt+digits ...),
//              0 for a character typed on the keypad with Alt held.
// Ctrl+Break stores the word 0000h.
#pragma once
#include <cstdint>
#include <optional>

// Interrupt 16h function 01h: the next key word without removing it, or
// nothing when the buffer is empty. Calls host_idle() first so that a polling
// loop lets the backend deliver input.
std::optional<uint16_t> bios_key_peek();
// Interrupt 16h function 00h: remove and return the next key word; while the
// buffer is empty it waits in host_idle().
uint16_t bios_key_read();

// Backend side: append a key word; false (key dropped, as the BIOS beeps)
// when the ring already holds 15 keys. Ctrl+Break and Ctrl+C also note a
// break for DOS (platform/dos/vectors.h).
bool keyboard_push(uint8_t character, uint8_t scan);
void keyboard_clear();
int keyboard_count();
