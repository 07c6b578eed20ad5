// The planar frame buffer through the graphics controller: write modes, read
// modes, latches and the map mask, driven through ports and A000h.
#include <gtest/gtest.h>

#include <array>

#include "platform/memory/memory.h"
#include "vga_test_util.h"

namespace {

constexpr uint16_t kA000 = 0xA000;
constexpr uint16_t kOffset = 0x1234;

// Puts the bytes of the four planes at kOffset (through the map mask and
// write mode 0, as a program would), then resets the controller.
void fill_planes(const std::array<uint8_t, 4>& bytes) {
    gc_write(5, 0x00);
    gc_write(1, 0x00);
    gc_write(3, 0x00);
    gc_write(8, 0xFF);
    for (int p = 0; p < 4; ++p) {
        map_mask(static_cast<uint8_t>(1 << p));
        mem_write8(kA000, kOffset, bytes[p]);
    }
    map_mask(0x0F);
}

std::array<uint8_t, 4> planes_at(uint16_t offset) {
    return {vga_plane(0)[offset], vga_plane(1)[offset], vga_plane(2)[offset], vga_plane(3)[offset]};
}

struct WriteCase {
    const char* name;
    uint8_t mode;       // graphics controller register 5
    uint8_t set_reset;  // register 0
    uint8_t enable;     // register 1
    uint8_t rotate;     // register 3
    uint8_t bit_mask;   // register 8
    uint8_t mask;       // sequencer map mask
    uint8_t value;      // the processor byte
    std::array<uint8_t, 4> before;
    std::array<uint8_t, 4> after;
};

class WriteModes : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteModes, PlaneBytesAfterLatchedWrite) {
    const WriteCase& c = GetParam();
    set_mode(0x12);
    fill_planes(c.before);
    // A second address with other bytes proves the latches come from the read.
    mem_write8(kA000, kOffset + 1, 0x5A);
    gc_write(5, 0x00);
    (void)mem_read8(kA000, kOffset);  // loads the latches
    gc_write(0, c.set_reset);
    gc_write(1, c.enable);
    gc_write(3, c.rotate);
    gc_write(8, c.bit_mask);
    map_mask(c.mask);
    gc_write(5, c.mode);
    mem_write8(kA000, kOffset, c.value);
    EXPECT_EQ(planes_at(kOffset), c.after) << c.name;
}

const std::array<uint8_t, 4> kBefore = {0x0F, 0x33, 0x55, 0xFF};

INSTANTIATE_TEST_SUITE_P(
    Table, WriteModes,
    ::testing::Values(
        // Write mode 0, set/reset enabled on all planes: colour 0101b everywhere.
        WriteCase{"mode0 set/reset replace",
                  0x00,
                  0x05,
                  0x0F,
                  0x00,
                  0xFF,
                  0x0F,
                  0x00,
                  kBefore,
                  {0xFF, 0x00, 0xFF, 0x00}},
        // Only the bit mask's pixels change; the others keep the latch.
        WriteCase{"mode0 set/reset masked",
                  0x00,
                  0x05,
                  0x0F,
                  0x00,
                  0x1C,
                  0x0F,
                  0x00,
                  kBefore,
                  {0x1F, 0x23, 0x5D, 0xE3}},
        // XOR with the latches: function select 18h.
        WriteCase{"mode0 set/reset xor",
                  0x00,
                  0x0F,
                  0x0F,
                  0x18,
                  0xF0,
                  0x0F,
                  0x00,
                  kBefore,
                  {0xFF, 0xC3, 0xA5, 0x0F}},
        WriteCase{"mode0 set/reset and",
                  0x00,
                  0x03,
                  0x0F,
                  0x08,
                  0xFF,
                  0x0F,
                  0x00,
                  kBefore,
                  {0x0F, 0x33, 0x00, 0x00}},
        WriteCase{"mode0 set/reset or",
                  0x00,
                  0x03,
                  0x0F,
                  0x10,
                  0xFF,
                  0x0F,
                  0x00,
                  kBefore,
                  {0xFF, 0xFF, 0x55, 0xFF}},
        // Set/reset disabled: the processor byte goes to every written plane.
        WriteCase{"mode0 cpu byte",
                  0x00,
                  0x00,
                  0x00,
                  0x00,
                  0xFF,
                  0x0F,
                  0xA5,
                  kBefore,
                  {0xA5, 0xA5, 0xA5, 0xA5}},
        // Enable set/reset on planes 0 and 2 only: those take set/reset (0).
        WriteCase{"mode0 partial enable",
                  0x00,
                  0x00,
                  0x05,
                  0x00,
                  0xFF,
                  0x0F,
                  0xA5,
                  kBefore,
                  {0x00, 0xA5, 0x00, 0xA5}},
        // The data rotate count turns the processor byte right.
        WriteCase{"mode0 rotate",
                  0x00,
                  0x00,
                  0x00,
                  0x01,
                  0xFF,
                  0x0F,
                  0x03,
                  kBefore,
                  {0x81, 0x81, 0x81, 0x81}},
        // The map mask keeps planes 1 and 3 untouched.
        WriteCase{"mode0 map mask",
                  0x00,
                  0x0F,
                  0x0F,
                  0x00,
                  0xFF,
                  0x05,
                  0x00,
                  kBefore,
                  {0xFF, 0x33, 0xFF, 0xFF}},
        // Write mode 1: the latches, whatever the bit mask and the byte.
        WriteCase{"mode1 latches", 0x01, 0x00, 0x0F, 0x18, 0x00, 0x0F, 0x00, kBefore, kBefore},
        // Write mode 2: the byte's low nibble is the colour (6 = 0110b).
        WriteCase{"mode2 colour",
                  0x02,
                  0x00,
                  0x00,
                  0x00,
                  0xFF,
                  0x0F,
                  0xF6,
                  kBefore,
                  {0x00, 0xFF, 0xFF, 0x00}},
        WriteCase{"mode2 masked",
                  0x02,
                  0x00,
                  0x00,
                  0x00,
                  0x81,
                  0x0F,
                  0x06,
                  kBefore,
                  {0x0E, 0xB3, 0xD5, 0x7E}},
        WriteCase{"mode2 xor",
                  0x02,
                  0x00,
                  0x00,
                  0x18,
                  0xFF,
                  0x0F,
                  0x09,
                  kBefore,
                  {0xF0, 0x33, 0x55, 0x00}},
        // Write mode 3: set/reset colour through the rotated byte AND bit mask.
        WriteCase{"mode3",
                  0x03,
                  0x0A,
                  0x00,
                  0x00,
                  0xF0,
                  0x0F,
                  0x3C,
                  kBefore,
                  {0x0F, 0x33 | 0x30, 0x55 & ~0x30, 0xFF}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(PlanarReads, ReadMode0ReturnsTheSelectedPlaneAndLoadsAllLatches) {
    set_mode(0x12);
    fill_planes({0x11, 0x22, 0x44, 0x88});
    for (uint8_t plane = 0; plane < 4; ++plane) {
        gc_write(4, plane);
        EXPECT_EQ(mem_read8(kA000, kOffset), uint8_t(0x11 << plane));
    }
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(vga_latch(p), uint8_t(0x11 << p));
}

TEST(PlanarReads, ReadMode1ComparesColours) {
    set_mode(0x12);
    // Pixels left to right: colours 0, 1, 2, 3, 4, 5, 6, 15.
    fill_planes({0b01010101, 0b00110011, 0b00001111, 0b00000001});
    gc_write(5, 0x08);
    struct Case {
        uint8_t compare, dont_care, expected;
    };
    for (const Case& c :
         {Case{0x05, 0x0F, 0b00000100}, Case{0x00, 0x0F, 0b10000000}, Case{0x0F, 0x0F, 0b00000001},
          // Plane 2 ignored: 1 and 5 both match 0001b.
          Case{0x01, 0x0B, 0b01000100},
          // Nothing cared for: every pixel matches.
          Case{0x07, 0x00, 0xFF}}) {
        gc_write(2, c.compare);
        gc_write(7, c.dont_care);
        EXPECT_EQ(mem_read8(kA000, kOffset), c.expected)
            << "compare " << int(c.compare) << " care " << int(c.dont_care);
    }
    gc_write(5, 0x00);
}

TEST(PlanarWrites, LatchCopyMovesAllPlanesWithOneByte) {
    set_mode(0x12);
    fill_planes({0xDE, 0xAD, 0xBE, 0xEF});
    gc_write(5, 0x01);
    mem_write8(kA000, 480 * 80, mem_read8(kA000, kOffset));
    gc_write(5, 0x00);
    EXPECT_EQ(planes_at(480 * 80), (std::array<uint8_t, 4>{0xDE, 0xAD, 0xBE, 0xEF}));
}

TEST(LinearMode, Mode13hIsOneBytePerPixelAtA000) {
    set_mode(0x13);
    mem_write8(kA000, 199 * 320 + 319, 0xC8);
    mem_write8(kA000, 0, 0x01);
    EXPECT_EQ(vga_linear()[63999], 0xC8);
    EXPECT_EQ(mem_read8(kA000, 63999), 0xC8);
    EXPECT_EQ(vga_linear()[0], 0x01);
    // The planes are not touched by chain-4 writes.
    EXPECT_EQ(vga_plane(0)[0], 0);
}

}  // namespace
