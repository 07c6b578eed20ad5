// Host files the platform reads and writes itself: the input script, the
// launch memory image, snapshots, the speaker log and the printer output.
// Nothing here waits: an input must be a regular file (a pipe would wait for
// a writer, a device could be read without end), and an output that is a
// pipe must already have a reader.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Opens a regular file for reading; -1 with `reason` set otherwise
// ("Is a directory", "Not a regular file" or the system's reason).
int host_open_input(const std::string& path, std::string& reason);
// Reads a whole regular file of at most `limit` bytes; a longer file is
// refused with the limit in `reason`.
bool host_read_input(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes,
                     std::string& reason);
// Creates (or empties) an output file for writing; nullptr with `reason`.
std::FILE* host_create_output(const std::string& path, std::string& reason);
