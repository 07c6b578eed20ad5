#include "display/adapters.h"

#include <array>
#include <utility>

#include "platform/bios/regs.h"
#include "platform/memory/memory.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"

AdapterRecord g_adapters;

namespace {

// BIOS display combination code -> subsystem.
constexpr std::array<uint8_t, 13> kDccSubsystem = {0, 1, 2, 0, 3, 3, 0, 5, 5, 0, 4, 4, 4};
// EGA switch setting / 2 -> display attached.
constexpr std::array<uint8_t, 6> kEgaSwitchDisplay = {2, 3, 1, 2, 3, 1};

constexpr uint16_t kBiosDataSegment = 0x40;
constexpr uint16_t kCrtBaseOffset = 0x63;
constexpr uint16_t kModeControlOffset = 0x65;
constexpr uint16_t kMonoStatusPort = 0x3BA;

uint8_t dcc_subsystem(uint8_t code) {
    return code < kDccSubsystem.size() ? kDccSubsystem[code] : kAdapterNone;
}

void store(uint8_t subsystem, uint8_t display) {
    if (g_adapters.primary_subsystem == 0) {
        g_adapters.primary_subsystem = subsystem;
        g_adapters.primary_display = display;
    } else {
        g_adapters.secondary_subsystem = subsystem;
        g_adapters.secondary_display = display;
    }
}

// Writes a pattern into the cursor-location-low register of the CRT
// controller at `index_port` and reads it back.
bool crt_controller_answers(uint16_t index_port) {
    const auto data_port = static_cast<uint16_t>(index_port + 1);
    port_out(index_port, 0x0F);
    const uint8_t kept = port_in(data_port);
    port_out(data_port, 0x66);
    // The original waited 256 loop turns here for the bus to settle; the
    // software ports answer at once.
    const uint8_t back = port_in(data_port);
    port_out(data_port, kept);
    return back == 0x66;
}

}  // namespace

void bios_set_mode(uint8_t mode) {
    Regs r;
    r.ax = mode;
    bios_video(r);
}

uint8_t bios_get_mode() {
    Regs r;
    r.ax = 0x0F00;
    bios_video(r);
    return r.al();
}

void set_dac_register(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    Regs r;
    r.ax = 0x1010;
    r.bx = index;
    r.set_dh(red);
    r.set_ch(green);
    r.set_cl(blue);
    bios_video(r);
}

void select_bright_backgrounds() {
    Regs r;
    r.ax = 0x1003;
    r.bx = 0;
    bios_video(r);
}

void cga_blink_off() {
    const auto control =
        static_cast<uint8_t>(mem_read8(kBiosDataSegment, kModeControlOffset) & 0x1F);
    const auto crt_base =
        static_cast<uint16_t>(mem_read8(kBiosDataSegment, kCrtBaseOffset) |
                              (mem_read8(kBiosDataSegment, kCrtBaseOffset + 1) << 8));
    port_out(static_cast<uint16_t>(crt_base + 4), control);
    mem_write8(kBiosDataSegment, kModeControlOffset, control);
}

bool adapter_has_attribute_controller() {
    const uint8_t a = g_adapters.primary_subsystem;
    return a == kAdapterEga || a == kAdapterMcga || a == kAdapterVga;
}

void detect_adapters() {
    g_adapters = AdapterRecord{};
    bool try_ega = true;
    bool try_cga = true;
    bool try_mono = true;

    // 1. Display combination code (VGA and MCGA BIOS).
    Regs r;
    r.ax = 0x1A00;
    bios_video(r);
    if (r.al() == 0x1A) {
        if (r.bh() != 0) g_adapters.secondary_subsystem = dcc_subsystem(r.bh());
        g_adapters.primary_subsystem = dcc_subsystem(r.bl());
        try_ega = try_cga = try_mono = false;
        // A monochrome adapter is looked at again by the monochrome test,
        // which tells an MDA from a Hercules card.
        if (g_adapters.primary_subsystem == kAdapterMda) {
            g_adapters.primary_subsystem = 0;
            g_adapters.primary_display = 0;
            try_mono = true;
        } else if (g_adapters.secondary_subsystem == kAdapterMda) {
            g_adapters.secondary_subsystem = 0;
            g_adapters.secondary_display = 0;
            try_mono = true;
        }
    }

    // 2. EGA information.
    if (try_ega) {
        Regs e;
        e.ax = 0x1200;
        e.bx = 0x10;
        bios_video(e);
        if (e.bl() != 0x10) {
            const unsigned setting = e.cl() / 2u;
            const uint8_t display =
                setting < kEgaSwitchDisplay.size() ? kEgaSwitchDisplay[setting] : kMonitorNone;
            store(kAdapterEga, display);
            if (display == kMonitorMono) {
                try_mono = false;
            } else {
                try_cga = false;
            }
        }
    }

    // 3. A colour CRT controller.
    if (try_cga && crt_controller_answers(0x3D4)) store(kAdapterCga, kMonitorCga);

    // 4. A monochrome CRT controller; a Hercules card toggles bit 7 of its
    // status port with the vertical retrace.
    if (try_mono && crt_controller_answers(0x3B4)) {
        const uint8_t first = port_in(kMonoStatusPort) & 0x80;
        bool changed = false;
        for (int i = 0; i < 32768 && !changed; ++i) {
            changed = (port_in(kMonoStatusPort) & 0x80) != first;
        }
        if (changed) {
            store(kAdapterHercules, kMonitorMono);
        } else {
            store(kAdapterMda, kMonitorMono);
        }
    }

    // 5. With two older adapters, the one whose kind of mode is active is the
    // primary one.
    if (g_adapters.secondary_subsystem != 0 && g_adapters.primary_subsystem < 4 &&
        g_adapters.secondary_subsystem < 4) {
        const bool mono_mode = (bios_get_mode() & 7) == 7;
        const bool mono_primary = g_adapters.primary_display == kMonitorMono;
        if (mono_mode != mono_primary) {
            std::swap(g_adapters.primary_subsystem, g_adapters.secondary_subsystem);
            std::swap(g_adapters.primary_display, g_adapters.secondary_display);
        }
    }
}

int16_t is_mono_text_mode() {
    return bios_get_mode() == 7 ? 1 : 0;
}

void prepare_text_attributes() {
    const uint8_t a = g_adapters.primary_subsystem;
    if (adapter_has_attribute_controller()) {
        select_bright_backgrounds();
    } else if (a == kAdapterCga) {
        cga_blink_off();
    }
    if (a == kAdapterVga) {
        set_dac_register(60, 63, 0, 0);
    } else if (a == kAdapterMcga) {
        set_dac_register(12, 63, 0, 0);
    }
}

void adapters_reset() {
    g_adapters = AdapterRecord{};
}
