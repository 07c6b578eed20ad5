/*
 * Checks that palette_from_clip and palette256_from_clip copy each clip palette entry's three
 * components into red, green and blue records, and that a null clip leaves the record untouched.
 */
#include <gtest/gtest.h>

#include "pictures/clip.h"
#include "pictures/clip_palette.h"

namespace {

TEST(ClipPalette, RecordsFromClips) {
    Clip clip;
    Clip256 clip256;
    for (int i = 0; i < 16; ++i) {
        clip.palette[i][0] = static_cast<uint8_t>(i);
        clip.palette[i][1] = static_cast<uint8_t>(i + 20);
        clip.palette[i][2] = static_cast<uint8_t>(0xF0 + i);  // widened unsigned
    }
    for (int i = 0; i < 256; ++i) {
        clip256.palette[i][0] = static_cast<uint8_t>(i);
        clip256.palette[i][1] = static_cast<uint8_t>(255 - i);
        clip256.palette[i][2] = static_cast<uint8_t>(i / 4);
    }
    Palette16 rec;
    palette_from_clip(&clip, rec);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(rec[i].red, i);
        EXPECT_EQ(rec[i].green, i + 20);
        EXPECT_EQ(rec[i].blue, 0xF0 + i);
    }
    Palette256 rec256;
    palette256_from_clip(&clip256, rec256);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(rec256[i].red, i);
        EXPECT_EQ(rec256[i].green, 255 - i);
        EXPECT_EQ(rec256[i].blue, i / 4);
    }
    palette_from_clip(nullptr, rec);  // left as it was
    // 27 is entry 7's green from the first copy, 7 + 20.
    EXPECT_EQ(rec[7].green, 27);
}

}  // namespace
