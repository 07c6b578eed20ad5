// DOS file handles, read-only, over files in the current directory.
// Results follow the DOS calls: a handle >= 5 or -1; byte counts or -1.
// dos_error() holds the DOS error code of the last failure (2 not found,
// 3 path not found, 4 too many open files, 5 access denied, 6 bad handle,
// 19 + a critical-error code after a device error).
//
// A device error (the drive's state, platform/dosfile/disk_state.h, or a
// host I/O error) runs the critical-error handler (platform/dos/vectors.h):
// retry repeats the operation; ignore makes the call fail with the device
// error, so that a caller never takes a read that did not happen for data.
#pragma once
#include <cstdint>

int dos_open(const char* name);  // open for reading
int dos_read(int handle, void* buffer, uint32_t count);
// Reads up to count bytes from byte offset of the file without moving the
// handle's position (what a DOS program does with a seek and a read);
// returns the bytes read, fewer only at the end of the file, or -1.
int dos_read_at(int handle, int32_t offset, void* buffer, uint32_t count);
// whence 0 start, 1 current, 2 end; returns the new position or -1.
int32_t dos_seek(int handle, int32_t offset, int whence);
int dos_close(int handle);
// Access test for read permission (0 ok, -1 not there or not readable).
int dos_access_read(const char* name);
int dos_error();
// A file's whole size, or -1 (convenience for loaders that check lengths).
int32_t dos_file_size(int handle);
