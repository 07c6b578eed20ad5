/*
 * Fills a palette record from a clip's palette table, entry by entry in the same order; the 16-
 * and 256-colour forms differ only in how many entries they copy.
 */
#include "pictures/clip_palette.h"

#include "pictures/clip.h"

void palette_from_clip(const Clip* clip, Palette16& record) {
    if (clip == nullptr) return;
    for (int i = 0; i < 16; ++i) {
        record[i] = {clip->palette[i][0], clip->palette[i][1], clip->palette[i][2]};
    }
}

void palette256_from_clip(const Clip256* clip, Palette256& record) {
    if (clip == nullptr) return;
    for (int i = 0; i < 256; ++i) {
        record[i] = {clip->palette[i][0], clip->palette[i][1], clip->palette[i][2]};
    }
}
