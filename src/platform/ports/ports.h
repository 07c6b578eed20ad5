// I/O port space of the substitute PC. Dispatches to the VGA register file
// (3B4h-3BAh, 3C0h-3DAh), the timer's speaker channel (42h, 43h) and the
// speaker control port (61h). Ports no device answers read as FFh.
#pragma once
#include <cstdint>

uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t value);
// Word output: low byte to port, high byte to port + 1 (index/data pairs).
void port_outw(uint16_t port, uint16_t value);
