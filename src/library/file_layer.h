// The file layer every loader reads through: unbuffered 16-bit handles.
// Every operation fails with -1.
#pragma once
#include <cstdint>

// Access mode 0 = read only (the only mode). Returns the handle or -1.
int file_open(const char* path, int mode);
// Returns the bytes read (0 at end of file) or -1.
int file_read(int handle, void* buffer, uint16_t count);
// Origin 0 start, 1 current, 2 end. Returns the new position or -1.
int32_t file_seek(int handle, int32_t offset, int origin);
// Returns 0 or -1.
int file_close(int handle);
