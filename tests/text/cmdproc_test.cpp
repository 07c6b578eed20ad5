// The command processor: the command table, both command kinds' tables with
// their error exits, nested scripts, alignments, and text-cell drawing.
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "display/display_modes.h"
#include "platform/clock/clock.h"
#include "text/cmdproc.h"
#include "text/resfile.h"
#include "text_support.h"

using namespace text_test;

namespace {

// Each test starts from a fresh PC: two fonts written to disk and registered as handles 0 and 1,
// font 0 selected, display kind 4 (the graphics cases run under it; kind 0 switches tests to text
// cells), then text_reset's defaults, which the expected numbers below build on: x and y 10, left
// margin 10, right margin 319.
class Cmd : public testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        FontShape f0;
        f0.height = 7;
        FontShape f1;
        f1.height = 9;
        // The file's gap of 4 lets ResetAndFontRestoreDefaults show that selecting this font
        // through .FONT still leaves a gap of 2.
        f1.char_gap = 4;
        write_file("CMD0.SET", make_font(f0));
        write_file("CMD1.SET", make_font(f1));
        REGISTER_FNT("CMD0.SET");
        REGISTER_FNT("CMD1.SET");
        SET_FONT(0);
        set_display_kind(4);
        install_text256();
        text_reset();
    }
    void TearDown() override { res_free(); }
};

// Lookup ignores case ("left", "Right", "color") but needs the whole word. Aliases such as
// LM/LEFT, XP/XPOS and FO/FONT share a kind, while COLOUR, the prefix LEF, the longer LEFTX and
// the empty word all give -1.
TEST_F(Cmd, TableNamesAndKinds) {
    struct Case {
        const char* word;
        int kind;
    } cases[] = {
        {"LM", 0},           {"left", 0},         {"RM", 1},
        {"Right", 1},        {"XPOS", 2},         {"XP", 2},
        {"YPOS", 3},         {"YFPOS", 18},       {"YP", 3},
        {"DEL", 4},          {"color", 5},        {"SL", 6},
        {"RESET", 17},       {"DX", 7},           {"DY", 8},
        {"DLM", 9},          {"DRM", 10},         {"FO", 11},
        {"FONT", 11},        {"OUTLINE", 12},     {"OUT_COL", 13},
        {"SHADOW", 14},      {"SH_COL", 15},      {"ALIGN", 16},
        {"WKEY", 19},        {"HGAP", 21},        {"VGAP", 20},
        {"SPACE", 22},       {"BOXX", 23},        {"BOXY", 24},
        {"BOXW", 25},        {"BOXH", 26},        {"BOXCLR1", 27},
        {"BOXCLR2", 28},     {"BOXCLR3", 29},     {"CBOX", 30},
        {"MAX_ANSWERS", 31}, {"SAVEBOX", 33},     {"RESTOREBOX", 34},
        {"KILLBOX", 35},     {"CORR_ANSWER", 32}, {"COLOUR", -1},
        {"LEF", -1},         {"LEFTX", -1},       {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_command(c.word), c.kind) << c.word;
}

// One command line, a getter read after the line runs, and the value the getter must return.
struct GraphicsCase {
    const char* line;
    std::function<int()> value;
    int expected;
};

// Arguments wrap to 16 bits: 70000 becomes 70000 - 65536 = 4464. VGAP 255 reads back as -1, and a
// missing or non-numeric argument counts as 0. On/off commands take only 1 as on, so SL 2 and
// SHADOW 3 give 0. Box commands with no box installed leave g_box null, and a line starting with
// '#' leaves x at 10.
TEST_F(Cmd, GraphicsCommands) {
    const GraphicsCase cases[] = {
        {".LEFT 40", [] { return g_text.left; }, 40},
        {".lm -3", [] { return g_text.left; }, -3},
        {".RM 200", [] { return g_text.right; }, 200},
        {".XPOS 50", [] { return g_text.x; }, 50},
        {".  xp   +51", [] { return g_text.x; }, 51},
        {".XPOS abc", [] { return g_text.x; }, 0},
        {".XPOS 70000", [] { return g_text.x; }, 70000 - 65536},
        {".YPOS 60", [] { return g_text.y; }, 60},
        {".YFPOS -470", [] { return g_text.y; }, 10},  // plus the screen height 480
        {".COLOR 9", [] { return g_text.colour; }, 9},
        {".COLOR", [] { return g_text.colour; }, 0},
        {".SL 1", [] { return g_text.typing; }, 1},
        {".SL 2", [] { return g_text.typing; }, 0},
        {".DX 5", [] { return g_text.x; }, 15},
        {".DY -3", [] { return g_text.y; }, 7},
        {".DLM 4", [] { return g_text.left; }, 14},
        {".DRM -9", [] { return g_text.right; }, 310},
        {".OUTLINE 1", [] { return g_text.outline; }, 1},
        {".SHADOW 1", [] { return g_text.shadow; }, 1},
        {".SHADOW 3", [] { return g_text.shadow; }, 0},
        {".OUT_COL 6", [] { return g_text.shadows[0].colour; }, 6},
        {".SH_COL 4", [] { return g_text.shadows[0].colour + g_text.shadows[1].colour; }, 0},
        {".ALIGN 2", [] { return g_alignment; }, 2},
        {".VGAP -2", [] { return g_font->line_gap; }, -2},
        {".VGAP 255", [] { return g_font->line_gap; }, -1},
        {".HGAP 3", [] { return g_font->char_gap; }, 3},
        {".SPACE 9", [] { return g_font->space_width; }, 9},
        {".DEL 0", [] { return g_text.x; }, 10},
        {".BOXX 5", [] { return g_box == nullptr; }, 1},
        {".CBOX 5", [] { return g_text.x; }, 10},
        {"#.XPOS 99", [] { return g_text.x; }, 10},
    };
    for (const GraphicsCase& c : cases) {
        // SetUp runs again for every case, so each line starts from the defaults instead of from
        // the previous case: ".DX 5" gives 10 + 5 = 15 and ".DRM -9" gives 319 - 9 = 310.
        SetUp();
        run_line(c.line);
        EXPECT_EQ(c.value(), c.expected) << c.line;
    }
}

// .RESET brings colour back to 3 and typing to off with a delay of 20. .FONT 1 switches to handle
// 1 (height 9 from CMD1.SET) and also puts x back to 10, with char gap 2, space width 6 and line
// gap 0.
TEST_F(Cmd, ResetAndFontRestoreDefaults) {
    run_line(".COLOR 9");
    run_line(".XPOS 99");
    run_line(".SHADOW 1");
    run_line(".SL 1");
    run_line(".RESET");
    EXPECT_EQ(g_text.colour, 3);
    EXPECT_EQ(g_text.x, 10);
    EXPECT_EQ(g_text.shadow, 0);
    EXPECT_EQ(g_text.typing, 0);
    EXPECT_EQ(g_text.typing_delay, 20);

    run_line(".XPOS 99");
    run_line(".FONT 1");
    EXPECT_EQ(g_font_handle, 1);
    EXPECT_EQ(g_font->height, 9);
    EXPECT_EQ(g_text.x, 10);
    EXPECT_EQ(g_font->char_gap, 2);
    EXPECT_EQ(g_font->space_width, 6);
    EXPECT_EQ(g_font->line_gap, 0);
    EXPECT_EQ(g_text.typing_delay, 20);
}

TEST_F(Cmd, BoxCommandsReachAnInstalledExtension) {
    BoxRecord box{};
    // The hooks below capture nothing, so the call log they append to is static; clearing it keeps
    // earlier runs out of the comparison.
    static std::vector<int> calls;
    calls.clear();
    g_box = &box;
    g_box_draw = [](int n) { calls.push_back(100 + n); };
    g_box_kill = [](int n) { calls.push_back(400 + n); };
    for (const char* line : {".BOXX 1", ".BOXY 2", ".BOXW 3", ".BOXH 4", ".BOXCLR1 5", ".BOXCLR2 6",
                             ".BOXCLR3 7", ".CBOX 8", ".SAVEBOX 9", ".KILLBOX 10"})
        run_line(line);
    EXPECT_EQ(box.x, 1);
    EXPECT_EQ(box.y, 2);
    EXPECT_EQ(box.width, 3);
    EXPECT_EQ(box.height, 4);
    EXPECT_EQ(box.colour1, 5);
    EXPECT_EQ(box.colour2, 6);
    EXPECT_EQ(box.colour3, 7);
    // Only CBOX and KILLBOX reach the hooks, each passing its argument, which gives 100 + 8 and
    // 400 + 10; SAVEBOX 9 adds no entry.
    EXPECT_EQ(calls, (std::vector<int>{108, 410}));
    // Clearing has to happen before `box` goes out of scope, since g_box points at this local
    // record.
    cmdproc_clear_boxes();
    EXPECT_EQ(g_box, nullptr);
    EXPECT_EQ(g_box_draw, nullptr);
}

// `what` names the case in test output, display_kind is set before the lines run, and output is
// the regular expression that EXPECT_EXIT matches.
struct ExitCase {
    const char* what;
    int display_kind;
    std::vector<const char*> lines;
    int code;
    const char* output;
};

// Lets gtest print a case as its name rather than as raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.what;
}

class CmdExit : public Cmd, public testing::WithParamInterface<ExitCase> {};

TEST_P(CmdExit, EndsTheProgram) {
    const ExitCase& c = GetParam();
    // LOOP runs itself, and a and b run each other, so both cases recurse until the nesting limit
    // stops them; ".(LOOP)" finds "*loop", so node names match regardless of case.
    write_file("LOOP.RES", crlf({"*loop", ".COLOR 1", ".(LOOP)", "*a", ".(b)", "*b", ".(a)"}));
    res_load("LOOP.RES");
    set_display_kind(static_cast<int16_t>(c.display_kind));
    // Inside the death test, standard output is pointed at standard error, the stream EXPECT_EXIT
    // matches, so messages printed to stdout count too. An Enter is queued so the exit path finds
    // a key if it reads one.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            keyboard_push(13, 0x1C);
            for (const char* line : c.lines)
                run_line(line);
        },
        testing::ExitedWithCode(c.code), c.output);
}

// The n in "EXEC_COMMAND (n)" is the command's kind from the table. The answer commands 31 and 32
// are refused on graphics, and FONT 11, SHADOW 14 and CBOX 30 are refused in text. A bad alignment
// passes .ALIGN and ends the program with code 1 only when text is drawn. Unknown words are
// reported upper-cased.
INSTANTIATE_TEST_SUITE_P(
    Cases, CmdExit,
    testing::Values(
        ExitCase{"UnknownCommand", 4, {".COLOUR 4"}, 255, "^Command COLOUR NOT FOUND\n"},
        ExitCase{"UnknownCommandInText", 0, {".bogus"}, 255, "^Command BOGUS NOT FOUND\n"},
        ExitCase{"AnswersOnGraphics",
                 4,
                 {".MAX_ANSWERS 3"},
                 255,
                 "^Error in Function EXEC_COMMAND \\(31\\)\n"},
        ExitCase{"CorrectAnswerOnGraphics",
                 4,
                 {".CORR_ANSWER 1"},
                 255,
                 "^Error in Function EXEC_COMMAND \\(32\\)\n"},
        ExitCase{"FontInText", 0, {".FONT 1"}, 255, "^Error in Function EXEC_COMMAND \\(11\\)\n"},
        ExitCase{
            "ShadowInText", 0, {".SHADOW 1"}, 255, "^Error in Function EXEC_COMMAND \\(14\\)\n"},
        ExitCase{"BoxInText", 0, {".CBOX 1"}, 255, "^Error in Function EXEC_COMMAND \\(30\\)\n"},
        ExitCase{"BadAlignment",
                 4,
                 {".ALIGN 5", "text"},
                 1,
                 "^Error in function do_text in cmdproc.c\n"},
        ExitCase{"NegativeAlignment",
                 4,
                 {".ALIGN -1", "text"},
                 1,
                 "^Error in function do_text in cmdproc.c\n"},
        ExitCase{"ScriptRunsItself", 4, {".(loop)"}, 255, "^Error.  Scripts nested too deep"},
        ExitCase{"ScriptsRunEachOther", 4, {".(a)"}, 255, "^Error.  Scripts nested too deep"}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.what); });

// On kind 0 the same commands move text cells: column 4 + 2 = 6, row 5 + 1 = 6, and colour 286
// keeps only its low byte, 30. RESET here has its own defaults: margins 10 and 70, typing on with
// a delay of 10, attribute 0.
TEST_F(Cmd, TextKindCommands) {
    set_display_kind(0);
    for (const char* line :
         {".RESET", ".LEFT 3", ".RIGHT 60", ".XPOS 4", ".YPOS 5", ".DX 2", ".DY 1", ".COLOR 286",
          ".SL 0", ".ALIGN 7", ".MAX_ANSWERS 3", ".CORR_ANSWER 2"})
        run_line(line);
    EXPECT_EQ(g_cells.left, 3);
    EXPECT_EQ(g_cells.right, 60);
    EXPECT_EQ(g_cells.column, 6);
    EXPECT_EQ(g_cells.row, 6);
    EXPECT_EQ(g_cells.attribute, 286 & 0xFF);
    EXPECT_EQ(g_cells.typing, 0);
    EXPECT_EQ(g_alignment, 7);
    EXPECT_EQ(g_answer_count, 3);
    EXPECT_EQ(g_correct_answer, 2);
    run_line(".RESET");
    EXPECT_EQ(g_cells.column, 0);
    EXPECT_EQ(g_cells.left, 10);
    EXPECT_EQ(g_cells.right, 70);
    EXPECT_EQ(g_cells.typing, 1);
    EXPECT_EQ(g_cells.typing_delay, 10);
    EXPECT_EQ(g_cells.attribute, 0);
}

// Each cell is two bytes, character then attribute, with 80 cells to a row; this collects the
// character bytes.
std::string cells_row(int row, int from, int count) {
    std::string s;
    for (int c = from; c < from + count; ++c)
        s += static_cast<char>(vga_text_cells()[(row * 80 + c) * 2]);
    return s;
}

uint8_t cell_attr(int row, int col) {
    return vga_text_cells()[(row * 80 + col) * 2 + 1];
}

TEST_F(Cmd, TextKindDrawsCellsAndWraps) {
    set_display_kind(0);
    for (const char* line : {".RESET", ".SL 0", ".COLOR 30", ".XPOS 2", ".YPOS 3"})
        run_line(line);
    // Alignment plays no part on the text screen.
    run_line(".ALIGN 9");
    run_line("Hi~yo.");
    // The '~' lands in its cell as byte 7, and the blanks after the closing '.' fill columns 8 and
    // 9.
    EXPECT_EQ(cells_row(3, 2, 6), "Hi\x07yo.");
    EXPECT_EQ(cell_attr(3, 2), 30);
    EXPECT_EQ(cell_attr(3, 9), 30);  // the two blanks after a sentence are written
    // '~' counts no width when the word is measured, but its cell is written.
    EXPECT_EQ(g_cells.column, 2 + 6 + 2);
    EXPECT_EQ(g_cells.row, 3);

    // A word that would pass the right margin starts a new cell line.
    run_line(".RIGHT 14");
    run_line("abcdef");
    // From column 10, six letters would pass the margin at 14, so the word moves to row 4 at the
    // left margin 10.
    EXPECT_EQ(g_cells.row, 4);
    EXPECT_EQ(cells_row(4, 10, 6), "abcdef");
    // '|' breaks the line, '^' moves to the indent column and makes it the margin.
    run_line(".RIGHT 70");
    run_line("x|y^z");
    // "x" lands one column past the end of "abcdef" (10 + 6), and after '|' "y" starts row 5 at
    // the left margin.
    EXPECT_EQ(cells_row(4, 17, 1), "x");
    EXPECT_EQ(cells_row(5, 10, 1), "y");
    EXPECT_EQ(cells_row(5, 0, 1), "z");
    EXPECT_EQ(g_cells.left, 0);
    // An empty line is a new cell line.
    run_line("");
    EXPECT_EQ(g_cells.row, 6);
    EXPECT_EQ(g_cells.column, 0);
}

// A call to a missing node is skipped and the inner node goes on, so .DX 1 takes x from 5 to 6.
// The inner node ends at the next '*' line, since "x" under *help moves nothing, and the outer
// node resumes with .YPOS 77. res_run gives 1 for a node it ran and 0 for an unknown name.
TEST_F(Cmd, NestedScriptsGoOnWithTheOuterNode) {
    write_file("NEST.RES", crlf({"*outer", ".XPOS 5", ".(INNER)", ".YPOS 77", "*inner", ".COLOR 9",
                                 ".(missing)", ".DX 1", "*help", "x"}));
    res_load("NEST.RES");
    EXPECT_EQ(res_run("outer"), 1);
    EXPECT_EQ(g_text.x, 6);
    EXPECT_EQ(g_text.colour, 9);
    EXPECT_EQ(g_text.y, 77);
    EXPECT_EQ(res_run("nothing"), 0);
}

// Centring takes the middle of the margins, 50, less half the 27-pixel width rounded down (13),
// giving 37. Right alignment ends the word at 300, so it starts at 300 - 27 = 273. Each line moves
// y by 8, so the three centred lines end at 44 and the right-aligned one at 108, while the flowing
// paragraph leaves y on its own line, 60.
TEST_F(Cmd, AlignmentsPlaceLines) {
    write_file("ALIGN.RES",
               crlf({"*centred", ".ALIGN 2",   ".LEFT 0",   ".RIGHT 100", ".YPOS 20", ".COLOR 5",
                     "Hello",    "Hello",      "Hello",     "*flow",      ".ALIGN 0", ".LEFT 10",
                     ".XPOS 10", ".YPOS 60",   ".COLOR 6",  "Ab.",        "c",        "*right",
                     ".ALIGN 1", ".RIGHT 300", ".YPOS 100", ".COLOR 7",   "Hello"}));
    res_load("ALIGN.RES");
    res_run("centred");
    // "Hello" is 27 pixels wide: from 50 - 13 on three lines of height 7 + gap 1.
    for (int y : {20, 28, 36}) {
        EXPECT_EQ(ink_starts(y).front(), 37) << y;
        EXPECT_EQ(pixel(37, y), 5);
    }
    EXPECT_EQ(g_text.y, 44);
    res_run("flow");
    // One paragraph: "Ab." then two spaces, then "c" on the same line.
    EXPECT_EQ(pixel(10, 60), 6);
    EXPECT_EQ(pixel(38, 60), 6);
    EXPECT_EQ(g_text.y, 60);
    res_run("right");
    EXPECT_EQ(ink_starts(100).front(), 273);
    EXPECT_EQ(g_text.y, 108);
}

// A queued key ends the first wait at once. With no key queued, the two-second wait runs on the
// clock, checked at 1900 ms to allow slack below 2000.
TEST_F(Cmd, WaitKeyEndsOnAKeyOrAfterItsSeconds) {
    keyboard_push('k', 0x25);
    run_line(".WKEY 5");
    EXPECT_EQ(keyboard_count(), 0);  // the key was read and dropped
    const uint64_t before = clock_ms();
    run_line(".WKEY 2");
    EXPECT_GE(clock_ms() - before, 1900u);
}

}  // namespace
