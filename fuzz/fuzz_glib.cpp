// glib_open and glib_find on any file: every entry is looked up and its
// member read in whole; a few names that are not there are looked up too.
#include <vector>

#include "fuzz_input_file.h"
#include "library/file_layer.h"
#include "library/glib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_write_input("FUZZ.GLB", data, size)) return 0;
    if (glib_open("FUZZ.GLB") == 0) {
        std::vector<uint8_t> buffer(0x8000);
        for (int i = 0; i < glib_entry_count(); ++i) {
            uint32_t length = glib_find(glib_entry_name(i));
            if (length > size) __builtin_trap();  // a member lies inside the file
            while (length > 0) {
                uint16_t chunk = static_cast<uint16_t>(length > 0x8000 ? 0x8000 : length);
                if (file_read(glib_handle, buffer.data(), chunk) != chunk) __builtin_trap();
                length -= chunk;
            }
        }
        glib_find("TINY7.SET");
        glib_find("arvo.res");
    }
    glib_close();
    return 0;
}
