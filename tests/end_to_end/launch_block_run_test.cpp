// End-to-end runs of the built program with a launch memory image.
#include "program_run.h"

namespace {

using namespace program_run;

int word(const std::vector<uint8_t>& m, std::size_t at) {
    return static_cast<int16_t>(m[at] | (m[at + 1] << 8));
}

class LaunchBlockRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scratch_dir("showroom_launch");
        // The run starts up for real: it needs the library and the tables.
        if (!link_content(dir)) GTEST_SKIP() << "demo content not built";
        image.assign(0x12400, 0xA5);
        const uint8_t block[13] = {7, 0, 0x55, 0x55, 0, 0, 1, 0, 'A', 'B', 'C', 'D', 'E'};
        std::copy(std::begin(block), std::end(block), image.begin() + 0x12340);
        write_all(dir / "memory.bin", image);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::vector<uint8_t> image;
};

TEST_F(LaunchBlockRun, WritesTheAnswersBackIntoTheBlock) {
    const RunResult r = run("--headless --launch-memory memory.bin -m0x12340000 -n25", dir);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<uint8_t> after = read_all(dir / "memory.bin");
    ASSERT_EQ(after.size(), image.size());
    EXPECT_EQ(word(after, 0x12340), 7);  // vehicle number as it came in
    EXPECT_EQ(word(after, 0x12342), 0);  // no drive requested
    EXPECT_EQ(word(after, 0x12344), 0);  // launch mode is the parent's
    EXPECT_EQ(word(after, 0x12346), 3);  // menu position
    EXPECT_EQ(after[0x12348], 0);        // empty drive string
    // Nothing else in the image changed.
    std::vector<uint8_t> expected = image;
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
        const RunResult r = run(c.args, dir);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(read_all(dir / "memory.bin") == image) << c.args;
    }
}

TEST_F(LaunchBlockRun, WithoutLaunchBlockNothingIsWritten) {
    const RunResult r = run("--headless --launch-memory memory.bin -n0", dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(read_all(dir / "memory.bin") == image);
}

}  // namespace
