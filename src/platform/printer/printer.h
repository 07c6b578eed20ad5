// Printer port (DOS handle 4 / LPT1). The sink is a file chosen by an option;
// its state can be set to offline or out of paper (headless scripts).
#pragma once
#include <cstdint>
#include <string>

enum class PrinterState { Ready, Offline, PaperOut };

// Output-status query: true when the device is ready to take a byte.
bool printer_ready();
PrinterState printer_state();
// Write one byte; false on a device fault (not ready), which the caller
// reports through its critical-error handling.
bool printer_write(uint8_t byte);

void printer_set_state(PrinterState state);
// Output goes to a new file at `path` (false if it cannot be created);
// nullptr closes the sink and discards output from then on (the default).
bool printer_set_sink(const char* path, std::string* reason = nullptr);
