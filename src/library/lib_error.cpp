// Numbered library errors: record, report on the text screen, end or return.
#include "library/lib_error.h"

#include <cstdio>
#include <iterator>

#include "platform/host/host.h"

namespace {

int last_error = 0;
int error_action = 0;  // 0 end the program, 1 return the code
int report_flag = 1;   // 1 show the message, 0 silent

constexpr const char* kMessages[] = {
    "No library error",
    "Null clip",
    "Null clip data",
    "No memory for hdr",
    "Cannot read file",
    "Error in hdr",
    "No memory for clip",
    "Error reading file",
    "No buffer space",
    "Error freeing",
    "Unknown compression",
    "Unknown effect #",
    "Parameter error",
    "Corrupted data",
    "No Anim Sequences",
    "Unknown animation",
    "Not enough memory for inbuffer",
};

}  // namespace

const char* lib_error_message(int code) {
    if (code < 0 || code >= static_cast<int>(std::size(kMessages))) return "";
    return kMessages[code];
}

int lib_error(int code, const char* context) {
    last_error = code;
    if (code == 0) return 0;
    if (report_flag == 1) {
        // The line is built in an 80-byte buffer, so a context keeps at most
        // 65 characters. The context goes in as text, never as a format.
        char line[80];
        std::snprintf(line, sizeof line, "OLM Error (%.65s): ", context ? context : "");
        show_error(error_action != 0, "%s%s", line, lib_error_message(code));
    }
    if (error_action == 0) host_exit(code);
    return code;
}

void lib_error_mode(int action, int report) {
    if (action == 0 || action == 1) error_action = action;
    if (report == 0 || report == 1) report_flag = report;
}

int lib_last_error() {
    return last_error;
}

void lib_error_reset() {
    last_error = 0;
    error_action = 0;
    report_flag = 1;
}
