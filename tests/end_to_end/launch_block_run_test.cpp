// Whole runs of the built program with a launch memory image: the answers
// written back, refused addresses, and a drive set up for the parent.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/content.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

int word(const std::vector<uint8_t>& m, std::size_t at) {
    return static_cast<int16_t>(m[at] | (m[at + 1] << 8));
}

class LaunchBlockRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The run starts up for real: it needs the library and the tables.
        ASSERT_TRUE(link_content(dir.path));
        image.assign(0x12400, 0xA5);
        const uint8_t block[13] = {7, 0, 0x55, 0x55, 0, 0, 1, 0, 'A', 'B', 'C', 'D', 'E'};
        std::copy(std::begin(block), std::end(block), image.begin() + 0x12340);
        write_file(dir / "memory.bin", image);
    }
    RunResult run(const std::string& args) { return run_built("showroom", args, dir.path); }
    ScratchDir dir{ScratchDir::kKeepWorkingDir};
    Bytes image;
};

TEST_F(LaunchBlockRun, WritesTheAnswersBackIntoTheBlock) {
    const RunResult r = run("--headless --launch-memory memory.bin -m0x12340000 -n25");
    EXPECT_EQ(r.code, 0) << r.err;
    const Bytes after = read_file(dir / "memory.bin");
    ASSERT_EQ(after.size(), image.size());
    EXPECT_EQ(word(after, 0x12340), 7);  // vehicle number as it came in
    EXPECT_EQ(word(after, 0x12342), 0);  // no drive requested
    EXPECT_EQ(word(after, 0x12344), 0);  // launch mode is the parent's
    EXPECT_EQ(word(after, 0x12346), 3);  // menu position
    EXPECT_EQ(after[0x12348], 0);        // empty drive string
    // Nothing else in the image changed.
    Bytes expected = image;
    expected[0x12342] = 0;
    expected[0x12343] = 0;
    expected[0x12346] = 3;
    expected[0x12348] = 0;
    EXPECT_TRUE(after == expected);
}

TEST_F(LaunchBlockRun, RefusesAnAddressWithoutAnImageOrOutsideIt) {
    struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--headless -m0x12340000 -n25", "launch memory"},
        {"--headless --launch-memory memory.bin -m0x12400000 -n25", "outside"},
        // the last 13 bytes would run past the end by one
        {"--headless --launch-memory memory.bin -m0x123F0004 -n25", "outside"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(read_file(dir / "memory.bin") == image) << c.args;
    }
}

TEST_F(LaunchBlockRun, WithoutLaunchBlockNothingIsWritten) {
    const RunResult r = run("--headless --launch-memory memory.bin -n0");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(read_file(dir / "memory.bin") == image);
}

// The parent starts the main menu, the user sets up a drive and the program
// hands it back in the launch block.
TEST_F(LaunchBlockRun, HandsADriveSetUpToTheParent) {
    image.assign(0x12400, 0xA5);
    const uint8_t block[13] = {4, 0, 0, 0, 0, 0, 0, 0, 'x', 'x', 'x', 'x', 'x'};
    std::copy(std::begin(block), std::end(block), image.begin() + 0x12340);
    write_file(dir / "memory.bin", image);
    // The drive item, Space for the pause after the backdrop, then Advanced,
    // with sound, the third vehicle.
    write_file(dir / "drive.script",
               "key Right\nkey Right\nkey Right\nkey Enter\n"
               "key Space\nkey Down\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Enter\n");
    const RunResult r =
        run("--headless --script drive.script --launch-memory memory.bin -m0x12340000 -n2");
    EXPECT_EQ(r.code, 0) << r.err;
    const Bytes after = read_file(dir / "memory.bin");
    ASSERT_EQ(after.size(), image.size());
    EXPECT_EQ(word(after, 0x12340), 4);  // the vehicle as it came in
    EXPECT_EQ(word(after, 0x12342), 1);  // a drive is requested
    EXPECT_EQ(std::memcmp(after.data() + 0x12348, "/hy2", 5), 0);
}

}  // namespace
