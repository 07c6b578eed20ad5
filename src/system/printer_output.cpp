/*
 * Sends bytes to the printer through DOS, gated by the shared error flag. printer_status sets the
 * flag to quiet capture so that a critical error during the readiness test is recorded there
 * rather than shown. printer_ready_dialog keeps asking until the printer tests ready or the user
 * declines.
 */
#include "system/printer_output.h"

#include "platform/dos/device_handles.h"
#include "system/yes_no_box.h"

int16_t g_printer_error = 0;

namespace {

constexpr uint8_t kHorizontalLine = 196;
constexpr int16_t kQuietCapture = -1;
constexpr int16_t kNotReady = 0xFF;

}  // namespace

int printer_char(uint8_t c) {
    if (g_printer_error != 0) return kAnswerNo;
    if (c == kHorizontalLine) c = '-';
    if (dos_write(kStdPrnHandle, &c, 1) != 1) return kAnswerNo;
    // The write can raise a critical error whose box sets the flag, so the flag is checked again
    // after a full write.
    return g_printer_error != 0 ? kAnswerNo : kAnswerYes;
}

void print_spaces(int count) {
    for (int i = 0; i < count; ++i)
        printer_char(' ');
}

void print_string(const char* s) {
    for (; *s != '\0'; ++s)
        printer_char(static_cast<uint8_t>(*s));
}

void print_line(const char* s) {
    print_spaces(5);
    print_string(s);
}

int16_t printer_status() {
    const int16_t saved = g_printer_error;
    g_printer_error = kQuietCapture;
    const int status = dos_output_status(kStdPrnHandle);
    // Still -1 means the handler recorded nothing, so the old value returns; a status of 0 or
    // below then marks not ready.
    if (g_printer_error == kQuietCapture) {
        g_printer_error = saved;
        if (status <= 0) g_printer_error = kNotReady;
    }
    return g_printer_error;
}

int printer_ready_dialog() {
    bool ok = yes_no_box(0) == kAnswerYes;
    while (ok && printer_status() != 0) {
        ok = yes_no_box(1) == kAnswerYes;
        if (ok) g_printer_error = 0;
    }
    return ok ? 1 : 0;
}
