// Run-length planes: the PCX scheme (a byte >= C0h is a run count in its low
// six bits followed by the value; any other byte stands for itself).
#pragma once
#include <cstddef>
#include <cstdint>

// Decodes `count` source bytes into `destination`, never writing more than
// `capacity` bytes and never reading past the source. Returns the bytes
// written. *damaged (when given) becomes true when the stream had to be cut:
// it would have overrun the destination or it ends inside a run pair.
size_t rle_unpack(const uint8_t* source, uint8_t* destination, size_t count, size_t capacity,
                  bool* damaged = nullptr);
