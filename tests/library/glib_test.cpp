// The GLIB library reader: both forms, the index checks, lookups and the
// library errors.
#include <gtest/gtest.h>

#include <cstring>

#include "library/file_layer.h"
#include "library/glib.h"
#include "library/lib_error.h"
#include "platform/keyboard/keyboard.h"
#include "support/files.h"
#include "support/pc_reset.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct Member {
    std::string name;
    Bytes data;
};

struct LibraryShape {
    bool terminator = true;
    int index_size = -1;  // -1: the right one
    Bytes prefix;         // an MZ image for the appended form
};

// Builds a library byte by byte; member offsets count from the index base.
Bytes make_library(const std::vector<Member>& members, const LibraryShape& shape = {}) {
    Bytes lib = shape.prefix;
    if (!lib.empty()) lib.insert(lib.end(), {'G', 'L', 'I', 'B', 0, 0});
    size_t entries = members.size() + (shape.terminator ? 1 : 0);
    uint32_t index_size = shape.index_size >= 0 ? static_cast<uint32_t>(shape.index_size)
                                                : static_cast<uint32_t>(17 * entries);
    lib.push_back(static_cast<uint8_t>(index_size));
    lib.push_back(static_cast<uint8_t>(index_size >> 8));
    uint32_t offset = static_cast<uint32_t>(2 + 17 * entries);
    for (const Member& m : members) {
        put32(lib, offset);
        Bytes name(13, 0);
        std::memcpy(name.data(), m.name.data(), std::min<size_t>(13, m.name.size()));
        lib.insert(lib.end(), name.begin(), name.end());
        offset += static_cast<uint32_t>(4 + m.data.size());
    }
    if (shape.terminator) lib.insert(lib.end(), 17, 0);
    for (const Member& m : members) {
        put32(lib, static_cast<uint32_t>(m.data.size()));
        lib.insert(lib.end(), m.data.begin(), m.data.end());
    }
    if (lib.size() < 27) lib.resize(27, 0);
    return lib;
}

// An MZ image of the given size with its page counts.
Bytes mz_image(uint32_t size) {
    Bytes image(size, 0x90);
    image[0] = 'M';
    image[1] = 'Z';
    uint32_t last = size % 512;
    uint32_t pages = (size + 511) / 512;
    image[2] = static_cast<uint8_t>(last);
    image[3] = static_cast<uint8_t>(last >> 8);
    image[4] = static_cast<uint8_t>(pages);
    image[5] = static_cast<uint8_t>(pages >> 8);
    return image;
}

Bytes read_member(uint32_t length) {
    Bytes data(length);
    EXPECT_EQ(file_read(glib_handle, data.data(), static_cast<uint16_t>(length)),
              static_cast<int>(length));
    return data;
}

// Opens with reporting on and error action "return": the message goes to
// the text screen and standard output, and one key is taken.
struct Opened {
    int result;
    std::string shown;
};
Opened open_reporting(const std::string& path) {
    lib_error_mode(1, 1);
    keyboard_clear();
    keyboard_push(13, 0x1C);
    testing::internal::CaptureStdout();
    int result = glib_open(path.c_str());
    std::fflush(stdout);
    Opened o{result, testing::internal::GetCapturedStdout()};
    lib_error_mode(1, 0);
    return o;
}

class Glib : public testing::Test {
  protected:
    void SetUp() override {
        reset_pc();
        lib_error_mode(1, 0);
    }
    void TearDown() override { glib_close(); }
    ScratchDir dir;
};

std::vector<Member> numbered_members(int n) {
    std::vector<Member> members;
    for (int i = 0; i < n; ++i) {
        members.push_back({std::string("M").append(std::to_string(i)).append(".DAT"),
                           Bytes(static_cast<size_t>(i % 5), static_cast<uint8_t>(i))});
    }
    return members;
}

}  // namespace

TEST_F(Glib, OpensBothFormsAndReadsMembers) {
    const std::vector<Member> members = {
        {"TINY7.SET", {1, 2, 3}}, {"arvo.res", Bytes(300, 0x42)}, {"WHEELBX.ECP", {9}}};
    struct Case {
        const char* what;
        Bytes prefix;
    };
    const Case cases[] = {
        {"standalone", {}},
        {"appended, last page partly used", mz_image(1000)},
        {"appended, whole last page", mz_image(1024)},
    };
    for (const Case& c : cases) {
        LibraryShape shape;
        shape.prefix = c.prefix;
        write_file("lib.glb", make_library(members, shape));
        ASSERT_EQ(glib_open("lib.glb"), 0) << c.what;
        EXPECT_EQ(glib_entry_count(), 3);
        EXPECT_EQ(glib_index_base(),
                  c.prefix.empty() ? 0 : static_cast<int32_t>(c.prefix.size() + 6));
        for (const Member& m : members) {
            uint32_t length = glib_find(m.name.c_str());
            ASSERT_EQ(length, m.data.size()) << c.what << " " << m.name;
            EXPECT_EQ(read_member(length), m.data);
        }
        glib_close();
    }
}

TEST_F(Glib, LookupsIgnoreLetterCaseOnlyAndStartAtTheCursor) {
    write_file("lib.glb", make_library({{"TINY7.SET", {1}},
                                        {"B.ECL", {2, 2}},
                                        {"tiny7.set", {3, 3, 3}},
                                        {"X_1.RES", {4, 4, 4, 4}},
                                        {"EMPTY.ECP", {}}}));
    ASSERT_EQ(glib_open("lib.glb"), 0);
    struct Case {
        const char* name;
        uint32_t length;  // which entry answered, by its length
    };
    const Case cases[] = {
        {"tiny7.set", 1},  // from entry 0
        {"TINY7.SET", 1},  // again: the same entry, no further scan
        {"b.ecl", 2},      // cursor moves to entry 1
        {"Tiny7.Set", 3},  // from the cursor onwards the second of the pair
        {"TINY7.SET", 3},  // and it stays there
        {"TINY7", 0},      // no default extension
        {"TINY7.SE", 0},  {"TINY7.SET ", 0}, {"x_1.res", 4},  // only a-z fold
        {"X_1.RES", 4},   {"EMPTY.ECP", 0},                   // a member of length 0 looks missing
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glib_find(c.name), c.length) << c.name;
    EXPECT_EQ(lib_last_error(), 0);
}

TEST_F(Glib, EmptyAndFullIndexes) {
    write_file("empty.glb", make_library({}));
    ASSERT_EQ(glib_open("empty.glb"), 0);
    EXPECT_EQ(glib_entry_count(), 0);
    EXPECT_EQ(glib_find("ANY.ECP"), 0);
    glib_close();

    LibraryShape full;
    full.terminator = false;
    write_file("full.glb", make_library(numbered_members(320), full));
    ASSERT_EQ(glib_open("full.glb"), 0);
    EXPECT_EQ(glib_entry_count(), 320);
    EXPECT_EQ(glib_find("M319.DAT"), 319 % 5);
    glib_close();

    // 320 entries and a terminator, or more than 320: the index is too long.
    write_file("over.glb", make_library(numbered_members(320)));
    EXPECT_EQ(glib_open("over.glb"), -1);
    EXPECT_EQ(lib_last_error(), 7);
    EXPECT_EQ(glib_handle, -1);
    write_file("more.glb", make_library(numbered_members(321), full));
    EXPECT_EQ(glib_open("more.glb"), -1);
}

TEST_F(Glib, RefusedLibrariesShowTheirContext) {
    Bytes good = make_library({{"A.ECP", {1, 2}}});
    Bytes short_index = good;
    short_index[0] = 17 * 3;                                // claims three entries
    Bytes no_nul = make_library({{"ABCDEFGHIJKLM", {1}}});  // 13 characters, no NUL
    Bytes magic = make_library({{"A.ECP", {1}}}, {true, 0x5A4D, {}});
    Bytes not_glib = mz_image(600);
    not_glib.resize(700, 0);
    struct Case {
        const char* what;
        Bytes file;
        const char* shown;
    };
    const Case cases[] = {
        {"fewer than 27 bytes", Bytes(26, 0),
         "OLM Error (glibfile getting data header): Error reading file"},
        {"index size wrong", short_index, "OLM Error (index file positioning): Error reading file"},
        {"name without its NUL", no_nul, "OLM Error (index file positioning): Error reading file"},
        // An index size of 5A4Dh reads as "MZ": taken for an executable.
        {"index size 5A4Dh", magic, "OLM Error (bad.glb): Error reading file"},
        {"executable without a library", not_glib, "OLM Error (bad.glb): Error reading file"},
    };
    for (const Case& c : cases) {
        write_file("bad.glb", c.file);
        Opened o = open_reporting("bad.glb");
        EXPECT_EQ(o.result, -1) << c.what;
        EXPECT_EQ(lib_last_error(), 7) << c.what;
        EXPECT_EQ(glib_handle, -1) << c.what;
        EXPECT_NE(o.shown.find(c.shown), std::string::npos) << c.what << ": " << o.shown;
    }
    Opened missing = open_reporting("nothere.glb");
    EXPECT_EQ(missing.result, -1);
    EXPECT_EQ(lib_last_error(), 4);
    EXPECT_NE(missing.shown.find("OLM Error (glib open): Cannot read file"), std::string::npos);
}

TEST_F(Glib, MembersOutsideTheFileAreRefusedByTheLookup) {
    Bytes lib = make_library({{"A.ECP", {1, 2, 3}}, {"B.ECP", {4, 5, 6}}});
    // Entry 1 points past the end; entry 0 claims more bytes than follow.
    Bytes far = lib;
    far[2 + 17 + 0] = 0xF0;
    far[2 + 17 + 1] = 0xFF;
    Bytes long_member = lib;
    long_member[2 + 3 * 17] = 0x40;  // length of A: 64 instead of 3
    struct Case {
        Bytes file;
        const char* name;
    };
    for (const Case& c : {Case{far, "B.ECP"}, Case{long_member, "A.ECP"}}) {
        write_file("lib.glb", c.file);
        ASSERT_EQ(glib_open("lib.glb"), 0);
        EXPECT_EQ(glib_find(c.name), 0) << c.name;
        EXPECT_EQ(lib_last_error(), 7) << c.name;
        glib_close();
    }
}

// With error action 0 the program ends: with exit code 1 after the message
// and a key, or silently with the error code itself.
TEST(GlibDeathTest, LibraryErrorsEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            lib_error_mode(0, 1);
            keyboard_push(13, 0x1C);
            glib_open("/nonexistent/arvo.glb");
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            lib_error_mode(0, 0);
            glib_open("/nonexistent/arvo.glb");
        },
        testing::ExitedWithCode(4), "");
}

TEST(LibError, TableAndModes) {
    EXPECT_STREQ(lib_error_message(0), "No library error");
    EXPECT_STREQ(lib_error_message(7), "Error reading file");
    EXPECT_STREQ(lib_error_message(16), "Not enough memory for inbuffer");
    EXPECT_STREQ(lib_error_message(17), "");
    lib_error_mode(1, 0);
    EXPECT_EQ(lib_error(13, "x"), 13);
    EXPECT_EQ(lib_last_error(), 13);
    lib_error_mode(5, 7);  // out of range: both settings kept
    EXPECT_EQ(lib_error(12, "y"), 12);
    EXPECT_EQ(lib_error(0, "z"), 0);
    EXPECT_EQ(lib_last_error(), 0);
}
