// The GLIB library: one file holding named members, standalone or appended
// to an MZ executable. One library is open at a time, for the whole run.
#pragma once
#include <cstdint>

constexpr int GLIB_MAX_ENTRIES = 320;
constexpr int GLIB_ENTRY_SIZE = 17;  // 4-byte offset + 13-byte name
constexpr int GLIB_NAME_SIZE = 13;

// Handle of the open library, -1 when none is open. Loaders read members from
// it and never close it.
extern int glib_handle;

// Opens the library at path: 0, or -1 after a library error.
int glib_open(const char* path);

// Looks name up (letters a-z equal A-Z, whole names). Returns the member's
// length with glib_handle standing at its first byte, or 0 when the name is
// missing or the member cannot be reached.
uint32_t glib_find(const char* name);

// The open library's index, for the tools.
int glib_entry_count();
const char* glib_entry_name(int i);
uint32_t glib_entry_offset(int i);  // from the index base
int32_t glib_index_base();

// Closes the library (the program never does; tools, tests and fuzzing do).
void glib_close();
