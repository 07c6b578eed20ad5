/*
 * Checks the DOS-style file calls and the launch memory image against real files in a fresh
 * scratch working directory, so plain relative names like DATA.BIN land there. Each failed call
 * returns −1 and leaves a DOS error code for dos_error() to report. File handles run from 5 to 19.
 * The launch memory tests load an image, read and write inside bounds, and save back only the
 * bytes written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/dosfile/dosfile.h"
#include "platform/launch_memory/launch_memory.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

using test_support::read_text;
using test_support::write_file;

// Runs the test body in a fresh working directory.
class InTempDir : public ::testing::Test {
  protected:
    test_support::ScratchDir dir_;
};

using DosFile = InTempDir;

TEST_F(DosFile, OpenReadSeekClose) {
    write_file("DATA.BIN", "0123456789");
    int h = dos_open("DATA.BIN");
    ASSERT_GE(h, 5);
    char buf[8] = {};
    EXPECT_EQ(dos_read(h, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    // Whence 2 is from the end, so 10 − 2 = 8. Whence 0 counts from the start and 1 from the
    // current position; 3 is refused.
    EXPECT_EQ(dos_seek(h, -2, 2), 8);
    EXPECT_EQ(dos_read(h, buf, 8), 2);  // short read at the end
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(dos_read(h, buf, 8), 0);
    EXPECT_EQ(dos_seek(h, 3, 0), 3);
    EXPECT_EQ(dos_seek(h, 2, 1), 5);
    EXPECT_EQ(dos_file_size(h), 10);
    // Before the start: refused, position unchanged.
    EXPECT_EQ(dos_seek(h, -6, 1), -1);
    // A seek of −6 from position 5 would reach −1. The refused seek leaves the position at 5.
    EXPECT_EQ(dos_seek(h, 0, 1), 5);
    EXPECT_EQ(dos_seek(h, 0, 3), -1);
    EXPECT_EQ(dos_close(h), 0);
    EXPECT_EQ(dos_read(h, buf, 1), -1);
    // A closed handle gives error 6.
    EXPECT_EQ(dos_error(), 6);
}

TEST_F(DosFile, PositionedReadsLeaveThePositionAlone) {
    write_file("DATA.BIN", "0123456789");
    int h = dos_open("DATA.BIN");
    ASSERT_GE(h, 5);
    char buf[8] = {};
    EXPECT_EQ(dos_seek(h, 2, 0), 2);
    // dos_read_at reads at an absolute offset. It returns short or 0 at and past the end, and −1
    // with error 1 for a negative offset.
    EXPECT_EQ(dos_read_at(h, 6, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "678");
    EXPECT_EQ(dos_read_at(h, 8, buf, 8), 2);  // short at the end
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(dos_read_at(h, 10, buf, 8), 0);
    EXPECT_EQ(dos_read_at(h, 50, buf, 8), 0);
    EXPECT_EQ(dos_read(h, buf, 2), 2);  // still where the seek left it
    EXPECT_EQ(std::string(buf, 2), "23");
    EXPECT_EQ(dos_read_at(h, -1, buf, 1), -1);
    EXPECT_EQ(dos_error(), 1);
    EXPECT_EQ(dos_close(h), 0);
    EXPECT_EQ(dos_read_at(h, 0, buf, 1), -1);
    EXPECT_EQ(dos_error(), 6);
}

TEST_F(DosFile, NamesAreFoundAsDosFindsThem) {
    std::filesystem::create_directory("Pics");
    write_file("Pics/Top19.ECL", "x");
    write_file("arvo.glb", "y");
    // Names match regardless of case and with either backslash or slash as the separator.
    for (const char* name : {"PICS\\TOP19.ECL", "pics/top19.ecl", "Pics\\Top19.ECL", "ARVO.GLB"}) {
        int h = dos_open(name);
        EXPECT_GE(h, 5) << name;
        EXPECT_EQ(dos_access_read(name), 0) << name;
        dos_close(h);
    }
}

TEST_F(DosFile, ErrorsCarryTheDosCodes) {
    std::filesystem::create_directory("sub");
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"missing.dat", 2},
        {"nodir\\file.dat", 3},
        {"sub", 5},  // a directory is not a file to read
        {"", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dos_open(c.name), -1) << c.name;
        EXPECT_EQ(dos_error(), c.error) << c.name;
        EXPECT_EQ(dos_access_read(c.name), -1) << c.name;
        EXPECT_EQ(dos_error(), c.error) << c.name;
    }
    // Handles 0–4, 5 when nothing was opened, 20 and beyond, and negatives all fail with error 6.
    for (int bad : {-1, 0, 4, 5, 20, 1000}) {
        EXPECT_EQ(dos_close(bad), -1) << bad;
        EXPECT_EQ(dos_error(), 6);
        EXPECT_EQ(dos_seek(bad, 0, 0), -1);
    }
}

TEST_F(DosFile, OnlyRegularFilesAreOpenedAndNothingWaits) {
    // A pipe would hold an open until a writer comes; devices are no data
    // files either. All are refused at once, as a folder is.
    ASSERT_EQ(mkfifo("PIPE.DBF", 0644), 0);
    for (const char* name : {"PIPE.DBF", "/dev/zero", "/dev/null"}) {
        EXPECT_EQ(dos_open(name), -1) << name;
        // The FIFO and both device files are refused with error 5, like a directory.
        EXPECT_EQ(dos_error(), 5) << name;
        EXPECT_EQ(dos_access_read(name), -1) << name;
        EXPECT_EQ(dos_error(), 5) << name;
    }
    // A link to a regular file is that file.
    write_file("real.dat", "abc");
    std::filesystem::create_symlink("real.dat", "LINK.DAT");
    // The symlink is found by its lowercased name and opened as its target.
    const int h = dos_open("link.dat");
    ASSERT_GE(h, 5);
    EXPECT_EQ(dos_file_size(h), 3);
    dos_close(h);
}

TEST_F(DosFile, HandlesRunOutAndAreReused) {
    write_file("f", "z");
    std::vector<int> handles;
    for (;;) {
        int h = dos_open("f");
        if (h < 0) break;
        handles.push_back(h);
        // Guards the loop in case the limit is never reached.
        ASSERT_LE(handles.size(), 100u);
    }
    // Error 4 after exactly 15 opens, handles 5..19.
    EXPECT_EQ(dos_error(), 4);
    ASSERT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.front(), 5);
    EXPECT_EQ(handles.back(), 19);
    dos_close(9);
    // The freed handle 9 is given out again.
    EXPECT_EQ(dos_open("f"), 9);
    for (int h : handles)
        dos_close(h);
}

using LaunchMemory = InTempDir;

TEST_F(LaunchMemory, AccessIsBoundsChecked) {
    write_file("mem.bin", std::string(0x100, '\0'));
    ASSERT_TRUE(launch_memory_load("mem.bin"));
    EXPECT_TRUE(launch_memory_present());
    EXPECT_EQ(launch_memory_size(), 0x100u);
    const struct {
        uint32_t linear, count;
        bool inside;
    } cases[] = {
        {0, 0x100, true},  {0xF3, 13, true},       {0xF4, 13, false},         {0x100, 0, true},
        {0x101, 0, false}, {0xFFFFFFFF, 2, false}, {0x10, 0xFFFFFFF8, false},
    };
    uint8_t buf[16] = {1, 2, 3};
    for (const auto& c : cases) {
        EXPECT_EQ(launch_memory_contains(c.linear, c.count), c.inside) << c.linear;
        // Reads and writes are tried only when the count fits buf, and each must agree with
        // launch_memory_contains.
        if (c.count <= sizeof buf) {
            EXPECT_EQ(launch_memory_read(c.linear, buf, c.count), c.inside) << c.linear;
            EXPECT_EQ(launch_memory_write(c.linear, buf, c.count), c.inside) << c.linear;
        }
    }
    launch_memory_unload();
}

TEST_F(LaunchMemory, WrittenBackOnlyWhenWritten) {
    std::string image(64, '\x55');
    write_file("mem.bin", image);
    ASSERT_TRUE(launch_memory_load("mem.bin"));
    auto before = std::filesystem::last_write_time("mem.bin");
    // With nothing written, saving succeeds without touching the file, even while it is read-only,
    // so its time is unchanged.
    std::filesystem::permissions("mem.bin", std::filesystem::perms::owner_read);
    EXPECT_TRUE(launch_memory_save());  // nothing written: the file is left alone
    EXPECT_EQ(std::filesystem::last_write_time("mem.bin"), before);
    std::filesystem::permissions("mem.bin", std::filesystem::perms::owner_all);

    // 0x1234 stored little-endian at 0x10. The saved file holds it and no mem.bin.tmp remains.
    const uint8_t word[2] = {0x34, 0x12};
    ASSERT_TRUE(launch_memory_write(0x10, word, 2));
    EXPECT_TRUE(launch_memory_save());
    image[0x10] = 0x34;
    image[0x11] = 0x12;
    EXPECT_EQ(read_text("mem.bin"), image);
    EXPECT_FALSE(std::filesystem::exists("mem.bin.tmp"));
    launch_memory_unload();
}

TEST_F(LaunchMemory, OnlyTheBytesWrittenGoBackIntoTheSameFile) {
    write_file("mem.bin", std::string(64, '\x11'));
    std::filesystem::create_symlink("mem.bin", "link.bin");
    ASSERT_TRUE(launch_memory_load("link.bin"));
    const uint8_t word[2] = {0x34, 0x12};
    ASSERT_TRUE(launch_memory_write(0x20, word, 2));
    // The parent changes another byte meanwhile: it is kept.
    std::string changed = read_text("mem.bin");
    changed[0] = '\x77';
    write_file("mem.bin", changed);
    // The save writes only the two written bytes into the link's target: the byte changed
    // meanwhile at 0 survives, and link.bin stays a symlink.
    EXPECT_TRUE(launch_memory_save());
    changed[0x20] = 0x34;
    changed[0x21] = 0x12;
    EXPECT_EQ(read_text("mem.bin"), changed);
    EXPECT_TRUE(std::filesystem::is_symlink("link.bin"));
    launch_memory_unload();
}

TEST_F(LaunchMemory, AnImageThatCannotBeWrittenIsLeftAsItWas) {
    const std::string image(64, '\x22');
    const uint8_t word[2] = {0x34, 0x12};
    // Read-only, or its size changed since the load: reported, untouched.
    write_file("mem.bin", image);
    ASSERT_TRUE(launch_memory_load("mem.bin"));
    ASSERT_TRUE(launch_memory_write(0, word, 2));
    std::filesystem::permissions("mem.bin", std::filesystem::perms::owner_read);
    testing::internal::CaptureStderr();
    // A read-only image makes the save fail with the reason on stderr, and the file is not
    // changed.
    EXPECT_FALSE(launch_memory_save());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot write the launch memory image mem.bin: the image is read-only\n");
    EXPECT_EQ(read_text("mem.bin"), image);
    std::filesystem::permissions("mem.bin", std::filesystem::perms::owner_all);

    // Growing the file after the load makes the save fail with "its size changed", and the new
    // contents stay.
    write_file("mem.bin", image + "more");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(launch_memory_save());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("its size changed"), std::string::npos);
    EXPECT_EQ(read_text("mem.bin"), image + "more");
    launch_memory_unload();
}

TEST_F(LaunchMemory, MissingOrOversizedImagesAreRefused) {
    EXPECT_FALSE(launch_memory_load("absent.bin"));
    EXPECT_FALSE(launch_memory_present());
    // An image of this size is refused and leaves nothing loaded.
    write_file("huge.bin", std::string(0x10FFF1, '\0'));
    EXPECT_FALSE(launch_memory_load("huge.bin"));
    EXPECT_FALSE(launch_memory_present());
    // With nothing loaded, even an empty range at 0 is outside; with the 0x100 image, a zero count
    // at 0x100 was inside.
    EXPECT_FALSE(launch_memory_contains(0, 0));
}

}  // namespace
