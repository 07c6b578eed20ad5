// clip_load on any file.
#include "fuzz_input_file.h"
#include "pictures/clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_write_input("FUZZ.ECP", data, size)) return 0;
    Clip* clip = clip_load("FUZZ.ECP");
    if (clip != nullptr) {
        // Every plane the display would read must be there in whole.
        uint32_t bytes = uint32_t{clip->hdr.row_bytes} * clip->hdr.height;
        volatile uint8_t sum = 0;
        for (uint8_t* plane : clip->plane) {
            if (plane == nullptr) __builtin_trap();
            for (uint32_t i = 0; i < bytes; ++i)
                sum = static_cast<uint8_t>(sum + plane[i]);
        }
    }
    clip_free(clip);
    return 0;
}
