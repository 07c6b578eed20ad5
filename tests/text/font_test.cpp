// Font files, the font record and the font table with its error messages.
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "text/font.h"
#include "text_support.h"

using namespace text_test;

namespace {

// Runs a call that may show an error screen: one key is queued for its wait
// and what it printed on standard output is returned.
template <typename F>
std::string printed(F&& call) {
    // Emptying the queue first makes the one key pushed next (character 13, scan code 0x1C) the
    // key the error screen's wait takes, not a key left over from an earlier test.
    keyboard_clear();
    keyboard_push(13, 0x1C);
    // Capture starts before the call so every message it prints is collected; GetCapturedStdout
    // then ends the capture and returns the text.
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

TEST(Font, LoadCopiesHeaderAndBlocks) {
    // The table is cleared so that fonts registered by other tests cannot affect this one.
    font_table_clear();
    FontShape shape;
    shape.first = 40;
    shape.count = 20;
    shape.cell_width = 10;
    shape.bytes_per_row = 2;
    shape.height = 9;
    shape.space = 7;
    shape.char_gap = 3;
    shape.line_gap = -2;
    const std::vector<uint8_t> bytes = make_font(shape);
    write_file("LOADA.SET", bytes);
    FNT* f = FNT_LOAD("LOADA.SET");
    ASSERT_NE(f, nullptr);
    // The record's name is expected to be UNINIT.SET, not the file name LOADA.SET that was passed
    // to FNT_LOAD.
    EXPECT_EQ(f->id, 0x10);
    EXPECT_STREQ(f->name, "UNINIT.SET");
    EXPECT_EQ(f->first, 40);
    // last is first + count - 1: 40 + 20 - 1 = 59.
    EXPECT_EQ(f->last, 59);
    EXPECT_EQ(f->count, 20);
    EXPECT_EQ(f->cell_width, 10);
    EXPECT_EQ(f->bytes_per_row, 2);
    EXPECT_EQ(f->height, 9);
    EXPECT_EQ(f->space_width, 7);
    EXPECT_EQ(f->char_gap, 3);
    EXPECT_EQ(f->line_gap, -2);
    EXPECT_EQ(f->header15, 0x33);
    EXPECT_EQ(f->header18, 0x44);
    // There is one width byte per glyph (20) and twice that in word bytes (40); the bitmaps take
    // count x bytes per row x height = 20 x 2 x 9 = 360 bytes.
    EXPECT_EQ(f->width_size, 20);
    EXPECT_EQ(f->word_size, 40);
    EXPECT_EQ(f->bitmap_size, 20 * 2 * 9);
    for (int g = 0; g < 20; ++g)
        EXPECT_EQ(f->widths[g], shape_width(shape, 40 + g)) << g;
    EXPECT_EQ(f->words[2], 1);
    EXPECT_EQ(f->words[3], 0xA5);
    // Glyph g's bitmap starts at g x bytes per row x height.
    const size_t bitmaps = 62 + 3 * 20;
    // Code 45 is glyph 5 (45 - 40), and each glyph takes 2 x 9 = 18 bytes, so its bitmap starts 90
    // bytes into the block.
    EXPECT_EQ(font_glyph(f, 45), f->bitmaps + 5 * 18);
    // In the file the bitmaps start after a 62-byte header and 3 bytes of tables per glyph (20
    // width bytes + 40 word bytes). The loaded block must match those 360 bytes exactly.
    EXPECT_EQ(0, std::memcmp(f->bitmaps, bytes.data() + bitmaps, 20 * 18));
    // Codes just below first (39) and just above last (59) have no glyph, so font_glyph gives
    // null.
    EXPECT_EQ(font_glyph(f, 39), nullptr);
    EXPECT_EQ(font_glyph(f, 60), nullptr);
    EXPECT_EQ(FNT_KILL(f), 0);
}

TEST(Font, NewFontDefaults) {
    // The expected values follow from the arguments: 32 + 10 - 1 = 41 for last, 2 x 8 = 16 for the
    // cell width, and 10 x 2 x 12 = 240 for the bitmap size. The width table is a full 256
    // entries, not one per glyph.
    FNT* f = NEW_FNT(32, 10, 2, 12);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->id, 0xF0);
    EXPECT_EQ(f->cell_width, 16);
    EXPECT_EQ(f->header15, 12);
    EXPECT_EQ(f->line_gap, 1);
    EXPECT_EQ(f->char_gap, 1);
    EXPECT_EQ(f->space_width, 5);
    EXPECT_EQ(f->header18, 1);
    EXPECT_EQ(f->last, 41);
    EXPECT_EQ(f->width_size, 256);
    EXPECT_EQ(f->bitmap_size, 240);
    FNT_KILL(f);
}

// Each case is a file to write, or none at all, and a regular expression that the death test
// matches against the program's output.
struct LoadFailure {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file at all
    const char* messages;        // what standard output shows, in order
};

// gtest prints a parameter with this, so a failing case shows its file name instead of a dump of
// its bytes.
void PrintTo(const LoadFailure& c, std::ostream* os) {
    *os << c.name;
}

// Builds a default shape, lets edit change it, and drops cut bytes from the end of the file image
// so that a truncated file can be made. With cut at 0 the file is whole.
std::vector<uint8_t> font_with(void (*edit)(FontShape&), size_t cut = 0) {
    FontShape shape;
    edit(shape);
    std::vector<uint8_t> b = make_font(shape);
    b.erase(b.end() - static_cast<std::ptrdiff_t>(cut), b.end());
    return b;
}

class FontLoadFailure : public testing::TestWithParam<LoadFailure> {};

TEST_P(FontLoadFailure, EndsTheProgram) {
    const LoadFailure& c = GetParam();
    // NOSUCH.SET has no bytes and is never written, so that load finds no file.
    if (!c.bytes.empty()) write_file(c.name, c.bytes);
    // The block runs in a child process that must exit with code 1. Standard output is redirected
    // onto standard error, which the matcher reads, and one key is queued for each of up to three
    // waits on error screens.
    EXPECT_EXIT(
        {
            dup2(2, 1);  // the messages go to standard output
            keyboard_push(13, 0x1C);
            keyboard_push(13, 0x1C);
            keyboard_push(13, 0x1C);
            FNT_LOAD(c.name);
        },
        testing::ExitedWithCode(1), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontLoadFailure,
    testing::Values(
        LoadFailure{"NOSUCH.SET", {}, "^Error in FNT_LOAD\n"},
        LoadFailure{"BADID.SET", font_with([](FontShape& s) { s.id = 0x11; }),
                    "Incorrect font header: Terminating\n(.|\n)*Error in FNT_LOAD\n"},
        LoadFailure{"SHORTHDR.SET", std::vector<uint8_t>(61, 0x10), "^Error in FNT_LOAD\n"},
        LoadFailure{"SHORTBMP.SET", font_with([](FontShape&) {}, 1), "^Error in FNT_LOAD\n"},
        LoadFailure{"SHORTWID.SET", font_with([](FontShape&) {}, 95 * 8 + 1),
                    "^Error in FNT_LOAD\n"},
        // Glyphs the 256-colour renderer could not copy whole (63 x 8 bytes).
        LoadFailure{"BIGGLYPH.SET", font_with([](FontShape& s) {
                        // 8 bytes x 63 rows = 504 bytes a glyph. That is just over the 500 bytes a
                        // glyph that LargestDrawableGlyphLoads shows loading.
                        s.count = 2;
                        s.bytes_per_row = 8;
                        s.cell_width = 64;
                        s.height = 63;
                    }),
                    "^Error in FNT_LOAD\n"},
        // A cell wider than its rows hold.
        LoadFailure{"WIDECELL.SET", font_with([](FontShape& s) { s.cell_width = 9; }),
                    "^Error in FNT_LOAD\n"},
        LoadFailure{"NOGLYPH.SET", font_with([](FontShape& s) { s.count = 0; }),
                    "^Error in FNT_LOAD\n"}),
    [](const testing::TestParamInfo<LoadFailure>& info) {
        // The test name is the file name without its extension, so BADID.SET becomes BADID.
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

TEST(Font, LargestDrawableGlyphLoads) {
    font_table_clear();
    FontShape shape;
    shape.count = 3;
    shape.bytes_per_row = 4;
    shape.cell_width = 32;
    shape.height = 125;  // 500 bytes a glyph
    write_file("EDGE500.SET", make_font(shape));
    FNT* f = FNT_LOAD("EDGE500.SET");
    ASSERT_NE(f, nullptr);
    // Three glyphs of 4 x 125 = 500 bytes each give 1500.
    EXPECT_EQ(f->bitmap_size, 1500);
    FNT_KILL(f);
}

TEST(FontTable, RegisterSetAndEject) {
    font_table_clear();
    write_file("TA.SET", make_font({}));
    // The same file registered three times takes three slots. Handles are given in order, and the
    // newest registration becomes the current font.
    EXPECT_EQ(REGISTER_FNT("TA.SET"), 0);
    EXPECT_EQ(REGISTER_FNT("TA.SET"), 1);
    EXPECT_EQ(REGISTER_FNT("TA.SET"), 2);
    EXPECT_EQ(g_font_count, 3);
    EXPECT_EQ(g_font_handle, 2);
    EXPECT_EQ(g_font, g_font_table[2].font);
    // SET_FONT returns the handle it selects and points g_font at that slot's font.
    EXPECT_EQ(SET_FONT(0), 0);
    EXPECT_EQ(g_font, g_font_table[0].font);

    // Ejecting the current font leaves no current font; the slot keeps its name.
    EXPECT_EQ(FNT_EJECT(0), -1);
    EXPECT_EQ(g_font_handle, -1);
    EXPECT_EQ(g_font, nullptr);
    // Ejecting a font lowers the count from 3 to 2, even though slots 1 and 2 still hold their
    // fonts.
    EXPECT_EQ(g_font_count, 2);
    EXPECT_STREQ(g_font_table[0].name, "TA.SET");
    // The next registration takes the first free slot.
    EXPECT_EQ(REGISTER_FNT("TA.SET"), 0);
    // The freed slot 0 is filled again, and the count goes back to 3.
    EXPECT_EQ(g_font_count, 3);
}

TEST(FontTable, SetFontOfTheCurrentHandleLooksAtNothing) {
    font_table_clear();
    write_file("TB.SET", make_font({}));
    REGISTER_FNT("TB.SET");
    REGISTER_FNT("TB.SET");
    FNT* current = g_font;
    // If SET_FONT read slot 1, it would find null and g_font would change. The check after the
    // call shows that asking for the current handle returns at once.
    g_font_table[1].font = nullptr;  // the table is not consulted
    EXPECT_EQ(SET_FONT(1), 1);
    EXPECT_EQ(g_font, current);
    // The pointer is put back so that slot 1 holds its loaded font again.
    g_font_table[1].font = current;
}

// Each case has a call to run, the value that call must return, and a piece of text that must
// appear in what it prints.
struct TableError {
    const char* what;
    int (*call)();
    int result;
    const char* message;
};

void PrintTo(const TableError& c, std::ostream* os) {
    *os << c.what;
}

class FontTableError : public testing::TestWithParam<TableError> {};

TEST_P(FontTableError, ReportsAndReturns) {
    font_table_clear();
    write_file("TC.SET", make_font({}));
    // Three registrations leave handles 0 to 2 in use and the count at 3, which the cases' handle
    // numbers rely on.
    REGISTER_FNT("TC.SET");
    REGISTER_FNT("TC.SET");
    REGISTER_FNT("TC.SET");
    int result = 0;
    // The call runs through printed, because each error screen waits for a key.
    const std::string out = printed([&] { result = GetParam().call(); });
    EXPECT_EQ(result, GetParam().result);
    // Only a substring is matched, since the error screen may print more than the message.
    EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontTableError,
    testing::Values(TableError{"SetNegative", [] { return SET_FONT(-1); }, -1,
                               "Error.  Handle (=-1) out of range in SET_FONT\n"},
                    TableError{"SetBeyondCount", [] { return SET_FONT(3); }, -1,
                               "Error.  Handle (=3) out of range in SET_FONT\n"},
                    // Ejecting lowers the count, so the highest handle is out of reach.
                    TableError{"EjectHidesHighestHandle",
                               [] {
                                   // After the eject the count is 2, so handle 2 fails the range
                                   // check even though its slot still holds a font.
                                   FNT_EJECT(0);
                                   return SET_FONT(2);
                               },
                               -1, "Error.  Handle (=2) out of range in SET_FONT\n"},
                    TableError{"SetEjectedHandle",
                               [] {
                                   // Slot 0 keeps its name after the eject but has no font, which
                                   // gives the "ejected earlier" message instead of a range error.
                                   FNT_EJECT(0);
                                   return SET_FONT(0);
                               },
                               -1, "SET_FNT: Error.  Font requested was ejected earlier\n"},
                    TableError{"SetNeverLoaded",
                               [] {
                                   // Raising the count to 4 lets handle 3 pass the range check and
                                   // reach a slot that was never filled.
                                   g_font_count = 4;  // a count above the slots ever used
                                   return SET_FONT(3);
                               },
                               -1, "SET_FNT: Error: Font requested was never loaded\n"},
                    TableError{"EjectOutOfRange", [] { return FNT_EJECT(10); }, -1,
                               "Error.  Handle 10 out of range in FNT_EJECT\n"},
                    TableError{"EjectEmptySlot",
                               [] {
                                   // The count must still drop from 3 to 2. Otherwise the lambda
                                   // returns 99, so the result check fails.
                                   const int r = FNT_EJECT(7);
                                   return g_font_count == 2 ? r : 99;  // still decreased
                               },
                               -1, "Error in FNT_KILL for handle 2\n"},
                    TableError{"RegisterEleventh",
                               [] {
                                   // Slots 3 to kFontSlots - 1 are filled, so the next
                                   // registration finds no room and returns -1.
                                   for (int i = 3; i < kFontSlots; ++i)
                                       REGISTER_FNT("TC.SET");
                                   return REGISTER_FNT("TC.SET");
                               },
                               -1, "REGISTER_FNT: Error.  No room to register Font TC.SET.\n"}),
    [](const testing::TestParamInfo<TableError>& info) { return std::string(info.param.what); });

TEST(FontTable, StartupFontsTakeHandlesInOrder) {
    font_table_clear();
    FontShape tiny;
    tiny.height = 7;
    FontShape small;
    small.height = 9;
    FontShape sys;
    sys.height = 14;
    write_file("TINY7.SET", make_font(tiny));
    write_file("SMALL9.SET", make_font(small));
    write_file("SYSSET.SET", make_font(sys));
    // The three files are registered in the order tiny, small, system. The different heights show
    // which file took which handle, and the last one loaded stays current.
    register_startup_fonts();
    EXPECT_EQ(g_font_count, 3);
    EXPECT_EQ(g_font_handle, 2);
    EXPECT_EQ(g_font_table[0].font->height, 7);
    EXPECT_EQ(g_font_table[1].font->height, 9);
    EXPECT_EQ(g_font_table[2].font->height, 14);
    // Ejecting the startup fonts brings the count back to 0 and leaves no current font.
    eject_startup_fonts();
    EXPECT_EQ(g_font_count, 0);
    EXPECT_EQ(g_font, nullptr);
}

}  // namespace
