// A clip's palette as a palette record.
#pragma once

#include "display/palette.h"

struct Clip;
struct Clip256;

// Entry i := palette bytes 3i..3i+2 of the clip. A null clip leaves the
// record unchanged.
void palette_from_clip(const Clip* clip, Palette16& record);
void palette256_from_clip(const Clip256* clip, Palette256& record);
