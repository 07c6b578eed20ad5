// The LZW decoder on streams of the Unix compress program: hand-made streams
// for the reader's rules, streams compress wrote (kept as fixtures), the
// encoder's streams, the installed compress both ways, refusals and damaged
// input.
#include <gtest/gtest.h>

#include <cstring>

#include "pictures/lzw.h"
#include "pictures/lzw_pack.h"
#include "tool_support.h"

using namespace test_support;

namespace {

struct Decoded {
    Bytes out;
    LzwStatus status;
    std::string err;
};

// Decodes from an exact-size heap copy (so a read past the end is caught by
// the sanitizers) into a buffer of the given capacity.
Decoded decode(const Bytes& stream, size_t capacity) {
    Bytes source(stream);
    Decoded d;
    d.out.assign(capacity, 0xEE);
    testing::internal::CaptureStderr();
    size_t n = lzw_unpack(source.data(), d.out.data(), source.size(), capacity, &d.status);
    d.err = testing::internal::GetCapturedStderr();
    d.out.resize(n);
    return d;
}

Bytes text(const char* s) {
    return Bytes(s, s + std::strlen(s));
}

}  // namespace

TEST(LzwDecode, HandMadeStreamsFollowTheReaderRules) {
    struct Case {
        const char* what;
        Bytes stream;
        Bytes expected;
    };
    std::vector<uint32_t> literals;
    Bytes literal_bytes;
    for (uint32_t i = 0; i < 257; ++i) {
        literals.push_back((i * 7) % 256);
        literal_bytes.push_back(static_cast<uint8_t>((i * 7) % 256));
    }
    Bytes nine_bit_expected = literal_bytes;
    nine_bit_expected.push_back('Z');
    const Case cases[] = {
        // A code one past the table: the previous string plus its first byte.
        {"code not yet in the table", pack_codes(0x8C, {{9, {'a', 257, 'b'}}}), text("aaab")},
        // After a clear the rest of the group is skipped; the next code comes
        // from a fresh group at 9 bits.
        {"clear skips the group", pack_codes(0x8C, {{9, {'x', 256}}, {9, {'y'}}}), text("xy")},
        // Without block mode 256 is an ordinary code, the first free one.
        {"no block mode", pack_codes(0x0C, {{9, {'a', 'b', 256, 257}}}), text("ababba")},
        // 9-bit streams: once the table is full the width still grows to 10.
        {"9-bit table full moves to 10 bits", pack_codes(0x09, {{9, literals}, {10, {'Z'}}}),
         nine_bit_expected},
    };
    for (const Case& c : cases) {
        Decoded d = decode(c.stream, 4096);
        EXPECT_EQ(d.status, LzwStatus::ok) << c.what;
        EXPECT_EQ(d.out, c.expected) << c.what;
        EXPECT_EQ(d.err, "") << c.what;
    }
}

// Streams the compress program wrote (tests/fixtures/lzw): each width it
// writes, full tables, a clear code once the ratio dropped, and codes used
// before their entry was complete.
TEST(LzwDecode, ReadsStreamsOfTheCompressProgram) {
    const struct {
        const char* stream;
        const char* plain;
        int bits;
    } cases[] = {
        {"words.txt.b10.Z", "words.txt", 10}, {"words.txt.b11.Z", "words.txt", 11},
        {"words.txt.b12.Z", "words.txt", 12}, {"mixed.bin.b10.Z", "mixed.bin", 10},
        {"runs.bin.b12.Z", "runs.bin", 12},
    };
    for (const auto& c : cases) {
        const Bytes plain = read_file(fixture(std::string("lzw/") + c.plain));
        const Bytes stream = read_file(fixture(std::string("lzw/") + c.stream));
        ASSERT_FALSE(plain.empty()) << c.plain;
        ASSERT_GT(stream.size(), 3u) << c.stream;
        EXPECT_EQ(stream[2], 0x80 | c.bits) << c.stream;  // block mode, the width asked for
        Decoded d = decode(stream, plain.size() + 16);
        EXPECT_EQ(d.status, LzwStatus::ok) << c.stream;
        EXPECT_EQ(d.err, "") << c.stream;
        EXPECT_TRUE(d.out == plain) << c.stream << ": " << d.out.size() << " bytes decoded, "
                                    << plain.size() << " expected";
    }
}

TEST(LzwDecode, RoundTripsTheEncoderAtEveryWidthAndMode) {
    const Bytes inputs[] = {
        Bytes{},
        text("a"),
        Bytes(70000, 'q'),      // long runs: strings up to the table's longest
        wordy_data(300000, 1),  // fills the table; clears in block mode
        noise_data(120000, 2),  // incompressible: ratio drops, clears
    };
    for (int bits = 9; bits <= 12; ++bits) {
        for (bool block : {true, false}) {
            for (const Bytes& input : inputs) {
                Bytes stream = lzw_pack(input, bits, block);
                ASSERT_EQ(stream[2], bits | (block ? 0x80 : 0));
                Decoded d = decode(stream, input.size() + 2);
                EXPECT_EQ(d.status, LzwStatus::ok) << bits << " " << block << " " << input.size();
                EXPECT_TRUE(d.out == input) << bits << " " << block << " " << input.size();
            }
        }
    }
}

TEST(LzwDecode, EncoderClearsWhenTheRatioDrops) {
    // Compressible text followed by noise: the table fills on the text and
    // the ratio falls on the noise, so a clear code must appear.
    Bytes input = wordy_data(60000, 3);
    Bytes noise = noise_data(80000, 4);
    input.insert(input.end(), noise.begin(), noise.end());
    Bytes block = lzw_pack(input, 10, true);
    Bytes plain = lzw_pack(input, 10, false);
    EXPECT_NE(block.size(), plain.size());
    EXPECT_EQ(decode(block, input.size()).out, input);
}

TEST(LzwDecode, RefusesOtherStreamsWithTheirMessages) {
    struct Case {
        Bytes stream;
        const char* message;
    };
    const Case cases[] = {
        {{0x1F, 0x8B, 0x08, 0x00, 0x00}, "Input not in compressed format\n"},  // gzip
        {{0x1F}, "Input not in compressed format\n"},
        {{0x1F, 0x9D, 0x8D, 0x61, 0x00}, "data compressed with 13 bits, can only handle 12 bits\n"},
        {{0x1F, 0x9D, 0x90, 0x61, 0x00}, "data compressed with 16 bits, can only handle 12 bits\n"},
    };
    for (const Case& c : cases) {
        Decoded d = decode(c.stream, 64);
        EXPECT_EQ(d.status, LzwStatus::refused);
        EXPECT_TRUE(d.out.empty());
        EXPECT_EQ(d.err, c.message);
    }
}

TEST(LzwDecode, HeaderOnlyStreamWritesNothingQuietly) {
    Decoded d = decode({0x1F, 0x9D, 0x8C}, 16);
    EXPECT_EQ(d.status, LzwStatus::ok);
    EXPECT_TRUE(d.out.empty());
    EXPECT_EQ(d.err, "");
}

TEST(LzwDecode, StopsAtTheEndOfTheDestination) {
    Bytes input = wordy_data(5000, 5);
    Bytes stream = lzw_pack(input, 12, true);
    Bytes source(stream);
    for (size_t capacity : {size_t{0}, size_t{1}, size_t{777}, input.size() - 1}) {
        Bytes out(capacity + 16, 0xEE);
        LzwStatus status;
        size_t n = lzw_unpack(source.data(), out.data(), source.size(), capacity, &status);
        EXPECT_EQ(status, LzwStatus::output_full) << capacity;
        EXPECT_EQ(n, capacity);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<long>(n), input.begin()));
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(capacity), out.end(),
                                [](uint8_t b) { return b == 0xEE; }))
            << "wrote past the destination at capacity " << capacity;
    }
}

TEST(LzwDecode, CutStreamsDecodeToAPrefixAndImpossibleCodesStop) {
    Bytes input = wordy_data(3000, 6);
    Bytes stream = lzw_pack(input, 11, true);
    // Every truncation reads only inside the shortened block.
    for (size_t len = 3; len < stream.size(); len += 7) {
        Bytes cut(stream.begin(), stream.begin() + static_cast<long>(len));
        Decoded d = decode(cut, input.size());
        ASSERT_EQ(d.status, LzwStatus::ok) << len;
        ASSERT_LE(d.out.size(), input.size());
        ASSERT_TRUE(std::equal(d.out.begin(), d.out.end(), input.begin())) << len;
    }
    // A code beyond the next free one cannot come from a compressor.
    Decoded bad = decode(pack_codes(0x8C, {{9, {'a', 'b', 300, 'c'}}}), 64);
    EXPECT_EQ(bad.status, LzwStatus::bad_code);
    EXPECT_EQ(bad.out, text("ab"));
    // Neither can a first code that is not a character.
    EXPECT_EQ(decode(pack_codes(0x8C, {{9, {260}}}), 64).status, LzwStatus::bad_code);
}

// Our streams read back through the system's uncompress (and ncompress's
// own decoder when it is there) at every width, with and without block
// mode, on text, random bytes, one repeated byte and nothing at all.
TEST(LzwEncode, StreamsReadBackThroughUncompress) {
    if (!have_program("uncompress")) GTEST_SKIP() << "uncompress is not installed";
    std::vector<std::string> readers = {"uncompress -c"};
    if (have_program("uncompress.real")) readers.push_back("uncompress.real -c");
    ScratchDir dir;
    const struct {
        const char* what;
        Bytes data;
    } inputs[] = {{"text", wordy_data(200000, 7)},
                  {"random", noise_data(90000, 8)},
                  {"constant", Bytes(70000, 0)},
                  {"empty", Bytes{}}};
    const std::string ours = dir.file("ours.Z");
    const std::string back = dir.file("back");
    for (const auto& input : inputs) {
        for (int bits = 9; bits <= 12; ++bits) {
            for (bool block : {true, false}) {
                write_file(ours, lzw_pack(input.data, bits, block));
                for (const std::string& reader : readers) {
                    std::string err;
                    ASSERT_EQ(run(reader + " < " + ours + " > " + back, &err), 0)
                        << reader << " " << input.what << " " << bits << ": " << err;
                    EXPECT_TRUE(read_file(back) == input.data)
                        << reader << " " << input.what << " " << bits << " block " << block;
                }
            }
        }
    }
}

// Against the real compress program at the widths whose streams it writes
// correctly (its 9-bit streams keep 9-bit codes where decoders widen them):
// we read its streams, and ours are the same bytes, clear codes included.
TEST(LzwEncode, InteroperatesWithCompress) {
    if (!have_program("compress")) GTEST_SKIP() << "compress is not installed";
    ScratchDir dir;
    // Text whose ratio falls when noise follows, so that clears are sent.
    Bytes mixed = wordy_data(60000, 3);
    const Bytes noise = noise_data(80000, 4);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    const Bytes inputs[] = {wordy_data(200000, 7), noise_data(90000, 8), Bytes(50000, 0), mixed};
    int n = 0;
    for (const Bytes& input : inputs) {
        std::string plain = dir.file("in" + std::to_string(n++));
        write_file(plain, input);
        for (int bits = 10; bits <= 12; ++bits) {
            std::string theirs = plain + ".theirs.Z";
            // compress exits with 2 when the stream is longer than the input.
            const int status =
                run("compress -c -b " + std::to_string(bits) + " " + plain + " > " + theirs);
            ASSERT_TRUE(status == 0 || status == 2) << status;
            const Bytes stream = read_file(theirs);
            Decoded d = decode(stream, input.size() + 2);
            EXPECT_EQ(d.status, LzwStatus::ok) << bits;
            EXPECT_TRUE(d.out == input) << "their " << bits << "-bit stream of " << plain;
            EXPECT_TRUE(lzw_pack(input, bits, true) == stream)
                << "our " << bits << "-bit stream of " << plain << " differs from theirs";
        }
    }
}
