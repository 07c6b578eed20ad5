// Fuzz inputs go to a scratch file that the program's loaders open through
// the DOS file layer; library errors come back instead of ending the run.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "library/lib_error.h"

inline const std::string& fuzz_scratch_dir() {
    static const std::string dir = [] {
        char pattern[] = "showroom_fuzz_XXXXXX";  // under the working directory
        const char* made = mkdtemp(pattern);
        if (made == nullptr || chdir(made) != 0) __builtin_trap();
        std::string d = made;
        lib_error_mode(1, 0);
        return d;
    }();
    return dir;
}

// False when the scratch file cannot be written (the input is then skipped).
inline bool fuzz_write_input(const char* name, const uint8_t* data, size_t size) {
    fuzz_scratch_dir();
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}
