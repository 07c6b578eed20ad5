// The clip tool end to end: PNG to clip to PNG for every method, the picture
// kinds it accepts and refuses, and the coders on whole files.
#include <gtest/gtest.h>

#include "pictures/lzw_pack.h"
#include "tool_png.h"
#include "tool_support.h"

using namespace test_support;
using tool_png::Picture;

namespace {

// Path of the built clip program; each test runs it as a shell command through run, which returns
// the exit status and can collect what the program prints.
const std::string kClip = SHOWROOM_BINARY_DIR "/clip";

// Pixel indices stay below colours, row after row; at x = 6, y = 1 with 16 colours the index is
// (1*3 + 7 + 0) % 16 = 10, and the palette comes from tool_png::dac_palette for the same count.
Picture pattern(uint32_t w, uint32_t h, int colours) {
    Picture p;
    p.width = w;
    p.height = h;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            // Runs and changes mixed, so every coder has work.
            p.pixels.push_back(static_cast<uint8_t>(((x / 5) * 3 + y * 7 + (x * y) % 3) % colours));
        }
    }
    p.palette = tool_png::dac_palette(colours);
    return p;
}

}  // namespace

// Each case writes in.png, converts it to pic.ecp with the case's arguments, converts that back to
// back.png and needs size, palette and every pixel unchanged; the names are relative, so the files
// land in the current directory.
TEST(ClipTool, PngToClipToPngIsIdenticalForEveryMethod) {
    ScratchDir dir;
    struct Case {
        std::string args;
        uint32_t width, height;
        int colours;
    };
    const Case cases[] = {
        {"--colours 16 --method raw", 48, 20, 16},
        {"--colours 16 --method rle", 48, 20, 16},
        {"--colours 16 --method lzw", 48, 20, 16},
        {"--colours 16 --method lzw --raw-planes 5", 64, 33, 16},
        {"--colours 16 --method rle --raw-planes 8 --home 13,7", 640, 101, 16},
        {"--colours 16 --method lzw", 640, 480, 16},  // a whole screen: 38400 bytes a plane
        {"--colours 256", 320, 200, 256},
        {"--colours 256 --home 5,9", 17, 3, 256},
    };
    for (const Case& c : cases) {
        Picture in = pattern(c.width, c.height, c.colours);
        ASSERT_TRUE(tool_png::write("in.png", in));
        std::string out;
        ASSERT_EQ(run(kClip + " from-png in.png pic.ecp " + c.args, &out), 0) << c.args << out;
        ASSERT_EQ(run(kClip + " to-png pic.ecp back.png", &out), 0) << c.args << out;
        Picture back;
        ASSERT_TRUE(tool_png::read("back.png", back));
        EXPECT_EQ(back.width, in.width) << c.args;
        EXPECT_EQ(back.height, in.height) << c.args;
        EXPECT_EQ(back.palette, in.palette) << c.args;
        EXPECT_EQ(back.pixels, in.pixels) << c.args;
        // info must name the colour count the clip was made with, 16 or 256.
        ASSERT_EQ(run(kClip + " info pic.ecp", &out), 0);
        EXPECT_NE(out.find(c.colours == 16 ? "16 colours" : "256 colours"), std::string::npos);
        // With 16 colours the home column is held to a byte boundary: 13 comes back as 8, the
        // start of the byte holding pixel 13, while the row stays 7.
        if (c.args.find("--home 13,7") != std::string::npos) {
            EXPECT_NE(out.find("home        8,7"), std::string::npos) << out;  // byte column
        }
    }
}

// Depth 1 gets 2 colours, depth 2 gets 4, and depths 4 and 8 get 16, so every index fits the
// packed depth the PNG is written with.
TEST(ClipTool, AcceptsPackedIndexedPngsAndRefusesOthers) {
    ScratchDir dir;
    for (int depth : {1, 2, 4, 8}) {
        Picture in = pattern(24, 5, 1 << std::min(depth, 4));
        ASSERT_TRUE(tool_png::write("in.png", in, depth));
        std::string out;
        ASSERT_EQ(run(kClip + " from-png in.png pic.ecp --colours 16 --method rle", &out), 0)
            << depth << out;
        ASSERT_EQ(run(kClip + " to-png pic.ecp back.png"), 0);
        Picture back;
        ASSERT_TRUE(tool_png::read("back.png", back));
        EXPECT_EQ(back.pixels, in.pixels) << depth;
        // The clip keeps 16 entries; those the picture had come back unchanged.
        EXPECT_TRUE(std::equal(in.palette.begin(), in.palette.end(), back.palette.begin()));
        EXPECT_EQ(back.palette.size(), 16u);
    }
    struct Refusal {
        std::string what;
        std::string args;
        std::string message;
        int code;  // 1 a file refused, 2 a usage error
    };
    // rgb.png is true colour, many.png has 40 palette entries, big.png has 400 x 200 = 80000
    // pixels (over 65535), and notpng.png holds only five text bytes.
    ASSERT_TRUE(tool_png::write("rgb.png", pattern(8, 2, 4), 8, PNG_COLOR_TYPE_RGB));
    ASSERT_TRUE(tool_png::write("many.png", pattern(8, 2, 40)));
    ASSERT_TRUE(tool_png::write("big.png", pattern(400, 200, 16)));
    write_file("notpng.png", Bytes{'h', 'e', 'l', 'l', 'o'});
    // Each message need only appear somewhere in the collected output; argument errors such as a
    // missing --colours or a home of 70000 must exit with 2.
    const Refusal refusals[] = {
        {"true colour", "rgb.png x.ecp --colours 16", "not an indexed PNG", 1},
        {"not a PNG", "notpng.png x.ecp --colours 16", "not a PNG", 1},
        {"palette too long", "many.png x.ecp --colours 16", "at most 16 entries", 1},
        {"too many pixels", "big.png x.ecp --colours 256", "at most 65535 pixels", 1},
        {"a folder", ". x.ecp --colours 16", "clip: .: cannot read: Is a directory", 1},
        {"no kind", "many.png x.ecp", "--colours", 2},
        {"bad method", "many.png x.ecp --colours 256 --method zip", "--method", 2},
        {"bad home", "many.png x.ecp --colours 256 --home 3,70000", "from 0 to 65535", 2},
    };
    for (const Refusal& r : refusals) {
        std::string out;
        EXPECT_EQ(run(kClip + " from-png " + r.args, &out), r.code) << r.what;
        EXPECT_NE(out.find(r.message), std::string::npos) << r.what << ": " << out;
    }
    std::string out;
    // Fifty bytes cannot hold a clip header, so to-png fails with 1 and the message carries the
    // count 50.
    write_file("short.ecp", Bytes(50, 7));
    EXPECT_EQ(run(kClip + " to-png short.ecp x.png", &out), 1);
    EXPECT_NE(out.find("Unable to read in entire header.  50"), std::string::npos) << out;
}

// Round trips through lzw-encode and lzw-decode at 9, 10 and 12 bits, each width writing over the
// data.Z and back files of the one before.
TEST(ClipTool, CodersOnWholeFiles) {
    ScratchDir dir;
    Bytes data = wordy_data(200000, 21);
    write_file("data", data);
    std::string out;
    for (const char* bits : {"9", "10", "12"}) {
        ASSERT_EQ(run(kClip + " lzw-encode data data.Z --bits " + std::string(bits)), 0);
        ASSERT_EQ(run(kClip + " lzw-decode data.Z back", &out), 0) << out;
        EXPECT_TRUE(read_file("back") == data) << bits;
    }
    // A stream that decodes far larger than itself.
    Bytes zeros(3000000, 0);
    write_file("zeros.Z", lzw_pack(zeros, 12, true));
    ASSERT_EQ(run(kClip + " lzw-decode zeros.Z zeros", &out), 0) << out;
    EXPECT_TRUE(read_file("zeros") == zeros);
    // Damaged and foreign streams.
    write_file("bad.Z", pack_codes(0x8C, {{9, {'a', 'b', 400}}}));
    EXPECT_EQ(run(kClip + " lzw-decode bad.Z bad", &out), 1);
    EXPECT_NE(out.find("damaged"), std::string::npos);
    EXPECT_EQ(read_file("bad"), (Bytes{'a', 'b'}));
    // The bytes 1F 8B start a gzip stream, which the decoder refuses with the compress program's
    // message.
    write_file("gz.Z", Bytes{0x1F, 0x8B, 8, 0});
    EXPECT_EQ(run(kClip + " lzw-decode gz.Z gz", &out), 1);
    EXPECT_NE(out.find("Input not in compressed format"), std::string::npos);

    // rle-decode needs --count, the number of bytes to produce; with the exact size the file comes
    // back whole.
    ASSERT_EQ(run(kClip + " rle-encode data data.rle"), 0);
    ASSERT_EQ(run(kClip + " rle-decode data.rle back --count " + std::to_string(data.size())), 0);
    EXPECT_TRUE(read_file("back") == data);
    // With a count of 100 the rest of the stream cannot fit, so the decoder writes the first 100
    // bytes, exits with 1 and reports damage.
    EXPECT_EQ(run(kClip + " rle-decode data.rle back --count 100", &out), 1);
    EXPECT_NE(out.find("damaged"), std::string::npos);
    EXPECT_EQ(read_file("back").size(), 100u);
}
