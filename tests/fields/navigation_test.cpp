// next_field over a small grid of fields: NAV_AUTO by position for every
// navigation key, explicit links, keys that end the form, a pending click,
// and ties between fields at the same place.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "fields/field.h"
#include "input/keys.h"

namespace {

using field_test::end_of_set;
using field_test::make_field;

int32_t g_numbers[8];
char g_texts[8][11];

//   x:  10        100       200
//  y 10 [0]       [1]       [2 text]
//  y 50 [3]       [4] [6 = same place as 4]
//  y 90           [5]
Field grid_field(int n, int16_t x, int16_t y, uint16_t type = FT_LONG) {
    return make_field(
        5, x, y, type,
        type == FT_TEXT ? static_cast<void*>(g_texts[n]) : static_cast<void*>(&g_numbers[n]));
}

const Field kGrid[] = {
    grid_field(0, 10, 10),  grid_field(1, 100, 10), grid_field(2, 200, 10, FT_TEXT),
    grid_field(3, 10, 50),  grid_field(4, 100, 50), grid_field(5, 100, 90),
    grid_field(6, 100, 50), end_of_set(),
};

struct Step {
    int16_t from;
    uint16_t key;
    int16_t to;
};

TEST(NextField, AutoLinksFollowRowsAndColumns) {
    const Step steps[] = {
        {0, kKeyRight, 1},
        {1, kKeyRight, 2},           // the next to the right in the row
        {4, kKeyRight, 3},           // past the right end: the leftmost
        {5, kKeyRight, 5},           // alone in its row: itself
        {2, kKeyRight, NAV_CURSOR},  // text fields move the cursor
        {2, kKeyLeft, NAV_CURSOR},
        {1, kKeyLeft, 0},
        {0, kKeyLeft, 2},  // past the left end: the rightmost
        {3, kKeyLeft, 4},  // 4 and 6 tie: the earlier wins
        {1, kKeyDown, 4},
        {4, kKeyDown, 5},
        {5, kKeyDown, 1},  // wraps to the top
        {5, kKeyUp, 4},
        {1, kKeyUp, 5},
        {2, kKeyDown, 2},
        {0, kKeyTab, 1},
        {6, kKeyTab, 0},  // after the last: the first
        {3, kKeyShiftTab, 2},
        {0, kKeyShiftTab, 6},
        {0, kKeyEnter, 1},
        {6, kKeyEnter, NAV_DONE},  // Enter on the last ends the form
        {0, kKeyEsc, NAV_DONE},
        {0, kKeyPgDn, NAV_DONE},
        {0, kKeyF7, NAV_DONE},
        {0, 'a', NAV_DONE},
    };
    clicked_field = -1;
    for (const Step& s : steps)
        EXPECT_EQ(next_field(kGrid, s.from, s.key), s.to) << "from " << s.from << " key " << s.key;
}

TEST(NextField, ExplicitLinksAreReturnedAsTheyAre) {
    Field fields[] = {grid_field(0, 10, 10), grid_field(1, 100, 10), grid_field(3, 10, 50),
                      end_of_set()};
    fields[0].right = 2;
    fields[0].left = NAV_DONE;
    fields[0].up = NAV_CURSOR;
    fields[0].down = NAV_NONE;
    fields[0].tab = 2;  // Enter goes where Tab goes
    fields[1].tab = NAV_NONE;
    fields[1].enter = NAV_DONE;
    clicked_field = -1;
    EXPECT_EQ(next_field(fields, 0, kKeyRight), 2);
    EXPECT_EQ(next_field(fields, 0, kKeyLeft), NAV_DONE);
    EXPECT_EQ(next_field(fields, 0, kKeyUp), NAV_CURSOR);
    EXPECT_EQ(next_field(fields, 0, kKeyDown), NAV_NONE);
    EXPECT_EQ(next_field(fields, 0, kKeyEnter), 2);
    EXPECT_EQ(next_field(fields, 1, kKeyEnter), NAV_DONE);
    EXPECT_EQ(next_field(fields, 1, kKeyTab), NAV_NONE);
}

TEST(NextField, PendingClickWinsWhateverTheKey) {
    clicked_field = 5;
    for (uint16_t key : {kKeyEsc, kKeyTab, kKeyPgDn, kKeyRight})
        EXPECT_EQ(next_field(kGrid, 0, key), 5) << key;
    clicked_field = -1;
}

}  // namespace
