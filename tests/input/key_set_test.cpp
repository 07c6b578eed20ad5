#include <gtest/gtest.h>

#include "input/key_set.h"

namespace {

TEST(KeySet, LettersFoldOtherCodesStandAlone) {
    clear_key_set();
    accept_key('y');
    EXPECT_EQ(key_accepted('y'), 1);
    EXPECT_EQ(key_accepted('Y'), 1);
    accept_key(27);
    EXPECT_EQ(key_accepted(27), 1);
    // 27 + 32 and 27 - 32 would be its "case partners" if codes were folded
    // by bit 5 alone.
    EXPECT_EQ(key_accepted(27 + 32), 0);
    accept_key(171);
    EXPECT_EQ(key_accepted(171), 1);
    EXPECT_EQ(key_accepted(171 - 32), 0);
    EXPECT_EQ(key_accepted(171 + 32), 0);
    accept_key('[');  // next to the letters: not folded
    EXPECT_EQ(key_accepted('{'), 0);
    EXPECT_EQ(key_accepted('['), 1);
}

TEST(KeySet, ZeroAndCodesAbove255AreNeverAccepted) {
    clear_key_set();
    accept_key(0);
    EXPECT_EQ(key_accepted(0), 0);
    accept_key(256 + 27);  // the low 8 bits are registered
    EXPECT_EQ(key_accepted(27), 1);
    EXPECT_EQ(key_accepted(256 + 27), 0);
    accept_key(256);  // low bits 0: nothing
    EXPECT_EQ(key_accepted(0), 0);
}

TEST(KeySet, RefuseFoldsAndClearEmpties) {
    clear_key_set();
    accept_key('q');
    accept_key(13);
    refuse_key('Q');
    EXPECT_EQ(key_accepted('q'), 0);
    EXPECT_EQ(key_accepted('Q'), 0);
    EXPECT_EQ(key_accepted(13), 1);
    for (uint16_t k = 1; k < 256; ++k)
        accept_key(k);
    clear_key_set();
    for (uint16_t k = 0; k < 256; ++k)
        EXPECT_EQ(key_accepted(k), 0) << k;
}

}  // namespace
