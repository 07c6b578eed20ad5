// The run-length decoder and encoder of the PCX scheme.
#include <gtest/gtest.h>

#include "pictures/rle.h"
#include "pictures/rle_pack.h"
#include "tool_support.h"

using namespace test_support;

namespace {

struct Unpacked {
    Bytes out;
    bool damaged;
};

Unpacked unpack(const Bytes& stream, size_t capacity) {
    Bytes source(stream);  // exact size: reads past it are caught
    Bytes out(capacity + 8, 0xEE);
    Unpacked u;
    // With no room the destination may be null, as an empty buffer's is.
    uint8_t* destination = capacity == 0 ? nullptr : out.data();
    size_t n = rle_unpack(source.data(), destination, source.size(), capacity, &u.damaged);
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(capacity), out.end(), [](uint8_t b) {
        return b == 0xEE;
    })) << "wrote past the destination";
    out.resize(n);
    u.out = out;
    return u;
}

}  // namespace

TEST(RleUnpack, DecodesRunsAndLiterals) {
    struct Case {
        Bytes stream;
        size_t capacity;
        Bytes expected;
        bool damaged;
    };
    const Case cases[] = {
        {{0xC3, 0x07, 0x41}, 16, {0x07, 0x07, 0x07, 0x41}, false},
        {{0xC0, 0x55}, 16, {}, false},                      // a run of none
        {{0xC1, 0xC5, 0x10}, 16, {0xC5, 0x10}, false},      // high byte as a run of one
        {{0xFF, 0x00}, 63, Bytes(63, 0x00), false},         // longest run
        {{0x01, 0x02, 0xC4}, 16, {0x01, 0x02}, true},       // ends inside a pair
        {{0xC5, 0x33, 0x01}, 3, {0x33, 0x33, 0x33}, true},  // overruns: cut
        {{0x01, 0x02, 0x03}, 2, {0x01, 0x02}, true},
        {{}, 4, {}, false},
        {{0xC0, 0x55, 0xC3, 0x10}, 0, {}, true},  // no room at all
    };
    for (const Case& c : cases) {
        Unpacked u = unpack(c.stream, c.capacity);
        EXPECT_EQ(u.out, c.expected);
        EXPECT_EQ(u.damaged, c.damaged);
    }
}

// Bodies as PCX writers make them: odd bytes per line with a pad byte, runs
// that stop at line ends, single high bytes written as runs of one.
TEST(RleUnpack, ReadsBodiesOfPcxWriters) {
    const Bytes body = {
        0xC3, 0xAA, 0xC1, 0xF0, 0x00,              // line 1: AA AA AA F0 00 (5 bytes)
        0x12, 0xC1, 0xC0, 0xC2, 0x34, 0xC1, 0xFF,  // line 2: 12 C0 34 34 FF
        0xC5, 0x00,                                // line 3: five zeros
    };
    const Bytes expected = {0xAA, 0xAA, 0xAA, 0xF0, 0x00, 0x12, 0xC0, 0x34,
                            0x34, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
    Unpacked u = unpack(body, expected.size());
    EXPECT_EQ(u.out, expected);
    EXPECT_FALSE(u.damaged);
}

TEST(RlePack, RoundTripsAndKeepsRunsInsideRows) {
    Bytes mixed = noise_data(5000, 11);
    for (size_t i = 0; i < mixed.size(); i += 97) {
        std::fill_n(mixed.begin() + static_cast<long>(i), std::min<size_t>(70, mixed.size() - i),
                    static_cast<uint8_t>(i));
    }
    const Bytes inputs[] = {Bytes{}, Bytes(1, 0xC0), Bytes(200, 0xFE), mixed};
    for (const Bytes& input : inputs) {
        for (size_t row : {size_t{0}, size_t{7}, size_t{80}}) {
            Bytes packed = rle_pack(input, row);
            Unpacked u = unpack(packed, input.size());
            EXPECT_EQ(u.out, input) << input.size() << " row " << row;
            EXPECT_FALSE(u.damaged);
            if (row != 0 && !input.empty()) {
                // Decoding row by row must consume whole pairs per row.
                size_t in = 0;
                for (size_t start = 0; start < input.size(); start += row) {
                    size_t want = std::min(row, input.size() - start);
                    size_t got = 0;
                    while (got < want) {
                        ASSERT_LT(in, packed.size());
                        uint8_t b = packed[in++];
                        got += b >= 0xC0 ? (++in, b & 0x3F) : 1;
                    }
                    ASSERT_EQ(got, want) << "a run crosses a row end";
                }
            }
        }
    }
    EXPECT_EQ(rle_pack(Bytes{0xC0}), (Bytes{0xC1, 0xC0}));
    EXPECT_EQ(rle_pack(Bytes(64, 7)), (Bytes{0xFF, 7, 7}));
}
