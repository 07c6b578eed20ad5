// Signals on the PC speaker.
#pragma once
#include <array>
#include <cstdint>

inline constexpr uint16_t kSoundSilence = 0;     // speaker off, pause count ms
                                                 // 1-88: note, count ms, left on
inline constexpr uint16_t kSoundRefusal = 128;   // 100 Hz, 50 ms
inline constexpr uint16_t kSoundTick = 131;      // 2400 Hz, 20 ms (text drawer)
inline constexpr uint16_t kSoundQuestion = 133;  // 400 Hz, 90 ms (questionnaire)
inline constexpr uint16_t kSoundNoise = 135;
inline constexpr uint16_t kSoundClick = 136;

// Frequencies of the 88 piano keys (entry 0 is silence).
extern const std::array<uint16_t, 89> kNoteTable;

// Kinds 128-134 repeat their tone count times (once for 0); 135 makes count
// passes of noise (1 for 0); notes and silence pause count milliseconds.
void play_sound(uint16_t kind, uint16_t count);
