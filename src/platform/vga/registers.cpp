// The VGA's I/O ports: attribute controller, sequencer, graphics controller,
// DAC, miscellaneous output, CRT controller and input status.
//
// The CRT controller answers at 3D4h/3D5h in colour modes and at 3B4h/3B5h
// in mode 7, as on the VGA; the other pair and the other status port read
// FFh like absent hardware. Its registers are stored and read back; the
// picture uses only the start address and the cursor registers. Ports of
// the CGA and MDA (3B8h, 3D8h, 3D9h) are not decoded by a VGA: writes are
// ignored, reads give FFh.
#include "platform/vga/vga_state.h"

namespace {

bool mono_io() {
    return (g_vga.misc_output & 0x01) == 0;
}

void attr_write(uint8_t value) {
    auto& g = g_vga;
    if (!g.attr_data_next) {
        g.attr_index = value & 0x3F;
    } else {
        const int index = g.attr_index & 0x1F;
        if (index < static_cast<int>(g.attr.size())) {
            g.attr[index] = index < 16 ? (value & 0x3F) : value;
        }
    }
    g.attr_data_next = !g.attr_data_next;
}

uint8_t attr_read_data() {
    const int index = g_vga.attr_index & 0x1F;
    return index < static_cast<int>(g_vga.attr.size()) ? g_vga.attr[index] : 0;
}

void dac_write_data(uint8_t value) {
    auto& g = g_vga;
    g.dac_pending[g.dac_write_step] = value & 0x3F;
    if (++g.dac_write_step == 3) {
        g.dac[g.dac_write_index] = {g.dac_pending[0], g.dac_pending[1], g.dac_pending[2]};
        g.dac_write_step = 0;
        ++g.dac_write_index;  // wraps from 255 to 0
    }
}

uint8_t dac_read_data() {
    auto& g = g_vga;
    const DacEntry& e = g.dac[g.dac_read_index];
    const uint8_t value = g.dac_read_step == 0 ? e.r : g.dac_read_step == 1 ? e.g : e.b;
    if (++g.dac_read_step == 3) {
        g.dac_read_step = 0;
        ++g.dac_read_index;
    }
    return value;
}

}  // namespace

uint8_t vga_port_in(uint16_t port) {
    auto& g = g_vga;
    switch (port) {
        case 0x3C0:
            return g.attr_index;
        case 0x3C1:
            return attr_read_data();
        case 0x3C2:
            return 0x10;  // input status 0: switch sense, no interrupt
        case 0x3C4:
            return g.seq_index;
        case 0x3C5:
            return g.seq_index < g.seq.size() ? g.seq[g.seq_index] : 0xFF;
        case 0x3C6:
            return g.pel_mask;
        case 0x3C7:
            return g.dac_state;
        case 0x3C8:
            return g.dac_write_index;
        case 0x3C9:
            return dac_read_data();
        case 0x3CA:
            return 0x00;  // feature control
        case 0x3CC:
            return g.misc_output;
        case 0x3CE:
            return g.gc_index;
        case 0x3CF:
            return g.gc_index < g.gc.size() ? g.gc[g.gc_index] : 0xFF;
        case 0x3B4:
        case 0x3D4:
            if (mono_io() != (port == 0x3B4)) return 0xFF;
            return g.crtc_index;
        case 0x3B5:
        case 0x3D5:
            if (mono_io() != (port == 0x3B5)) return 0xFF;
            return g.crtc_index < g.crtc.size() ? g.crtc[g.crtc_index] : 0xFF;
        case 0x3BA:
        case 0x3DA:
            if (mono_io() != (port == 0x3BA)) return 0xFF;
            return vga_input_status();
        default:
            return 0xFF;
    }
}

void vga_port_out(uint16_t port, uint8_t value) {
    auto& g = g_vga;
    ++g.writes;
    switch (port) {
        case 0x3C0:
            attr_write(value);
            break;
        case 0x3C2:
            g.misc_output = value;
            break;
        case 0x3C4:
            g.seq_index = value & 0x07;
            break;
        case 0x3C5:
            if (g.seq_index < g.seq.size()) g.seq[g.seq_index] = value;
            break;
        case 0x3C6:
            g.pel_mask = value;
            break;
        case 0x3C7:
            g.dac_read_index = value;
            g.dac_read_step = 0;
            g.dac_state = 0x03;
            break;
        case 0x3C8:
            g.dac_write_index = value;
            g.dac_write_step = 0;
            g.dac_state = 0x00;
            break;
        case 0x3C9:
            dac_write_data(value);
            break;
        case 0x3CE:
            g.gc_index = value & 0x0F;
            break;
        case 0x3CF:
            if (g.gc_index < g.gc.size()) g.gc[g.gc_index] = value;
            break;
        case 0x3B4:
        case 0x3D4:
            if (mono_io() == (port == 0x3B4)) g.crtc_index = value & 0x1F;
            break;
        case 0x3B5:
        case 0x3D5:
            if (mono_io() == (port == 0x3B5) && g.crtc_index < g.crtc.size()) {
                g.crtc[g.crtc_index] = value;
            }
            break;
        default:
            break;  // feature control and undecoded ports
    }
}
