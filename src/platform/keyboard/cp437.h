// Code page 437, the character set of the PC's text screen and keyboard.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The byte for a Unicode code point, or nothing when code page 437 has no
// such character. Control characters (below 20h) are not typed characters
// and give nothing.
std::optional<uint8_t> cp437_from_unicode(uint32_t code_point);
// Decode the first UTF-8 sequence of `text`; `length` gets its byte count
// (at least 1, also for a malformed sequence, which gives nothing).
std::optional<uint32_t> utf8_decode(std::string_view text, int& length);
// The Unicode code point of a byte (bytes 01h-1Fh are their glyphs).
uint32_t cp437_to_unicode(uint8_t byte);
