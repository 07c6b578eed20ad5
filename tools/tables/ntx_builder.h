// Building a single-key index over one character field of a table, the way
// a bulk build lays it out: entries sorted by key bytes with equal keys in
// record order, pages filled left to right, the right edge rebalanced, the
// root written last.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// table: the table file's bytes. False with a message in why when the table
// is damaged or the field is not a character field of at most 256 bytes.
bool build_ntx(const std::vector<uint8_t>& table, const std::string& field,
               std::vector<uint8_t>& out, std::string& why);
// The most keys a page holds for a key size.
int ntx_max_keys(int key_size);
