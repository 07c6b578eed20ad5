// Fuzz inputs go to a scratch file that the program's loaders open through
// the DOS file layer; library errors come back instead of ending the run.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "text/lib_error.h"

inline const std::string& fuzz_scratch_dir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/showroom_fuzz_XXXXXX";
        std::string d = mkdtemp(pattern);
        if (chdir(d.c_str()) != 0) __builtin_trap();
        lib_error_mode(1, 0);
        return d;
    }();
    return dir;
}

inline void fuzz_write_input(const char* name, const uint8_t* data, size_t size) {
    fuzz_scratch_dir();
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) __builtin_trap();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}
