// Key names of the headless script and the BIOS key words they stand for.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct BiosKey {
    uint8_t character = 0;
    uint8_t scan = 0;
};

// A named key ("Enter", "F1", "Alt+X", "Ctrl+Left" ...; names are not case
// sensitive) or one printable character, in UTF-8 ("y", "5", "#", "é").
std::optional<BiosKey> key_from_name(std::string_view name);
// The pair the BIOS gives for a typed code page 437 character on a US
// keyboard: the key's scan code, or scan 0 for characters beyond ASCII
// (typed on the keypad with Alt held). Nothing for control characters.
std::optional<BiosKey> key_from_char(uint8_t character);
// The script's name for a BIOS key word, as key_from_name reads it back
// ("Enter", "Alt+X", "F5", "y"); nothing for a word no name gives.
std::optional<std::string> key_name_of(BiosKey key);
