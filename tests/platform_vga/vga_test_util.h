// Helpers for driving the software VGA the way the program does: BIOS calls
// and port writes.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/bios/regs.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"

inline Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    bios_video(r);
    return r;
}

inline void set_mode(uint8_t mode) {
    int10(mode);
}

inline void gc_write(uint8_t index, uint8_t value) {
    port_out(0x3CE, index);
    port_out(0x3CF, value);
}

inline void map_mask(uint8_t value) {
    port_out(0x3C4, 2);
    port_out(0x3C5, value);
}

// Names cases that carry a BIOS `mode` after it: Mode13h.
struct NamedByMode {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        char name[16];
        std::snprintf(name, sizeof name, "Mode%02Xh", info.param.mode);
        return name;
    }
};
