// The font and res tools, run as the author runs them.
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "text/font.h"
#include "text_support.h"

using namespace text_test;

namespace {

struct ToolRun {
    int code;
    std::string out;
};

ToolRun run(const std::string& command) {
    ToolRun r{-1, {}};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return r;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p) != nullptr)
        r.out += buffer;
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string tool(const char* name) {
    const std::string path = std::string(SHOWROOM_BINARY_DIR) + "/" + name;
    return std::filesystem::exists(path) ? path : std::string();
}

TEST(FontTool, ConvertsInstalledBitmapFonts) {
    const std::string font = tool("font");
    if (font.empty()) GTEST_SKIP() << "font tool not built";
    const char* sources[] = {
        "/usr/share/fonts/X11/misc/6x13.pcf.gz", "/usr/share/fonts/X11/75dpi/helvR10.pcf.gz",
        "/usr/share/fonts/X11/100dpi/timR12.pcf.gz", "/usr/share/fonts/X11/misc/9x15B.pcf.gz"};
    int converted = 0;
    for (const char* source : sources) {
        if (!std::filesystem::exists(source)) continue;
        const ToolRun r = run(font + " from-bitmap " + source + " CONV.SET --char-gap 1 --space 5");
        ASSERT_EQ(r.code, 0) << source << ": " << r.out;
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
            EXPECT_GT(f->widths[ch - f->first], 0) << source;
        }
        const ToolRun info = run(font + " info CONV.SET");
        EXPECT_EQ(info.code, 0);
        EXPECT_NE(info.out.find("codes 32-"), std::string::npos) << info.out;
        FNT_KILL(f);
        ++converted;
    }
    if (converted == 0) GTEST_SKIP() << "no bitmap fonts installed";
    EXPECT_EQ(run(font + " from-bitmap /nonexistent.pcf X.SET").code, 1);
}

// Nodes d0 ... dN, each running the next one nested: N nested runs.
std::string nested_chain(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        lines.push_back("*d" + std::to_string(i));
        lines.push_back(".(d" + std::to_string(i + 1) + ")");
    }
    lines.push_back("*d" + std::to_string(n));
    lines.push_back("end");
    return crlf(lines);
}

TEST(ResTool, CheckReportsWithLineNumbers) {
    const std::string res = tool("res");
    if (res.empty()) GTEST_SKIP() << "res tool not built";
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
        {"long name", crlf({"*" + std::string(49, 'n')}), 1, "error: node name of 49"},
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
    for (const Case& c : cases) {
        write_file("CHECK.RES", c.text);
        const ToolRun r = run(res + " check CHECK.RES");
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.out;
        EXPECT_NE(r.out.find(c.report), std::string::npos) << c.what << ": " << r.out;
    }
    std::string many;
    for (int i = 0; i <= 420; ++i)
        many += "*n" + std::to_string(i) + "\r\n";
    write_file("CHECK.RES", many);
    const ToolRun r = run(res + " check CHECK.RES");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("421 nodes (at most 420)"), std::string::npos) << r.out;
    // A folder is no resource file.
    std::filesystem::create_directory("CHECK.DIR");
    const ToolRun folder = run(res + " check CHECK.DIR");
    EXPECT_EQ(folder.code, 1);
    EXPECT_EQ(folder.out, "res: CHECK.DIR: cannot read: Is a directory\n");
}

TEST(ResTool, ShowAndList) {
    const std::string res = tool("res");
    if (res.empty()) GTEST_SKIP() << "res tool not built";
    write_file("SHOW.RES", crlf({"*zeta", "z1", "*Alpha", "a1", "", "a3"}));
    const ToolRun show = run(res + " show SHOW.RES alpha");
    EXPECT_EQ(show.code, 0);
    EXPECT_EQ(show.out, "a1\n\na3\n");
    const ToolRun list = run(res + " list SHOW.RES");
    EXPECT_EQ(list.out, "Alpha\t3 lines\nzeta\t1 lines\n");
    EXPECT_EQ(run(res + " show SHOW.RES nope").code, 1);
}

TEST(ResTool, RenderDrawsTheNodeAsTheProgramDoes) {
    const std::string res = tool("res");
    if (res.empty()) GTEST_SKIP() << "res tool not built";
    std::filesystem::create_directories("render_fonts");
    for (const char* name : {"TINY7.SET", "SMALL9.SET", "SYSSET.SET"})
        write_file(std::string("render_fonts/") + name, make_font(FontSpec{}));
    write_file("RENDER.RES", crlf({"*page", ".RESET", ".COLOR 15", ".XPOS 20", ".YPOS 30", "Hi"}));
    for (const char* display : {"4", "3"}) {
        std::filesystem::remove("render.png");
        const ToolRun r = run(res + " render RENDER.RES page render.png --display " + display +
                              " --fonts render_fonts");
        ASSERT_EQ(r.code, 0) << r.out;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, "render.png"));
        image.format = PNG_FORMAT_GRAY;
        std::vector<uint8_t> gray(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, gray.data(), 0, nullptr));
        EXPECT_EQ(image.width, display[0] == '4' ? 320u : 640u);
        auto at = [&](int x, int y) { return gray[static_cast<size_t>(y) * image.width + x]; };
        EXPECT_GT(at(20, 30), 100) << display;  // the H in colour 15 from the pen
        EXPECT_GT(at(23, 37), 100) << display;
        EXPECT_LT(at(19, 30), 50) << display;
        EXPECT_LT(at(20, 29), 50) << display;
    }
    EXPECT_EQ(run(res + " render RENDER.RES nope x.png --fonts render_fonts").code, 1);
}

}  // namespace
