// The resource file: named nodes of script lines, loaded once, found by a
// binary search over the sorted node table.
#pragma once
#include <array>
#include <cstdint>

#include "library/memfile.h"

inline constexpr int MAXNODES = 420;
inline constexpr int kResLineSize = 512;     // res_run's line buffer
inline constexpr int kResNameMax = 48;       // longest node name
inline constexpr int kResNodeLineCmp = 100;  // node lines compare this far
// The node cursor's value when the current node has no more lines.
inline constexpr uint32_t kResNoLine = 0xFFFFFFFFu;

extern MemFile* g_res;  // the loaded resource file, null when none
extern uint16_t g_res_node_count;
extern std::array<uint16_t, MAXNODES> g_res_nodes;  // offsets of node lines' '*'

int res_load(const char* path);
void res_free();
int res_find(const char* name);
int res_next_line(char* buffer, int size);
uint32_t res_get_cursor();
void res_set_cursor(uint32_t cursor);
int res_run(const char* name);

// Compares two node lines (or a key with a node line) the way the index is
// sorted: at most 100 characters, letters a-z without regard to case.
int res_compare(const char* a, const char* b);
