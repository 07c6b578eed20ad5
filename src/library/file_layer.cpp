// The file layer: the DOS handle calls, unbuffered, failures as -1.
#include "library/file_layer.h"

#include "platform/dosfile/dosfile.h"

int file_open(const char* path, int mode) {
    if (path == nullptr || mode != 0) return -1;  // read only is the only mode
    return dos_open(path);
}

int file_read(int handle, void* buffer, uint16_t count) {
    if (buffer == nullptr && count != 0) return -1;
    return dos_read(handle, buffer, count);
}

int32_t file_seek(int handle, int32_t offset, int origin) {
    if (origin < 0 || origin > 2) return -1;
    return dos_seek(handle, offset, origin);
}

int file_close(int handle) {
    return dos_close(handle) < 0 ? -1 : 0;
}
