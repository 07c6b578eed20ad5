/*
 * Routes port reads and writes by address: 42h, 43h and 61h to the speaker, 3B0h-3DFh to the VGA;
 * other ports read FFh and ignore writes.
 */
#include "platform/ports/ports.h"

#include "platform/speaker/speaker.h"
#include "platform/vga/vga.h"

uint8_t port_in(uint16_t port) {
    switch (port) {
        case 0x42:
        case 0x43:
        case 0x61:
            return speaker_port_in(port);
        default:
            if (port >= 0x3B0 && port <= 0x3DF) return vga_port_in(port);
            return 0xFF;
    }
}

void port_out(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x42:
        case 0x43:
        case 0x61:
            speaker_port_out(port, value);
            break;
        default:
            if (port >= 0x3B0 && port <= 0x3DF) vga_port_out(port, value);
            break;
    }
}

// Low byte first, so the index at port is set before port + 1 takes the data byte.
void port_outw(uint16_t port, uint16_t value) {
    port_out(port, static_cast<uint8_t>(value));
    port_out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}
