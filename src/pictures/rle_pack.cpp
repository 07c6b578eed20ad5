// Run-length encoder of the PCX scheme.
#include "pictures/rle_pack.h"

std::vector<uint8_t> rle_pack(std::span<const uint8_t> data, size_t row_bytes) {
    std::vector<uint8_t> out;
    out.reserve(data.size() + data.size() / 8 + 2);
    // A row width of 0 makes the whole input one row; otherwise runs never cross a row end.
    size_t row = row_bytes == 0 ? data.size() : row_bytes;
    for (size_t start = 0; start < data.size(); start += row) {
        size_t end = start + row < data.size() ? start + row : data.size();
        size_t i = start;
        while (i < end) {
            uint8_t v = data[i];
            size_t run = 1;
            // Runs stop at 63, the most six bits hold.
            while (i + run < end && run < 63 && data[i + run] == v)
                ++run;
            // A lone byte of C0h or above goes out as a run of one, or it would be read as a
            // count.
            if (run > 1 || v >= 0xC0) {
                out.push_back(static_cast<uint8_t>(0xC0 | run));
                out.push_back(v);
            } else {
                out.push_back(v);
            }
            i += run;
        }
    }
    return out;
}
