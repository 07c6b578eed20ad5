// The font and res tools, run as the author runs them.
#include <filesystem>
#include <string>
#include <vector>

#include "support/png_image.h"
#include "support/run_program.h"
#include "text/font.h"
#include "text_support.h"

using namespace text_test;

namespace {

using test_support::RunResult;

// Runs a built tool with the arguments in the working folder.
RunResult run(const std::string& tool, const std::string& args) {
    // Every tool test goes through this, so the files the tests write, such as CONV.SET or
    // CHECK.RES, are named without a folder; the result holds the exit code, standard output in
    // out, and all() with both streams, which the message checks search.
    return test_support::run_built(tool, args);
}

// Each listed font that exists is converted with a gap of 1 and a space of 5 and then loaded by
// the program's own loader. The header must carry those options, and the glyph bytes must fit
// kMaxGlyphBytes and the cell width its row bytes. Missing fonts are passed over, and with none
// installed the whole test is skipped.
TEST(FontTool, ConvertsInstalledBitmapFonts) {
    const char* sources[] = {
        "/usr/share/fonts/X11/misc/6x13.pcf.gz", "/usr/share/fonts/X11/75dpi/helvR10.pcf.gz",
        "/usr/share/fonts/X11/100dpi/timR12.pcf.gz", "/usr/share/fonts/X11/misc/9x15B.pcf.gz"};
    int converted = 0;
    for (const char* source : sources) {
        if (!std::filesystem::exists(source)) continue;
        const RunResult r =
            run("font", std::string("from-bitmap ") + source + " CONV.SET --char-gap 1 --space 5");
        ASSERT_EQ(r.code, 0) << source << ": " << r.all();
        font_table_clear();
        FNT* f = FNT_LOAD("CONV.SET");
        EXPECT_EQ(f->first, 32);
        EXPECT_EQ(f->char_gap, 1);
        EXPECT_EQ(f->space_width, 5);
        EXPECT_LE(f->bytes_per_row * f->height, kMaxGlyphBytes);
        EXPECT_LE(f->cell_width, 8 * f->bytes_per_row);
        // 'A' and the glyph the character map gives e-acute (82h) have ink.
        for (uint8_t ch : {uint8_t('A'), map_char(0x82)}) {
            const uint8_t* g = font_glyph(f, ch);
            ASSERT_NE(g, nullptr) << source;
            int ink = 0;
            for (int i = 0; i < f->bytes_per_row * f->height; ++i)
                ink += g[i] != 0;
            EXPECT_GT(ink, 0) << source << " code " << int(ch);
            // Widths are indexed from the font's first code, so 'A' (65) with first 32 reads entry
            // 33.
            EXPECT_GT(f->widths[ch - f->first], 0) << source;
        }
        const RunResult info = run("font", "info CONV.SET");
        EXPECT_EQ(info.code, 0);
        // The info report must name a code range starting at 32, the same first code the loaded
        // header showed.
        EXPECT_NE(info.out.find("codes 32-"), std::string::npos) << info.out;
        // The loaded font is released before the next source is converted under the same CONV.SET
        // name.
        FNT_KILL(f);
        ++converted;
    }
    // GTEST_SKIP returns at once, so the check on a missing source below runs only after at least
    // one font converted.
    if (converted == 0) GTEST_SKIP() << "no bitmap fonts installed";
    EXPECT_EQ(run("font", "from-bitmap /nonexistent.pcf X.SET").code, 1);
}

// Nodes d0 ... dN, each running the next one nested: N nested runs.
std::string nested_chain(int n) {
    std::vector<std::string> lines;
    // With n = 2 the lines are *d0, .(d1), *d1, .(d2), *d2, end: n + 1 nodes, and a run of d0
    // nests 2 deep.
    for (int i = 0; i < n; ++i) {
        lines.push_back(std::string("*d").append(std::to_string(i)));
        lines.push_back(std::string(".(d").append(std::to_string(i + 1)).append(")"));
    }
    lines.push_back(std::string("*d").append(std::to_string(n)));
    lines.push_back("end");
    return crlf(lines);
}

// Each case is written to CHECK.RES and checked. It must end with its exit code, and the report
// must contain its text anywhere in the combined output, so a case may name only the start of a
// message.
TEST(ResTool, CheckReportsWithLineNumbers) {
    struct Case {
        const char* what;
        std::string text;
        int code;
        const char* report;
    } cases[] = {
        {"good", crlf({"*a", ".RESET", "Hi.", ".(b)", "*b", ".color 3"}), 0, "2 nodes, 0 errors"},
        {"lf", "*a\nx\n", 1, "CHECK.RES:1: error: line does not end with CR LF"},
        {"unknown", crlf({"*a", ".COLOUR 4"}), 1, "CHECK.RES:2: error: unknown command \"COLOUR\""},
        {"missing", crlf({"*a", ".(zz)"}), 1,
         "CHECK.RES:2: error: nested script \"zz\" names no node"},
        {"cycle", crlf({"*a", ".(b)", "*b", ".(A)"}), 1, "error: nested scripts run themselves"},
        {"duplicate", crlf({"*Menu", "x", "*menu"}), 1, "CHECK.RES:3: error: duplicate node name"},
        {"long line", crlf({"*a", std::string(512, 'x')}), 1, "CHECK.RES:2: error: line of 512"},
        {"long name", crlf({std::string("*").append(49, 'n')}), 1, "error: node name of 49"},
        {"last line", crlf({"*a"}) + "x", 1, "CHECK.RES:2: error: last line lacks CR LF"},
        // The program's own limits: what the loader and processor refuse.
        {"16 nested", nested_chain(16), 0, "17 nodes, 0 errors"},
        {"17 nested", nested_chain(17), 1,
         "CHECK.RES:1: error: nested scripts 17 deep (at most 16): d0 -> d1 -> "},
        {"alignment then text", crlf({"*a", ".ALIGN 7", "Hi."}), 1,
         "CHECK.RES:3: error: text line after alignment 7 (line 2) ends the program"},
        {"alignment wrapping to 2", crlf({"*a", ".ALIGN 65538", "Hi."}), 0, "0 errors, 0 warn"},
        {"alignment without text", crlf({"*a", ".ALIGN -1", ".ALIGN 2", "Hi."}), 0,
         "CHECK.RES:2: warning: alignment -1"},
        {"over 64K", crlf({"*a"}) + std::string(65532, 'x') + "\r\n", 1,
         "CHECK.RES: error: 65538 bytes (a resource file holds at most 65535)"},
    };
    // In the over-64K case "*a" with CR LF is 4 bytes, then 65532 x and 2 more, 65538 in all, 3
    // past the 65535 the report names. The 16 nested chain has 17 nodes, d0 to d16, and passes,
    // while 17 nested is one deeper and fails.
    for (const Case& c : cases) {
        write_file("CHECK.RES", c.text);
        const RunResult r = run("res", "check CHECK.RES");
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.all();
        EXPECT_NE(r.all().find(c.report), std::string::npos) << c.what << ": " << r.all();
    }
    // i runs from 0 to 420 inclusive, giving 421 nodes, one past the limit the report names.
    std::string many;
    for (int i = 0; i <= 420; ++i)
        many += "*n" + std::to_string(i) + "\r\n";
    write_file("CHECK.RES", many);
    const RunResult r = run("res", "check CHECK.RES");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.all().find("421 nodes (at most 420)"), std::string::npos) << r.all();
    // A folder is no resource file.
    std::filesystem::create_directory("CHECK.DIR");
    const RunResult folder = run("res", "check CHECK.DIR");
    EXPECT_EQ(folder.code, 1);
    // The whole output is compared, so a refused folder prints this one line and nothing else.
    EXPECT_EQ(folder.all(), "res: CHECK.DIR: cannot read: Is a directory\n");
}

TEST(ResTool, ShowAndList) {
    // Alpha holds three lines, a1, an empty line and a3, and zeta holds one.
    write_file("SHOW.RES", crlf({"*zeta", "z1", "*Alpha", "a1", "", "a3"}));
    // The node is asked for as "alpha" though it is written "Alpha", so show finds names
    // regardless of case, and its output keeps the empty line.
    const RunResult show = run("res", "show SHOW.RES alpha");
    EXPECT_EQ(show.code, 0);
    EXPECT_EQ(show.out, "a1\n\na3\n");
    const RunResult list = run("res", "list SHOW.RES");
    EXPECT_EQ(list.out, "Alpha\t3 lines\nzeta\t1 lines\n");
    // A node name that matches nothing ends with 1.
    EXPECT_EQ(run("res", "show SHOW.RES nope").code, 1);
}

TEST(ResTool, RenderDrawsTheNodeAsTheProgramDoes) {
    std::filesystem::create_directories("render_fonts");
    // The three font names all get the same synthetic font, so every glyph is a solid block from
    // the pen.
    for (const char* name : {"TINY7.SET", "SMALL9.SET", "SYSSET.SET"})
        write_file(std::string("render_fonts/") + name, make_font(FontShape{}));
    write_file("RENDER.RES", crlf({"*page", ".RESET", ".COLOR 15", ".XPOS 20", ".YPOS 30", "Hi"}));
    // Display 4 renders 320 pixels wide and display 3 renders 640, and both are checked at the
    // same coordinates.
    for (const char* display : {"4", "3"}) {
        // The old image is removed first, so an image left by the previous display cannot pass
        // this one.
        std::filesystem::remove("render.png");
        const RunResult r = run("res", std::string("render RENDER.RES page render.png --display ") +
                                           display + " --fonts render_fonts");
        ASSERT_EQ(r.code, 0) << r.all();
        const test_support::RgbImage image = test_support::read_png("render.png");
        ASSERT_FALSE(image.empty());
        EXPECT_EQ(image.width, display[0] == '4' ? 320 : 640);
        // Colour 15 of either display is white, the background black.
        auto at = [&](int x, int y) { return image.at(x, y) & 0xFF; };
        // In the test font, H (72) is 4 + 72 % 3 = 4 wide and 8 tall, so from the pen at 20, 30 it
        // covers x 20 to 23 and y 30 to 37. (23, 37) is its last pixel, and (19, 30) and (20, 29)
        // lie just outside it.
        EXPECT_GT(at(20, 30), 100) << display;  // the H in colour 15 from the pen
        EXPECT_GT(at(23, 37), 100) << display;
        EXPECT_LT(at(19, 30), 50) << display;
        EXPECT_LT(at(20, 29), 50) << display;
    }
    // An unknown node ends with 1 even with fonts given.
    EXPECT_EQ(run("res", "render RENDER.RES nope x.png --fonts render_fonts").code, 1);
}

}  // namespace
