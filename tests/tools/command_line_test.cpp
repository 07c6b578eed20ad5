// The authoring tools and the launcher handed wrong arguments and files
// that are not files: each refusal names the file or the argument and the
// reason, usage errors end with 2 and everything else with 1, nothing waits
// and nothing is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// One finished run of a tool: its exit code and everything it printed.
struct Result {
    int code;
    std::string said;  // standard output and error together
};

// Runs a tool from the build in `dir`; a run that waits is killed (137).
Result run(const fs::path& dir, const std::string& command) {
    // The command is started from the build folder with dir as the working folder, so names such
    // as FOLDER, PIPE and DATA resolve to the fixture's files. The 20-second KILL turns a hang
    // into a failed case instead of a stuck test.
    const test_support::RunResult r = test_support::run_command(
        std::string("timeout -s KILL 20 ").append(SHOWROOM_BINARY_DIR "/").append(command), dir);
    return {r.code, r.all()};
}

// A set of names, so comparing two listings ignores the order in which the folder is read.
std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Each test gets a fresh folder holding a subfolder, a named pipe, a plain data file, a font file
// the loader refuses and an oversized resource file.
class ToolRefusals : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / "showroom_tool_refusals";
        // Anything left by an earlier run is removed first, so the before-listing holds only what
        // SetUp makes.
        fs::remove_all(dir);
        fs::create_directories(dir / "FOLDER");
        // PIPE has no writer, so a tool that opened it for reading would block there. The timeout
        // in run is what ends such a run.
        ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0644), 0);
        std::ofstream(dir / "DATA", std::ios::binary) << "some bytes to code";
        // The literal is split because "\x05bad" would read b, a and d as more hex digits of one
        // escape; split, it is the byte 05 followed by "bad".
        std::ofstream(dir / "BAD.SET", std::ios::binary) << "\x05"
                                                            "bad";
        // 4 + 70000 + 2 = 70006 bytes, past the 64K the program's loader accepts, which the
        // BIG.RES cases rely on.
        std::ofstream(dir / "BIG.RES", std::ios::binary) << "*a\r\n"
                                                         << std::string(70000, 'x') << "\r\n";
    }
    // Removing the folder also removes the pipe and anything a failing case left.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Each command must end with its code and print its text somewhere in the combined output. It must
// also leave the folder listing exactly as SetUp made it, since every case is compared with the
// same snapshot.
TEST_F(ToolRefusals, SayWhatAndWhereWithTheRightCode) {
    struct Case {
        std::string command;
        int code;
        std::string says;
    };
    const Case cases[] = {
        // Usage: the subcommand, its arguments, its options.
        {"clip", 2, "clip: no subcommand given\nusage:"},
        {"clip draw DATA", 2, "clip: unknown subcommand 'draw'\n"},
        {"clip info", 2, "clip: info takes 1 argument, 0 given\n"},
        {"clip rle-encode DATA OUT --fast", 2, "clip: unknown option --fast for rle-encode\n"},
        {"glib", 2, "glib: no subcommand given\n"},
        {"glib extract LIB", 2, "glib: extract takes 2 to 3 arguments, 1 given\n"},
        {"tables dump", 2, "tables: dump takes 1 argument, 0 given\n"},
        {"res show FILE", 2, "res: show takes 2 arguments, 1 given\n"},
        {"font info", 2, "font: info takes 1 argument, 0 given\n"},
        // Numbers, parsed whole and within their range.
        {"clip rle-decode DATA OUT --count 99999999999", 2,
         "clip: --count takes a whole number from 0 to 1073741824 (not '99999999999')\n"},
        {"clip rle-decode DATA OUT --count abc", 2, "(not 'abc')"},
        {"clip rle-decode DATA OUT --count 1e9", 2, "(not '1e9')"},
        {"clip rle-decode DATA OUT --count -1", 2, "(not '-1')"},
        {"clip rle-decode DATA OUT", 2, "clip: rle-decode needs --count N"},
        {"clip lzw-encode DATA OUT --bits 13", 2,
         "clip: --bits takes a whole number from 9 to 12 (not '13')\n"},
        {"tables profile . 7x", 2,
         "tables: the vehicle number N takes a whole number from 0 to 32767 (not '7x')\n"},
        {"font from-bitmap DATA OUT --space 300", 2,
         "font: --space takes a whole number from 0 to 255 (not '300')\n"},
        {"res render FILE NAME OUT --display 5", 2, "res: --display takes 4 or 3 (not '5')\n"},
        {"velocimo --vehicle 0x10", 2,
         "velocimo: --vehicle takes a whole number from 0 to 32767 (not '0x10')\n"},
        {"velocimo --runs 40000", 2, "(not '40000')"},
        // A folder or a pipe where a file belongs: refused at once.
        {"clip info FOLDER", 1, "clip: FOLDER: cannot read: Is a directory\n"},
        {"clip info PIPE", 1, "clip: PIPE: cannot read: Not a regular file"},
        {"clip to-png FOLDER OUT.png", 1, "clip: FOLDER: cannot read: Is a directory\n"},
        {"clip rle-encode FOLDER OUT", 1, "clip: FOLDER: cannot read: Is a directory\n"},
        {"clip rle-decode PIPE OUT --count 5", 1, "clip: PIPE: cannot read: Not a regular file"},
        {"clip lzw-encode FOLDER OUT", 1, "clip: FOLDER: cannot read: Is a directory\n"},
        {"clip lzw-decode PIPE OUT", 1, "clip: PIPE: cannot read: Not a regular file"},
        {"clip from-png FOLDER OUT --colours 16", 1, "clip: FOLDER: cannot read: Is a directory\n"},
        {"clip rle-encode DATA FOLDER", 1, "clip: FOLDER: cannot write: Is a directory\n"},
        {"clip rle-encode DATA PIPE", 1, "clip: PIPE: cannot write: a pipe with no reader\n"},
        {"glib create OUT.GLB FOLDER", 1, "glib: FOLDER: cannot read: Is a directory\n"},
        {"glib create OUT.GLB PIPE", 1, "glib: PIPE: cannot read: Not a regular file"},
        {"glib create --append-to FOLDER OUT.GLB DATA", 1,
         "glib: FOLDER: cannot read: Is a directory\n"},
        {"glib list FOLDER", 1, "glib: FOLDER: refused (Cannot read file)\n"},
        {"glib check PIPE", 1, "glib: PIPE: refused (Cannot read file)\n"},
        {"tables dump FOLDER", 1, "tables: FOLDER: cannot read: Is a directory\n"},
        {"tables check PIPE", 1, "tables: PIPE: cannot read: Not a regular file"},
        {"tables index FOLDER CODE OUT.NTX", 1, "tables: FOLDER: cannot read: Is a directory\n"},
        {"tables build FOLDER DATA OUT.DBF", 1, "tables: FOLDER: cannot read: Is a directory\n"},
        {"tables vehicles NOWHERE", 1, "tables: NOWHERE: cannot change into it"},
        {"res list PIPE", 1, "res: PIPE: cannot read: Not a regular file"},
        {"res show FOLDER NAME", 1, "res: FOLDER: cannot read: Is a directory\n"},
        {"font info FOLDER", 1, "font: FOLDER: cannot read: Is a directory\n"},
        {"font from-bitmap PIPE OUT.SET", 1, "font: PIPE: cannot read: Not a regular file"},
        {"font from-bitmap DATA OUT.SET", 1, "font: DATA: not a bitmap font FreeType reads\n"},
        // What the program's own loaders refuse: their message, then the file.
        {"font info BAD.SET", 1, "Error in FNT_LOAD\n"},
        {"font info BAD.SET", 1, "font: BAD.SET: refused by the program's loader\n"},
        {"res list BIG.RES", 1, "mem file too big (64K max)\n"},
        {"res list BIG.RES", 1, "res: BIG.RES: refused by the program's loader\n"},
    };
    // Taken once after SetUp, so a file any case creates fails that case and also every later one.
    const std::set<std::string> before = listing(dir);
    for (const Case& c : cases) {
        // rfind(prefix, 0) == 0 tests whether the command starts with "font". Those cases are
        // skipped when that tool was not built.
        if (c.command.rfind("font", 0) == 0 && !fs::exists(SHOWROOM_BINARY_DIR "/font")) continue;
        const Result r = run(dir, c.command);
        EXPECT_EQ(r.code, c.code) << c.command << ": " << r.said;
        EXPECT_NE(r.said.find(c.says), std::string::npos) << c.command << ": " << r.said;
        EXPECT_TRUE(listing(dir) == before) << c.command << " left a file behind";
    }
}

TEST_F(ToolRefusals, HelpIsUsageOnStandardOutput) {
    for (const char* tool : {"clip", "glib", "tables", "res", "font"}) {
        // A tool missing from the build is passed over rather than failed.
        if (!fs::exists(std::string(SHOWROOM_BINARY_DIR "/") + tool)) continue;
        // The shell drops standard error here, so said holds standard output alone and must still
        // contain the usage.
        const Result r = run(dir, std::string(tool) + " --help 2>/dev/null");
        EXPECT_EQ(r.code, 0) << tool;
        EXPECT_NE(r.said.find("usage:"), std::string::npos) << tool << ": " << r.said;
    }
}

}  // namespace
