// Run-length planes (the PCX scheme), bounded on both sides.
#include "pictures/rle.h"

#include <cstring>

size_t rle_unpack(const uint8_t* source, uint8_t* destination, size_t count, size_t capacity,
                  bool* damaged) {
    size_t in = 0;
    size_t out = 0;
    bool cut = false;
    while (in < count) {
        uint8_t b = source[in++];
        size_t run = 1;
        if (b >= 0xC0) {
            if (in >= count) {  // the stream ends between a run byte and its value
                cut = true;
                break;
            }
            run = b & 0x3F;
            b = source[in++];
        }
        if (run > capacity - out) {  // would write past the plane buffer
            run = capacity - out;
            cut = true;
        }
        if (run != 0) std::memset(destination + out, b, run);
        out += run;
        if (cut) break;
    }
    if (damaged != nullptr) *damaged = cut;
    return out;
}
