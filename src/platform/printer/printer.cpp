// The printer: a file sink (or none, when output is discarded) and the state
// a script sets.
#include "platform/printer/printer.h"

#include <cstdio>

#include "platform/host/host_files.h"

namespace {

PrinterState g_state = PrinterState::Ready;
std::FILE* g_sink = nullptr;

}  // namespace

bool printer_ready() {
    return g_state == PrinterState::Ready;
}

PrinterState printer_state() {
    return g_state;
}

bool printer_write(uint8_t byte) {
    if (g_state != PrinterState::Ready) return false;
    if (g_sink && std::fputc(byte, g_sink) == EOF) return false;
    return true;
}

void printer_set_state(PrinterState state) {
    g_state = state;
}

bool printer_set_sink(const char* path, std::string* reason) {
    if (g_sink) std::fclose(g_sink);
    g_sink = nullptr;
    if (!path) return true;
    // A file, a device or a pipe to a print spooler; a pipe must have its
    // reader already, the program does not wait for one.
    std::string why;
    g_sink = host_create_output(path, why);
    if (!g_sink && reason) *reason = why;
    return g_sink != nullptr;
}
