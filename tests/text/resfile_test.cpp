// Mem files and the resource file: line splitting, the node index, finding
// nodes without regard to case, reading their lines, and the failure exits.
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "library/memfile.h"
#include "text/resfile.h"
#include "text_support.h"

using namespace text_test;

namespace {

// Every line of a node, as res_next_line gives them.
std::vector<std::string> node_lines(const char* name) {
    std::vector<std::string> lines;
    // A missing node gives a one-line sentinel, so the callers can compare the result as a single
    // vector.
    if (!res_find(name)) return {"<not found>"};
    char buffer[kResLineSize];
    // Lines are read until res_next_line returns 0 at the end of the node.
    while (res_next_line(buffer, kResLineSize))
        lines.emplace_back(buffer);
    return lines;
}

TEST(MemFile, SplitsLinesAndMarksTheRecord) {
    // The text is a b CR LF CR LF c d CR LF e f Ctrl-Z, 13 bytes in all. Its lines start at
    // offsets 0, 4 and 6, and "ef" starts at offset 10.
    write_file("MEM1.TXT", std::string("ab\r\n\r\ncd\r\nef\x1A"));
    MemFile* mf = memf_init("MEM1.TXT");
    ASSERT_NE(mf, nullptr);
    // These two mark bytes tag a record made by memf_init; the second memf_free below shows that a
    // record without them is left alone.
    EXPECT_EQ(mf->mark[0], 0xB0);
    EXPECT_EQ(mf->mark[1], 0x0B);
    EXPECT_EQ(mf->byte_count, 13);
    EXPECT_EQ(mf->line_count, 3);  // one per CR: text after the last CR forms no entry
    EXPECT_EQ(mf->lines[0], 0);
    EXPECT_EQ(mf->lines[1], 4);  // an empty line reads at its own CR
    EXPECT_EQ(mf->lines[2], 6);
    // The entry after the last line is 0.
    EXPECT_EQ(mf->lines[3], 0);
    // Each CR has become NUL, so every entry reads as a C string that stops at its line end.
    EXPECT_STREQ(mf->text + mf->lines[0], "ab");
    EXPECT_STREQ(mf->text + mf->lines[1], "");
    EXPECT_STREQ(mf->text + mf->lines[2], "cd");
    EXPECT_STREQ(mf->text + 10, "ef");  // Ctrl-Z became NUL
    // The text buffer holds a NUL one byte past the last of the 13 bytes.
    EXPECT_EQ(mf->text[13], '\0');
    EXPECT_EQ(memf_free(mf), 0);

    MemFile fake;  // without the valid mark it is left alone
    // memf_free still returns 0 here, and mark[0] stays at 0xDE.
    EXPECT_EQ(memf_free(&fake), 0);
    EXPECT_EQ(fake.mark[0], 0xDE);
}

struct MemFailure {
    const char* what;
    const char* file;
    size_t size;  // 0: no file
    const char* output;
};

void PrintTo(const MemFailure& c, std::ostream* os) {
    *os << c.what;
}

class MemFileFailure : public testing::TestWithParam<MemFailure> {};

TEST_P(MemFileFailure, BailsOut) {
    const MemFailure& c = GetParam();
    // A size of 0 writes no file; any other size writes that many 'x' bytes.
    if (c.size != 0) write_file(c.file, std::string(c.size, 'x'));
    // The child's standard output is redirected onto standard error so that the matcher sees the
    // messages, and the run must end with exit code 1.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            memf_init(c.file);
        },
        testing::ExitedWithCode(1), c.output);
}

// 65536 bytes is one byte too many; the parentheses are escaped because the expected output is a
// regular expression.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemFileFailure,
    testing::Values(MemFailure{"Missing", "NOFILE.RES", 0,
                               "^Error.  Unable to read file on disk \nBailing out on error in "
                               "memf_init!\n"},
                    MemFailure{"TooBig", "BIG.RES", 65536,
                               "^mem file too big \\(64K max\\)\nBailing out on error in "
                               "memf_init!\n"}),
    [](const testing::TestParamInfo<MemFailure>& info) { return std::string(info.param.what); });

TEST(MemFile, LargestTextLoads) {
    // 65535 bytes, one under the TooBig case, loads. With no CR in the text, no line entries are
    // made.
    write_file("MAX.RES", std::string(65535, 'y'));
    MemFile* mf = memf_init("MAX.RES");
    EXPECT_EQ(mf->byte_count, 65535);
    EXPECT_EQ(mf->line_count, 0);
    memf_free(mf);
}

struct Layout {
    const char* what;
    std::string file;
    const char* node;
    std::vector<std::string> lines;
};

void PrintTo(const Layout& c, std::ostream* os) {
    *os << c.what;
}

class ResLayouts : public testing::TestWithParam<Layout> {};

// Each case writes a file, loads it, reads one node and frees it, so the cases do not share an
// index.
TEST_P(ResLayouts, ReadNodes) {
    write_file("LAYOUT.RES", GetParam().file);
    res_load("LAYOUT.RES");
    EXPECT_EQ(node_lines(GetParam().node), GetParam().lines);
    res_free();
}

// Node names match without regard to case: "mainui" finds "*MainUI" and "A" finds "*a".
INSTANTIATE_TEST_SUITE_P(
    Cases, ResLayouts,
    testing::Values(
        Layout{"CaseInsensitive",
               crlf({"*MainUI", ".XPOS 3", "Hello"}),
               "mainui",
               {".XPOS 3", "Hello"}},
        Layout{"TextBeforeTheFirstNode", crlf({"preface", "*a", "one"}), "A", {"one"}},
        Layout{"EmptyLinesStayInTheNode",
               crlf({"*a", "one", "", "two", "*b", "x"}),
               "a",
               {"one", "", "two"}},
        // The first line after a node line belongs to it whatever it holds;
        // the node then runs on to the next line that begins with '*'.
        Layout{"NodeLineFollowedByNodeLine", crlf({"*a", "*b", "x", "*c"}), "a", {"*b", "x"}},
        Layout{"NodeLineFollowedByLastNodeLine", crlf({"*a", "*b"}), "a", {"*b"}},
        Layout{"NodeLineAtTheEnd", crlf({"*a", "one", "*b"}), "b", {""}},
        Layout{"StarLineStartsANewNode", crlf({"*a", "one", "*stray", "two"}), "a", {"one"}},
        Layout{"LastLineWithoutLineEnd", crlf({"*a", "one"}) + "two", "a", {"one", "tw"}},
        Layout{"LineFeedsOnly",
               "*a\none\ntwo\n*b\nthree\n",
               "a",
               {"ne", "wo", "b", "hree"}},  // every line loses its first character
        Layout{"MissingNode", crlf({"*a", "one"}), "b", {"<not found>"}},
        Layout{"EmptyFile", "", "a", {"<not found>"}}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.what); });

TEST(ResFile, ManyNodesSortedAndFound) {
    std::vector<std::string> lines;
    // The nodes are written in descending order, so finding them depends on the index, not on the
    // order in the file. Exactly MAXNODES nodes are written, which shows the limit itself can be
    // reached.
    for (int i = MAXNODES - 1; i >= 0; --i) {
        lines.push_back("*Node" + std::to_string(i));
        lines.push_back("line " + std::to_string(i));
    }
    write_file("MANY.RES", crlf(lines));
    res_load("MANY.RES");
    EXPECT_EQ(g_res_node_count, MAXNODES);
    for (int i : {0, 1, 57, 209, 418, 419}) {
        const std::string name = "NODE" + std::to_string(i);
        EXPECT_EQ(node_lines(name.c_str()), std::vector<std::string>{"line " + std::to_string(i)});
    }
    // Neighbouring index entries must be in nondecreasing res_compare order.
    for (int i = 1; i < g_res_node_count; ++i)
        EXPECT_LE(res_compare(g_res->text + g_res_nodes[i - 1], g_res->text + g_res_nodes[i]), 0);
    res_free();
    // After res_free no node can be found.
    EXPECT_EQ(res_find("Node1"), 0);
}

TEST(ResFile, TooManyNodesEndsTheProgram) {
    std::string text;
    // The loop writes MAXNODES + 1 node lines, one over the limit. One key is queued for the error
    // screen's wait before the program exits with code 1.
    for (int i = 0; i <= MAXNODES; ++i)
        text += "*n" + std::to_string(i) + "\r\n";
    write_file("TOOMANY.RES", text);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            keyboard_push(13, 0x1C);
            res_load("TOOMANY.RES");
        },
        testing::ExitedWithCode(1),
        "Too many nodes!  Change MAXNODES in resfile.h.\nRun res_cnt.exe to find out how many you "
        "have.\n");
}

TEST(ResFile, LongLinesAreCutWithoutLosingTheNext) {
    const std::string long_line(700, 'L');
    write_file("LONG.RES", crlf({"*a", long_line, "next"}));
    res_load("LONG.RES");
    const std::vector<std::string> lines = node_lines("a");
    ASSERT_EQ(lines.size(), 2u);
    // The line is cut to kResLineSize - 1 characters, which leaves room for the NUL. The rest of
    // it is skipped, so the next call still returns "next".
    EXPECT_EQ(lines[0], std::string(kResLineSize - 1, 'L'));
    EXPECT_EQ(lines[1], "next");
    res_free();
}

TEST(ResFile, LongNamesCompareOnTheirFirstHundredCharacters) {
    const std::string name(150, 'n');
    write_file("NAMES.RES", crlf({"*" + name + "A", "first"}));
    res_load("NAMES.RES");
    // The node line and the key agree on 100 characters ('*' included).
    EXPECT_EQ(node_lines((std::string(99, 'n') + "XYZ").c_str()),
              std::vector<std::string>{"first"});
    // A 98-character key stops where the node's name still runs on, inside the compared span, so
    // the lookup fails.
    EXPECT_EQ(node_lines(std::string(98, 'n').c_str()), std::vector<std::string>{"<not found>"});
    res_free();
}

TEST(ResFile, CursorCanBeSavedAndRestored) {
    write_file("CURSOR.RES", crlf({"*a", "1", "2", "*b", "x"}));
    res_load("CURSOR.RES");
    char buffer[kResLineSize];
    ASSERT_TRUE(res_find("a"));
    ASSERT_TRUE(res_next_line(buffer, kResLineSize));
    // The cursor is saved after "1". Reading node b moves it, and node b's end returns 0.
    const uint32_t saved = res_get_cursor();
    EXPECT_EQ(node_lines("b"), std::vector<std::string>{"x"});
    EXPECT_EQ(res_next_line(buffer, kResLineSize), 0);
    // Restoring the cursor resumes node a at "2", and node a then ends.
    res_set_cursor(saved);
    ASSERT_TRUE(res_next_line(buffer, kResLineSize));
    EXPECT_STREQ(buffer, "2");
    EXPECT_EQ(res_next_line(buffer, kResLineSize), 0);
    res_free();
}

}  // namespace
