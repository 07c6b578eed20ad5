// The field library's internal errors: the message on standard output, then
// the program ends with exit code 255 at once, leaving the screen as it is.
#pragma once

[[noreturn]] void field_fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
