// End-to-end runs of the built program with a launch memory image.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program path is fixed at build time through SHOWROOM_BINARY_DIR.
const std::string kProgram = SHOWROOM_BINARY_DIR "/showroom";

std::vector<uint8_t> read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Reads a little-endian signed 16-bit value, so bytes 07 00 give 7 and FF FF give -1.
int word(const std::vector<uint8_t>& m, std::size_t at) {
    return static_cast<int16_t>(m[at] | (m[at + 1] << 8));
}

struct RunResult {
    int code;
    std::string err;
};

// The command changes into dir so that relative names like memory.bin resolve there. Standard
// output is discarded and only standard error is kept, and a run that does not exit normally
// reports code -1.
RunResult run(const std::string& args, const fs::path& dir) {
    const fs::path err = dir / "stderr.txt";
    const std::string command = "cd '" + dir.string() + "' && '" + kProgram + "' " + args +
                                " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

class LaunchBlockRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random seed and test name keep each test's scratch directory apart.
        dir = fs::temp_directory_path() /
              ("showroom_launch_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Filling with 0xA5 makes any stray write the program makes show up as a changed byte.
        image.assign(0x12400, 0xA5);
        // The 13-byte block holds words at offsets 0, 2, 4 and 6 (7, 0x5555, 0, 1) followed by
        // five text bytes at offset 8.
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
    // Only the bytes the program rewrites differ; the word at 0x12344 already held 0, and after
    // the string's first byte is zeroed, 'BCDE' stays in place.
    expected[0x12342] = 0;
    expected[0x12343] = 0;
    expected[0x12346] = 3;
    expected[0x12348] = 0;
    EXPECT_TRUE(after == expected);
}

// The -m value reads as segment:offset. 0x12340000 gives 0x1234*16+0 = 0x12340, and 0x123F0004
// gives 0x123F4, whose 13 bytes end at 0x12401, one past the 0x12400-byte image.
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
        // A refused run must leave the image file exactly as it was written.
        EXPECT_TRUE(read_all(dir / "memory.bin") == image) << c.args;
    }
}

TEST_F(LaunchBlockRun, WithoutLaunchBlockNothingIsWritten) {
    const RunResult r = run("--headless --launch-memory memory.bin -n0", dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(read_all(dir / "memory.bin") == image);
}

}  // namespace
