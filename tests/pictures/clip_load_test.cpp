// The clip loaders: every storage method, plane order, header errors,
// damaged planes, the library and loose files, and the empty clips.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "clip_fixture.h"
#include "library/glib.h"
#include "library/lib_error.h"
#include "pictures/clip.h"
#include "pictures/lzw_pack.h"
#include "pictures/rle_pack.h"
#include "tool_support.h"

using namespace test_support;
using namespace clip_fixture;

namespace {

// Rows are kW / 8 = 4 bytes wide; the header's row-bytes field and the run-length packer's row
// length both depend on it.
constexpr uint16_t kW = 32, kH = 6;  // plane size 24
constexpr size_t kPlane = kW * kH / 8;

// Four distinct planes with runs (so run-length coding shortens them by
// different amounts).
std::vector<Bytes> sample_planes() {
    // Plane p starts with 4 * p bytes of C7h, so plane 0 has no run and plane 3 has twelve. The
    // rest is i * (p + 3) cut to a byte; for plane 1, byte 4 is 16.
    std::vector<Bytes> planes;
    for (int p = 0; p < 4; ++p) {
        Bytes plane(kPlane);
        for (size_t i = 0; i < kPlane; ++i) {
            plane[i] = static_cast<uint8_t>(i < static_cast<size_t>(4 * p) ? 0xC7 : (i * (p + 3)));
        }
        planes.push_back(plane);
    }
    return planes;
}

// Pairs the loaded clip with everything the loader wrote to standard error, so tests can compare
// its messages exactly.
struct Loaded {
    Clip* clip;
    std::string err;
};

Loaded load(const std::string& name) {
    // Capture has to start before the call, because the loaders report through standard error. The
    // capture is read back even when the loader returns null.
    testing::internal::CaptureStderr();
    Clip* clip = clip_load(name.c_str());
    return {clip, testing::internal::GetCapturedStderr()};
}

class ClipLoad : public testing::Test {
  protected:
    // Error action 1 with reporting 0, so a library failure such as a missing file is returned and
    // recorded, not fatal.
    void SetUp() override { lib_error_mode(1, 0); }
    // Closes any library a test opened, so its index cannot answer lookups in a later test.
    void TearDown() override { glib_close(); }
    ScratchDir dir;
};

}  // namespace

TEST_F(ClipLoad, LoadsEveryStorageMethod) {
    const std::vector<Bytes> planes = sample_planes();
    struct Case {
        const char* what;
        uint8_t method;
        uint16_t mask;
        // Applied only to planes stored coded; raw planes are copied as they are.
        std::function<Bytes(const Bytes&)> code;  // per coded plane
    };
    auto raw = [](const Bytes& p) { return p; };
    // The run-length packer is given the 4-byte row length.
    auto rle = [](const Bytes& p) { return rle_pack(p, kW / 8); };
    auto lzw = [](const Bytes& p) { return lzw_pack(p, 12, true); };
    const Case cases[] = {
        {"raw 44h", 0x44, 0, raw},
        {"raw 01h", 0x01, 0, raw},
        {"run-length", 0x43, 0, rle},
        {"LZW", 0x5A, 0, lzw},
        {"LZW, planes 0 and 2 raw", 0x5A, 0x5, lzw},
        {"run-length, plane 3 raw", 0x43, 0x8, rle},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> lengths;
        Bytes body;
        for (int p = 0; p < 4; ++p) {
            // A plane is stored raw under the raw methods, or when its mask bit is set. With mask
            // 5h and p = 2, (5 >> 2) & 1 is 1, so plane 2 is raw.
            bool stored_raw = c.method == 0x44 || c.method == 0x01 || (c.mask >> p) & 1;
            Bytes stored = stored_raw ? planes[p] : c.code(planes[p]);
            // Stored byte counts go into the header's length table, which starts at 32 + 3 * 16 =
            // 80 for a 16-colour clip.
            lengths.push_back(static_cast<uint16_t>(stored.size()));
            body.insert(body.end(), stored.begin(), stored.end());
        }
        // Raw methods get nonsense lengths, so the loader must read kPlane bytes per plane without
        // using the table.
        if (c.method == 0x44 || c.method == 0x01) lengths = {1, 999, 0, 7};  // ignored
        write_file("pic.ecp", concat({header(false, c.method, kW, kH, c.mask, lengths), body}));
        Loaded l = load("pic.ecp");
        ASSERT_NE(l.clip, nullptr) << c.what << ": " << l.err;
        EXPECT_EQ(l.err, "") << c.what;
        // Whatever the stored method, the loaded clip reports 44h: its planes are held decoded.
        EXPECT_EQ(l.clip->hdr.method, 0x44) << c.what;
        EXPECT_EQ(l.clip->hdr.x, 16);
        EXPECT_EQ(l.clip->hdr.y, 5);
        EXPECT_EQ(l.clip->hdr.row_bytes, 4);
        // header() fills palette byte i with i % 64; entry 15, component 2 is byte 47, giving 47.
        EXPECT_EQ(l.clip->palette[15][2], (15 * 3 + 2) % 64);
        for (int p = 0; p < 4; ++p) {
            ASSERT_NE(l.clip->plane[p], nullptr);
            // The length is the decoded size, 24, not the stored length.
            EXPECT_EQ(l.clip->plane_length[p], kPlane) << c.what;
            EXPECT_EQ(Bytes(l.clip->plane[p], l.clip->plane[p] + kPlane), planes[p])
                << c.what << " plane " << p;
        }
        EXPECT_EQ(clip_is_valid(l.clip), 1);
        PlaneSet set;
        // The set shares the clip's own plane buffers, as the pointer comparison for plane 2
        // shows.
        clip_plane_set(&set, l.clip);
        EXPECT_EQ(set.row_bytes, 4);
        EXPECT_EQ(set.height, kH);
        EXPECT_EQ(set.plane[2], l.clip->plane[2]);
        EXPECT_EQ(clip_free(l.clip), 0);
    }
}

TEST_F(ClipLoad, RefusesBadHeadersWithTheirMessages) {
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    };
    Bytes lower = header(false, 0x44, kW, kH);
    // Index 3 is the 'I' of the ID; making it lower case must fail the ID check.
    lower[3] = 'i';
    Bytes no_end = header(false, 0x44, kW, kH);
    // Clears the closing 1Ah of the six-byte ID.
    no_end[5] = 0x00;
    // Four raw planes of zeros, 96 bytes, so the header is the only fault in these cases.
    Bytes full(4 * kPlane, 0);
    const Bytes good = header(false, 0x44, kW, kH);
    // In the short raw case, planes 0 to 2 fit but plane 3 gets only 5 of its 24 bytes, so two
    // messages appear. A null message marks a case checked only for having some message.
    const Case cases[] = {
        {"empty file", {}, "End of file while reading header\n"},
        {"103 bytes", Bytes(good.begin(), good.begin() + 103),
         "Error.  Unable to read in entire header.  103\n"},
        {"lower-case ID", concat({lower, full}), "Error.  Clip ID incomplete or missing\n"},
        {"no 1Ah", concat({no_end, full}), "Error.  Clip ID incomplete or missing\n"},
        {"chunky", concat({header(false, 0x45, kW, kH), full}),
         "Not ready to load CHUNKY data yet\n"},
        {"unknown method", concat({header(false, 0x51, kW, kH), full}),
         "Unknown storage method!\n"},
        {"short raw data", concat({header(false, 0x44, kW, kH), Bytes(3 * kPlane + 5, 0)}),
         "Unable to read in a full pool\nUnable to read in data plane #3\n"},
        {"rows wider than the planes", concat({header(false, 0x44, 8, kH), full}), nullptr},
    };
    for (const Case& c : cases) {
        Bytes file = c.file;
        // Row bytes 40 for a clip 8 pixels wide; only a non-empty message is required.
        if (c.message == nullptr) clip_fixture::put16(file, 16, 40);  // row bytes 40, width 8
        write_file("bad.ecp", file);
        Loaded l = load("bad.ecp");
        EXPECT_EQ(l.clip, nullptr) << c.what;
        if (c.message != nullptr)
            EXPECT_EQ(l.err, c.message) << c.what;
        else
            EXPECT_NE(l.err, "") << c.what;
    }
    // A file that is not there is a library error 4, named by the file.
    Loaded missing = load("nothere.ecp");
    EXPECT_EQ(missing.clip, nullptr);
    // Only the error code is checked, because with reporting off no message is expected.
    EXPECT_EQ(lib_last_error(), 4);
}

TEST_F(ClipLoad, RawPlanesOfALzwClipFollowTheCodedOnes) {
    // Mask 0101b: planes 1 and 3 coded, 0 and 2 raw; plane 2 starts after
    // plane 1's coded bytes, whatever their number.
    const std::vector<Bytes> planes = sample_planes();
    // Planes 1 and 3 are packed with different settings, so one clip holds both variants.
    Bytes coded1 = lzw_pack(planes[1], 9, true);
    Bytes coded3 = lzw_pack(planes[3], 12, false);
    std::vector<uint16_t> lengths = {
        static_cast<uint16_t>(kPlane), static_cast<uint16_t>(coded1.size()),
        static_cast<uint16_t>(kPlane), static_cast<uint16_t>(coded3.size())};
    // Planes follow each other in order 0 to 3. Raw ones take exactly 24 bytes, coded ones their
    // stored length.
    write_file("mask.ecp", concat({header(false, 0x5A, kW, kH, 0x5, lengths), planes[0], coded1,
                                   planes[2], coded3}));
    Loaded l = load("mask.ecp");
    ASSERT_NE(l.clip, nullptr) << l.err;
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Bytes(l.clip->plane[p], l.clip->plane[p] + kPlane), planes[p]) << p;
    }
    clip_free(l.clip);
}

TEST_F(ClipLoad, DamagedPlanesAreCutReportedInSizeOrderAndStillLoad) {
    // Planes that decode to too much: each is cut at its block and reported,
    // largest stored length first, the higher plane first among equals.
    Bytes too_long = lzw_pack(Bytes(kPlane + 40, 0x11), 12, true);
    // Two pairs expand far past the 24-byte plane.
    Bytes too_long_rle = {0xFF, 0x22, 0xFF, 0x22};  // 126 bytes
    Bytes short_rle = {0xC5, 0x33, 0xC4};           // ends inside a pair
    // The gzip magic number.
    Bytes gzip = {0x1F, 0x8B, 0x08};                // refused by the decoder
    struct Case {
        uint8_t method;
        std::vector<Bytes> stored;
        const char* messages;
    };
    // Order example, case 1: stored lengths are 4, 3, 4, 24, so plane 2 comes before plane 0
    // (equal length, higher first), then plane 1; plane 3 is intact. Case 2: planes 3 and 1 share
    // the longest length, and plane 0's 3-byte input comes last with the decoder's own message.
    const Case cases[] = {
        {0x43,
         {too_long_rle, short_rle, too_long_rle, Bytes(kPlane, 1)},
         "Data plane #2 is damaged\nData plane #0 is damaged\nData plane #1 is damaged\n"},
        {0x5A,
         {gzip, too_long, lzw_pack(Bytes(kPlane, 9), 12, true), too_long},
         "Data plane #3 is damaged\nData plane #1 is damaged\nInput not in compressed format\n"},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> lengths;
        Bytes body;
        for (const Bytes& s : c.stored) {
            lengths.push_back(static_cast<uint16_t>(s.size()));
            body.insert(body.end(), s.begin(), s.end());
        }
        write_file("cut.ecp", concat({header(false, c.method, kW, kH, 0, lengths), body}));
        Loaded l = load("cut.ecp");
        ASSERT_NE(l.clip, nullptr);
        EXPECT_EQ(l.err, c.messages);
        // Every plane keeps its full 24-byte block even when damaged.
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(l.clip->plane_length[p], kPlane);
        clip_free(l.clip);
    }
}

TEST_F(ClipLoad, ReadsMembersOfTheLibraryAndLeavesItOpen) {
    const std::vector<Bytes> planes = sample_planes();
    Bytes member =
        concat({header(false, 0x44, kW, kH), planes[0], planes[1], planes[2], planes[3]});
    Bytes pixels(20 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 5);
    Bytes member256 = concat({header(true, 0x44, 20, 3), pixels});
    // Standalone library: index of two entries and the terminator.
    Bytes lib = {51, 0};
    // An index entry is a 4-byte little-endian offset from the index base, then a 13-byte name
    // padded with NUL.
    auto entry = [&](uint32_t offset, const char* name) {
        for (int i = 0; i < 4; ++i)
            lib.push_back(static_cast<uint8_t>(offset >> (8 * i)));
        Bytes field(13, 0);
        std::memcpy(field.data(), name, std::strlen(name));
        lib.insert(lib.end(), field.begin(), field.end());
    };
    // 53 = 2 + 3 * 17, the end of the index, where the first member's 4-byte length starts.
    entry(53, "PIC.ECP");
    // Skips the first member's length word and its bytes.
    entry(static_cast<uint32_t>(53 + 4 + member.size()), "WIDE.ECL");
    // The all-zero terminator entry.
    entry(0, "");
    for (const Bytes* m : {&member, &member256}) {
        uint32_t n = static_cast<uint32_t>(m->size());
        for (int i = 0; i < 4; ++i)
            lib.push_back(static_cast<uint8_t>(n >> (8 * i)));
        lib.insert(lib.end(), m->begin(), m->end());
    }
    write_file("lib.glb", lib);
    // Three bytes could not pass as a clip header, so a successful load shows the member was used.
    write_file("pic.ecp", Bytes{1, 2, 3});  // a loose file of the same name loses
    ASSERT_EQ(glib_open("lib.glb"), 0);
    const int handle = glib_handle;
    // A lower-case name finds the upper-case index entry, because lookups fold a to z.
    Loaded l = load("pic.ecp");
    ASSERT_NE(l.clip, nullptr) << l.err;
    EXPECT_EQ(Bytes(l.clip->plane[3], l.clip->plane[3] + kPlane), planes[3]);
    clip_free(l.clip);
    testing::internal::CaptureStderr();
    Clip256* wide = clip256_load("wide.ecl");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(Bytes(wide->plane[0], wide->plane[0] + pixels.size()), pixels);
    clip256_free(wide);
    // The loaders never close the library's handle.
    EXPECT_EQ(glib_handle, handle);
    // The index still answers after both loads, with PIC.ECP's stored length.
    EXPECT_EQ(glib_find("PIC.ECP"), member.size());
}

TEST_F(ClipLoad, Loads256ColourClipsAndFailsCleanlyOnShortFiles) {
    Bytes pixels(64 * 50);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 13);
    // Method 00h, 64 by 50 pixels, one byte each: 3200 bytes after the 848-byte header.
    write_file("good.ecl", concat({header(true, 0x00, 64, 50), pixels}));
    testing::internal::CaptureStderr();
    Clip256* clip = clip256_load("good.ecl");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->hdr.method, 0x44);
    // The whole image is held in plane 0.
    EXPECT_EQ(clip->plane_length[0], pixels.size());
    EXPECT_EQ(Bytes(clip->plane[0], clip->plane[0] + pixels.size()), pixels);
    // Byte 765 of the palette; 765 % 64 = 61.
    EXPECT_EQ(clip->palette[255][0], (255 * 3) % 64);
    // The remaining seven plane slots stay null with length 0.
    for (int p = 1; p < 8; ++p) {
        EXPECT_EQ(clip->plane[p], nullptr);
        EXPECT_EQ(clip->plane_length[p], 0);
    }
    clip256_free(clip);

    struct Case {
        Bytes file;
        const char* message;
    };
    Bytes bad_id = header(true, 0, 64, 50);
    // Changes the leading 07h of the ID.
    bad_id[0] = 0x08;
    // 500 bytes is less than the 848-byte header. The fourth case leaves the pixels one byte
    // short.
    const Case cases[] = {
        {{}, "End of file while reading header\n"},
        {Bytes(500, 7), "Error.  Unable to read in entire header.  500\n"},
        {concat({bad_id, pixels}), "Error.  Clip ID incomplete or missing\n"},
        {concat({header(true, 0, 64, 50), Bytes(pixels.begin(), pixels.end() - 1)}),
         "Unable to read in a full pool\n"},
        {concat({header(true, 0, 300, 300), pixels}),
         "Error.  Clip size does not match its rows\n"},
    };
    for (const Case& c : cases) {
        write_file("bad.ecl", c.file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(clip256_load("bad.ecl"), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST(ClipNew, MakesEmptyCaptureClips) {
    // X 13 is rounded down to byte boundary 8. Pixels 13 to 22 span bytes 1 and 2, so rows are 2
    // bytes and 16 pixels wide, and each plane is 2 * 4 = 8 bytes.
    Clip* clip = clip_new(3, 13, 7, 10, 4);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::memcmp(clip->hdr.id,
                          "\x07"
                          "CLIP\x1A",
                          6),
              0);
    EXPECT_EQ(clip->hdr.x, 8);
    EXPECT_EQ(clip->hdr.y, 7);
    EXPECT_EQ(clip->hdr.row_bytes, 2);
    EXPECT_EQ(clip->hdr.width, 16);
    EXPECT_EQ(clip->hdr.height, 4);
    // Display 3 gives 480 screen rows; display 2 below gives 350.
    EXPECT_EQ(clip->hdr.screen_height, 480);
    EXPECT_EQ(clip->hdr.method, 0x44);
    EXPECT_EQ(clip->hdr.constant_afde, 0xAFDE);
    EXPECT_EQ(clip->palette[9][0], 'R');
    EXPECT_EQ(clip->palette[9][2], 'B');
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(clip->plane_length[p], 8);
        EXPECT_NE(clip->plane[p], nullptr);
    }
    EXPECT_EQ(clip_is_valid(clip), 1);
    // A row of 81 bytes is refused. 80 is put back before the next check.
    clip->hdr.row_bytes = 81;
    EXPECT_EQ(clip_is_valid(clip), 0);
    clip->hdr.row_bytes = 80;
    uint8_t* plane1 = clip->plane[1];
    clip->plane[1] = nullptr;
    EXPECT_EQ(clip_is_valid(clip), 0);
    clip->plane[1] = plane1;
    // The ID check is case-sensitive.
    clip->hdr.id[4] = 'p';
    EXPECT_EQ(clip_is_valid(clip), 0);
    EXPECT_EQ(clip_is_valid(nullptr), 0);
    clip_free(clip);
    // Freeing null is accepted and returns 0 for both kinds.
    EXPECT_EQ(clip_free(nullptr), 0);
    EXPECT_EQ(clip256_free(nullptr), 0);

    Clip* ega = clip_new(2, 0, 0, 640, 350);
    ASSERT_NE(ega, nullptr);
    EXPECT_EQ(ega->hdr.screen_height, 350);
    EXPECT_EQ(ega->hdr.row_bytes, 80);
    clip_free(ega);

    Clip256* screen = clip256_new(4, 0, 0, 320, 200);
    ASSERT_NE(screen, nullptr);
    // A 320 by 200 screen is 64000 pixels, split into 8 planes of 8000 bytes each.
    EXPECT_EQ(screen->hdr.planes, 8);
    EXPECT_EQ(screen->hdr.screen_width, 320);
    EXPECT_EQ(screen->palette[255][1], 'G');
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(screen->plane_length[p], 8000);
        ASSERT_NE(screen->plane[p], nullptr);
        // Writing the last byte of every block shows each is fully allocated.
        screen->plane[p][7999] = 1;  // whole blocks are usable
    }
    clip256_free(screen);
}
