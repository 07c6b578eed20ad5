// The parent launcher's round trip: it writes the launch block, runs the
// showroom headless in the content directory and reads the block back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/content.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

// The launcher run in dir; what it and the showroom print, together.
RunResult velocimo(const std::string& args, const fs::path& dir) {
    RunResult r = run_built("velocimo", args, dir);
    r.out = r.all();
    return r;
}

int word(const std::vector<uint8_t>& m, size_t at) {
    return static_cast<int16_t>(m[at] | (m[at + 1] << 8));
}

class Velocimo : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(link_content(dir.path)); }
    ScratchDir dir{ScratchDir::kKeepWorkingDir};
};

TEST_F(Velocimo, RunsTheShowroomAndReadsTheBlockBack) {
    // Four keys shorten the finale's waits; Esc on the menu goes to the
    // closing screen, whose first page any key turns, and Esc there ends.
    write_file(dir / "leave.txt", "key a\nkey b\nkey c\nkey d\nkey Esc\nkey Esc\nkey Esc\n");
    const RunResult r =
        velocimo("--memory memory.bin --vehicle 4 --headless --script leave.txt", dir.path);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::vector<uint8_t> image = read_file(dir / "memory.bin");
    ASSERT_GE(image.size(), 0x50000u + 13);
    EXPECT_EQ(word(image, 0x50002), 0);        // no drive requested
    EXPECT_EQ(word(image, 0x50006), 3);        // menu position written back
    EXPECT_EQ(image[0x50008], 0);              // empty drive string
    const int vehicle = word(image, 0x50000);  // chosen at random by the finale
    EXPECT_NE(r.out.find("vehicle " + std::to_string(vehicle) + ", menu position 3"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("drive requested"), std::string::npos) << r.out;
}

TEST_F(Velocimo, AnnouncesACompletedDriveSetUp) {
    // Finale keys, then the drive item: Beginner, sound, the third vehicle.
    write_file(dir / "drive.txt",
               "key a\nkey b\nkey c\nkey d\n"
               "key Right\nkey Right\nkey Right\nkey Enter\n"
               "key a\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Enter\n");
    const RunResult r =
        velocimo("--memory memory.bin --runs 1 --headless --script drive.txt", dir.path);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::vector<uint8_t> image = read_file(dir / "memory.bin");
    ASSERT_GE(image.size(), 0x50000u + 13);
    EXPECT_EQ(word(image, 0x50002), 1);  // drive requested
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[0x50008])), "/ey2");
    EXPECT_NE(r.out.find("drive requested (/ey2): skill beginner, with sound, drive vehicle 2"),
              std::string::npos)
        << r.out;
}

TEST_F(Velocimo, PassesOnAFailingExitCode) {
    // A script that ends while the finale waits: the showroom exits with 124.
    write_file(dir / "short.txt", "wait 10\n");
    const RunResult r = velocimo("--memory memory.bin --headless --script short.txt", dir.path);
    EXPECT_EQ(r.code, 124);
    EXPECT_NE(r.out.find("exit code 124"), std::string::npos) << r.out;
}

TEST_F(Velocimo, WindowOptionsGoToTheFirstRunAndShotsToTheStartingFolder) {
    // A stand-in showroom that notes its arguments and folder, and asks for
    // a drive on its first run so that the launcher starts it again.
    const fs::path fake = dir / "fake-showroom";
    const std::string args_file = (dir / "args.txt").string();
    write_file(
        fake,
        "#!/bin/sh\n"
        "echo \"$(pwd) $*\" >> '" +
            args_file +
            "'\n"
            "[ $(wc -l < '" +
            args_file +
            "') -gt 1 ] && exit 0\n"
            "while [ \"$1\" != --launch-memory ]; do shift; done\n"
            "printf '\\001' | dd of=\"$2\" bs=1 seek=$((0x50002)) conv=notrunc 2>/dev/null\n");
    fs::permissions(fake, fs::perms::owner_all);
    const RunResult r = velocimo("--showroom '" + fake.string() +
                                     "' --memory memory.bin --runs 2 --scale 2 --fullscreen "
                                     "--mute --filter nearest --integer-scale",
                                 dir.path);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string args = read_text(dir / "args.txt");
    const size_t second = args.find('\n') + 1;
    ASSERT_GT(second, 0u);
    const std::string run1 = args.substr(0, second);
    const std::string run2 = args.substr(second);
    ASSERT_FALSE(run2.empty()) << args;
    for (const char* o : {"--scale 2", "--fullscreen", "--mute"}) {
        EXPECT_NE(run1.find(o), std::string::npos) << o << ": " << run1;
        EXPECT_EQ(run2.find(o), std::string::npos) << o << ": " << run2;
    }
    for (const std::string& run : {run1, run2}) {
        EXPECT_NE(run.find("--filter nearest --integer-scale"), std::string::npos) << run;
        EXPECT_EQ(run.rfind(built_content().string(), 0), 0u) << run;  // runs in the content
        EXPECT_NE(run.find("--shots " + dir.path.string()), std::string::npos) << run;
    }
}

TEST_F(Velocimo, MissingShowroomIsReported) {
    const RunResult r = velocimo("--showroom /nonexistent/showroom --headless", dir.path);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("cannot run /nonexistent/showroom"), std::string::npos) << r.out;
}

TEST_F(Velocimo, RefusesUnknownArguments) {
    const RunResult r = velocimo("stray", dir.path);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("usage"), std::string::npos) << r.out;
}

}  // namespace
