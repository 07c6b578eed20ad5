// Mem files: a text file read whole (from the library or a loose file) with
// CR, LF and Ctrl-Z turned into NUL and a table of line offsets.
#include "library/memfile.h"

#include <cstdlib>

#include "library/file_layer.h"
#include "library/glib.h"
#include "platform/dos/console.h"
#include "platform/host/host.h"

namespace {

constexpr uint8_t kCR = 0x0D;
constexpr uint8_t kLF = 0x0A;
constexpr uint8_t kCtrlZ = 0x1A;

[[noreturn]] void bail_out() {
    dos_printf("Bailing out on error in memf_init!\n");
    host_exit(1);
}

// Turns the line ends into NUL and fills the line table.
void split_lines(MemFile* mf, uint8_t* text, uint16_t length) {
    uint16_t lines = 0;
    bool held = true;  // a line start is held; the first line starts at 0
    uint16_t start = 0;
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t b = text[i];
        if (b == kCR) {
            mf->lines[lines++] = held ? start : static_cast<uint16_t>(i);
            text[i] = 0;
            held = false;
        } else if (b == kLF || b == kCtrlZ) {
            text[i] = 0;
        } else if (!held) {
            start = static_cast<uint16_t>(i);
            held = true;
        }
    }
    text[length] = 0;
    mf->line_count = lines;
}

}  // namespace

MemFile* memf_init(const char* path) {
    MemFile* mf = static_cast<MemFile*>(std::calloc(1, sizeof(MemFile)));
    if (mf == nullptr) bail_out();
    mf->mark[0] = 0xDE;
    mf->mark[1] = 0xAD;

    int handle = -1;
    int32_t length = 0;
    if (glib_handle != -1) {
        length = static_cast<int32_t>(glib_find(path));
        if (length != 0) handle = glib_handle;
    }
    if (handle == -1) {
        handle = file_open(path, 0);
        length = handle == -1 ? -1 : file_seek(handle, 0, 2);
        if (length == -1) {
            dos_printf("Error.  Unable to read file on disk \n");
            bail_out();
        }
        file_seek(handle, 0, 0);
    }

    // Zero-filled, so that every offset a node line can lead to reads as a
    // string that ends inside the block.
    uint8_t* text = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(length) + 10, 1));
    if (text == nullptr) {
        dos_printf("Error.  Unable to farmalloc %dK memory for text\n",
                   static_cast<int>((length + 10) / 1024));
        bail_out();
    }
    if (static_cast<uint32_t>(length) > kMemFileMax) {
        dos_printf("mem file too big (64K max)\n");
        bail_out();
    }
    const int got = file_read(handle, text, static_cast<uint16_t>(length));
    if (got < 0) {
        dos_printf("Error reading from file\n");
        bail_out();
    }
    if (handle != glib_handle) file_close(handle);

    const uint16_t count = static_cast<uint16_t>(got);
    uint32_t crs = 0;
    for (uint32_t i = 0; i < count; ++i)
        crs += text[i] == kCR;
    mf->lines = static_cast<uint16_t*>(std::calloc(crs + 10, sizeof(uint16_t)));
    if (mf->lines == nullptr) {
        dos_printf("Unable to allocate space for strings\n");
        bail_out();
    }
    split_lines(mf, text, count);

    mf->mark[0] = 0xB0;
    mf->mark[1] = 0x0B;
    mf->byte_count = count;
    mf->text = reinterpret_cast<char*>(text);
    mf->cursor = 0;
    return mf;
}

int memf_free(MemFile* mf) {
    if (mf == nullptr || mf->mark[0] != 0xB0 || mf->mark[1] != 0x0B) return 0;
    mf->mark[0] = 0xDE;
    mf->mark[1] = 0xAD;
    std::free(mf->text);
    std::free(mf->lines);
    mf->text = nullptr;
    mf->lines = nullptr;
    std::free(mf);
    return 0;
}
