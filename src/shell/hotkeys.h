// The quit sequence Alt+B, Alt+Y, Alt+E, watched on every key the keyboard
// layer translates.
#pragma once
#include <cstdint>

// Returns the key unchanged, or ends the program (text mode, exit code 0)
// when the key completes the quit sequence.
uint16_t hotkey_filter(uint16_t key);
// Forgets the keys of a sequence begun, as at the start of a run.
void hotkeys_reset();
