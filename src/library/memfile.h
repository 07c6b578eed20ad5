// Mem files: a text file read whole into memory with its line breaks turned
// into NUL bytes and a table of line offsets.
#pragma once
#include <cstdint>

struct MemFile {
    uint8_t mark[2] = {0xDE, 0xAD};  // B0 0B when valid, DE AD otherwise
    uint16_t byte_count = 0;
    uint16_t line_count = 0;
    char* text = nullptr;       // byte_count + 10 bytes
    uint16_t* lines = nullptr;  // (CR count + 10) entries
    uint16_t cursor = 0;
};

// The largest text a mem file holds (its byte count is 16 bits).
inline constexpr uint32_t kMemFileMax = 0xFFFF;

// Never fails: on any error it prints its message and ends the program (1).
MemFile* memf_init(const char* path);
int memf_free(MemFile* mf);
