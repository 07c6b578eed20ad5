// The parent's real-mode memory image (--launch-memory FILE). Linear address
// = segment * 16 + offset. Every access is bounds-checked; the image is
// written back to its file when the run ends.
#pragma once
#include <cstddef>
#include <cstdint>

bool launch_memory_present();
uint32_t launch_memory_size();
// True when [linear, linear + count) lies inside the image.
bool launch_memory_contains(uint32_t linear, uint32_t count);
bool launch_memory_read(uint32_t linear, void* out, uint32_t count);
bool launch_memory_write(uint32_t linear, const void* in, uint32_t count);

// Host side.
bool launch_memory_load(const char* path);  // false with errno-style message
bool launch_memory_save();                  // writes the image back if changed
void launch_memory_unload();                // forget the image (tests)
