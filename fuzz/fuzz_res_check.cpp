// The author's check of a resource file (res check): any bytes give a
// report, never a crash, and a file the check passes stays within the
// loader's limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "library/memfile.h"
#include "res_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CheckReport report = res_check_text("FUZZ.RES", bytes);
    if (report.errors.empty() && bytes.size() > kMemFileMax) __builtin_trap();
    for (const std::string& e : report.errors)
        if (e.rfind("FUZZ.RES", 0) != 0) __builtin_trap();
    return 0;
}
