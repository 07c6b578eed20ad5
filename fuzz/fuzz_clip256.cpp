// clip256_load on any file.
#include "fuzz_input_file.h"
#include "pictures/clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_write_input("FUZZ.ECL", data, size)) return 0;
    Clip256* clip = clip256_load("FUZZ.ECL");
    if (clip != nullptr) {
        // Reads every pixel a width×height header implies, so a plane shorter than the header
        // claims shows up as an out-of-bounds read. The volatile sum keeps the reads from being
        // dropped.
        uint32_t pixels = uint32_t{clip->hdr.width} * clip->hdr.height;
        volatile uint8_t sum = 0;
        for (uint32_t i = 0; i < pixels; ++i)
            sum = static_cast<uint8_t>(sum + clip->plane[0][i]);
    }
    clip256_free(clip);
    return 0;
}
