// The parent launcher's round trip: it writes the launch block, runs the
// showroom headless in the content directory and reads the block back.
#include "shell/program_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using program_run::read_all;
using program_run::read_text;

const fs::path kBuild = SHOWROOM_BINARY_DIR;

struct LauncherRun {
    int code;
    std::string out;
};

LauncherRun velocimo(const std::string& args, const fs::path& dir) {
    const fs::path out = dir / "out.txt";
    const std::string command = "cd '" + dir.string() + "' && '" + (kBuild / "velocimo").string() +
                                "' " + args + " >'" + out.string() + "' 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(out)};
}

int word(const std::vector<uint8_t>& m, size_t at) {
    return static_cast<int16_t>(m[at] | (m[at + 1] << 8));
}

class Velocimo : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kBuild / "content" / "arvo.glb")) GTEST_SKIP() << "demo content not built";
        dir = program_run::scratch_dir("velocimo");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(Velocimo, RunsTheShowroomAndReadsTheBlockBack) {
    // Four keys shorten the finale's waits; Esc on the menu goes to the
    // closing screen, whose first page any key turns, and Esc there ends.
    std::ofstream(dir / "leave.txt") << "key a\nkey b\nkey c\nkey d\nkey Esc\nkey Esc\nkey Esc\n";
    const LauncherRun r =
        velocimo("--memory memory.bin --vehicle 4 --headless --script leave.txt", dir);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::vector<uint8_t> image = read_all(dir / "memory.bin");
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
    std::ofstream(dir / "drive.txt")
        << "key a\nkey b\nkey c\nkey d\n"
           "key Right\nkey Right\nkey Right\nkey Enter\n"
           "key a\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Enter\n";
    const LauncherRun r =
        velocimo("--memory memory.bin --runs 1 --headless --script drive.txt", dir);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::vector<uint8_t> image = read_all(dir / "memory.bin");
    ASSERT_GE(image.size(), 0x50000u + 13);
    EXPECT_EQ(word(image, 0x50002), 1);  // drive requested
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[0x50008])), "/ey2");
    EXPECT_NE(r.out.find("drive requested (/ey2): skill beginner, with sound, drive vehicle 2"),
              std::string::npos)
        << r.out;
}

TEST_F(Velocimo, PassesOnAFailingExitCode) {
    // A script that ends while the finale waits: the showroom exits with 124.
    std::ofstream(dir / "short.txt") << "wait 10\n";
    const LauncherRun r = velocimo("--memory memory.bin --headless --script short.txt", dir);
    EXPECT_EQ(r.code, 124);
    EXPECT_NE(r.out.find("exit code 124"), std::string::npos) << r.out;
}

TEST_F(Velocimo, WindowOptionsGoToTheFirstRunAndShotsToTheStartingFolder) {
    // A stand-in showroom that notes its arguments and folder, and asks for
    // a drive on its first run so that the launcher starts it again.
    const fs::path fake = dir / "fake-showroom";
    std::ofstream(fake) << "#!/bin/sh\n"
                           "echo \"$(pwd) $*\" >> '" << (dir / "args.txt").string() << "'\n"
                           "[ $(wc -l < '" << (dir / "args.txt").string() << "') -gt 1 ] && exit 0\n"
                           "while [ \"$1\" != --launch-memory ]; do shift; done\n"
                           "printf '\\001' | dd of=\"$2\" bs=1 seek=$((0x50002)) conv=notrunc 2>/dev/null\n";
    fs::permissions(fake, fs::perms::owner_all);
    const LauncherRun r = velocimo("--showroom '" + fake.string() +
                                       "' --memory memory.bin --runs 2 --scale 2 --fullscreen "
                                       "--mute --filter nearest --integer-scale",
                                   dir);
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
        EXPECT_EQ(run.rfind((kBuild / "content").string(), 0), 0u) << run;  // runs in the content
        EXPECT_NE(run.find("--shots " + dir.string()), std::string::npos) << run;
    }
}

TEST_F(Velocimo, MissingShowroomIsReported) {
    const LauncherRun r = velocimo("--showroom /nonexistent/showroom --headless", dir);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("cannot run /nonexistent/showroom"), std::string::npos) << r.out;
}

TEST_F(Velocimo, RefusesUnknownArguments) {
    const LauncherRun r = velocimo("stray", dir);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("usage"), std::string::npos) << r.out;
}

}  // namespace
