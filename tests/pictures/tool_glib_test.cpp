// The glib tool end to end: pack, list, extract, check, both forms, and the
// libraries it refuses to write.
#include <gtest/gtest.h>

#include "tool_support.h"

using namespace test_support;

namespace {

// Path of the built glib program, run as a shell command through run.
const std::string kGlib = SHOWROOM_BINARY_DIR "/glib";

// An MZ image of `size` bytes whose header tells that size.
Bytes mz_image(uint32_t size) {
    Bytes image(size, 0xCC);
    image[0] = 'M';
    image[1] = 'Z';
    // Bytes 2 to 5 are the MZ header's little-endian fields: bytes in the last 512-byte page, then
    // the page count rounded up. For 1500 that is 476 (DC 01) and 3 pages (03 00); everything else
    // stays filler 0xCC.
    image[2] = static_cast<uint8_t>(size % 512);
    image[3] = static_cast<uint8_t>((size % 512) >> 8);
    image[4] = static_cast<uint8_t>((size + 511) / 512);
    image[5] = static_cast<uint8_t>(((size + 511) / 512) >> 8);
    return image;
}

}  // namespace

// Four members of assorted sizes, one empty, are written into src/ and named on the command line
// as src/NAME, while listing and extraction use the bare names.
TEST(GlibTool, PackListExtractGiveTheSameBytes) {
    ScratchDir dir;
    std::filesystem::create_directory("src");
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"TINY7.SET", noise_data(777, 1)},
        {"arvo.res", wordy_data(70000, 2)},  // more than one 16-bit read
        {"EMPTY.ECP", {}},
        {"A", {1}},
    };
    std::string names;
    for (const auto& [name, data] : files) {
        write_file("src/" + name, data);
        names += " src/" + name;
    }
    // A 1500-byte executable for the appended form to sit behind.
    write_file("prog.exe", mz_image(1500));
    struct Case {
        const char* what;
        std::string create;
    };
    // Both cases write lib.glb, so the file left after the loop is the appended one, which the
    // checks below the loop rely on.
    const Case cases[] = {
        {"standalone", kGlib + " create lib.glb" + names},
        {"appended", kGlib + " create --append-to prog.exe lib.glb" + names},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_EQ(run(c.create, &out), 0) << c.what << out;
        ASSERT_EQ(run(kGlib + " check lib.glb", &out), 0) << c.what << out;
        std::string listing;
        ASSERT_EQ(run(kGlib + " list lib.glb", &listing), 0) << listing;
        // A listing row is the name padded to 13 columns and the length right-aligned in 10; for
        // member A that is A, 21 spaces, then 1.
        for (const auto& [name, data] : files) {
            // Names keep their case; lengths as stored.
            EXPECT_NE(listing.find(name + std::string(13 - name.size(), ' ') +
                                   std::string(10 - std::to_string(data.size()).size(), ' ') +
                                   std::to_string(data.size())),
                      std::string::npos)
                << c.what << " " << name << "\n"
                << listing;
            if (data.empty()) continue;  // an empty member looks missing to the program
            ASSERT_EQ(run(kGlib + " extract lib.glb " + name + " got", &out), 0) << name << out;
            EXPECT_TRUE(read_file("got") == data) << c.what << " " << name;
        }
        // Lookups fold letter case as the program's do; without OUT the name is used.
        ASSERT_EQ(run(kGlib + " extract lib.glb tiny7.set"), 0);
        EXPECT_TRUE(read_file("tiny7.set") == files[0].second);
        EXPECT_EQ(run(kGlib + " extract lib.glb TINY7", &out), 1);
    }
    // The appended library keeps the executable in front of it.
    Bytes lib = read_file("lib.glb");
    Bytes prog = read_file("prog.exe");
    EXPECT_TRUE(std::equal(prog.begin(), prog.end(), lib.begin()));
    // The GLIB mark starts right at byte 1500, the end of the image its MZ header describes.
    EXPECT_EQ(Bytes(lib.begin() + 1500, lib.begin() + 1504), (Bytes{'G', 'L', 'I', 'B'}));
}

// An empty library must still pass the check; then 320 one-byte members, each holding its index
// cut to a byte, must be accepted and a 321st refused.
TEST(GlibTool, EmptyAndFullLibraries) {
    ScratchDir dir;
    std::string out;
    ASSERT_EQ(run(kGlib + " create empty.glb", &out), 0) << out;
    ASSERT_EQ(run(kGlib + " check empty.glb", &out), 0) << out;
    EXPECT_NE(out.find("0 members"), std::string::npos);

    std::string names;
    for (int i = 0; i < 321; ++i) {
        std::string name = std::string("F").append(std::to_string(i)).append(".DAT");
        write_file(name, Bytes{static_cast<uint8_t>(i)});
        // F320.DAT is written but kept off the list so that only the last create brings the count
        // to 321.
        if (i < 320) names += " " + name;
    }
    ASSERT_EQ(run(kGlib + " create full.glb" + names, &out), 0) << out;
    ASSERT_EQ(run(kGlib + " check full.glb", &out), 0) << out;
    EXPECT_NE(out.find("320 members"), std::string::npos);
    ASSERT_EQ(run(kGlib + " extract full.glb F319.DAT got"), 0);
    // 319 cut to a byte is 63, the byte F319.DAT holds.
    EXPECT_EQ(read_file("got"), (Bytes{static_cast<uint8_t>(319)}));
    EXPECT_EQ(run(kGlib + " create over.glb" + names + " F320.DAT", &out), 1);
    EXPECT_NE(out.find("at most 320"), std::string::npos) << out;
}

// Every refused call must exit with 1 and print its message; the names break the 8.3 rule by
// length, an empty or extra extension, a space or a wildcard.
TEST(GlibTool, RefusesWhatTheProgramCouldNotRead) {
    ScratchDir dir;
    for (const char* name : {"TOOLONGNAME.ECP", "A.LONG", "NAME.", "SP CE.ECP", "a*b.ecp", "ok.ecp",
                             "OK.ECP", "TWO.DOTS.X"}) {
        write_file(name, Bytes{1});
    }
    // overlay.exe has 100 bytes beyond the 700 its header counts, and text.exe is plain text, so
    // neither may take an appended library.
    write_file("prog.exe", mz_image(700));
    Bytes with_overlay = mz_image(700);
    with_overlay.resize(800, 0);
    write_file("overlay.exe", with_overlay);
    write_file("text.exe", wordy_data(100, 3));
    struct Case {
        std::string args;
        std::string message;
    };
    // Names with a space or a star are quoted so the shell passes each as one unexpanded argument;
    // ok.ecp and OK.ECP differ only in case and count as one name.
    const Case cases[] = {
        {"create x.glb TOOLONGNAME.ECP", "not a DOS 8.3 file name"},
        {"create x.glb A.LONG", "not a DOS 8.3 file name"},
        {"create x.glb NAME.", "not a DOS 8.3 file name"},
        {"create x.glb 'SP CE.ECP'", "not a DOS 8.3 file name"},
        {"create x.glb 'a*b.ecp'", "not a DOS 8.3 file name"},
        {"create x.glb TWO.DOTS.X", "not a DOS 8.3 file name"},
        {"create x.glb ok.ecp OK.ECP", "name given twice"},
        {"create x.glb missing.ecp", "cannot read"},
        {"create --append-to text.exe x.glb ok.ecp", "not an MZ executable"},
        {"create --append-to overlay.exe x.glb ok.ecp", "data after its image"},
        {"list text.exe", "refused"},
        {"check nothere.glb", "refused (Cannot read file)"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(run(kGlib + " " + c.args, &out), 1) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    }
    // A library whose member lies beyond the end of the file fails the check.
    ASSERT_EQ(run(kGlib + " create good.glb ok.ecp"), 0);
    Bytes lib = read_file("good.glb");
    lib[2] = 0xF0;  // offset of the only member
    write_file("broken.glb", lib);
    std::string out;
    EXPECT_EQ(run(kGlib + " check broken.glb", &out), 1);
    EXPECT_NE(out.find("beyond the end"), std::string::npos) << out;
}
