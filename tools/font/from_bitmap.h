// Converts a bitmap font FreeType reads (BDF, PCF, PCF.gz) into a .SET file.
#pragma once
#include <string>

struct ConvertOptions {
    int line_gap = 1;
    int char_gap = 0;
    int space = -1;  // -1: the advance of the font's own space
};

// 0 on success; otherwise a message in error.
int font_from_bitmap(const std::string& in, const std::string& out, const ConvertOptions& options,
                     std::string& error);
