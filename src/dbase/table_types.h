// The table library's records, shared by its files (tables, indexes, the
// operations) and by the table tool. Other modules use dbase.h only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbase/dbase.h"

// Deeper trees than this are refused; 1024-byte pages hold dozens of keys,
// so real indexes stay far below it.
constexpr int DB_MAX_DEPTH = 32;
constexpr uint32_t NTX_PAGE = 1024;

struct DbField {
    DbTable* table;
    char name[11];  // NUL-terminated
    char type;      // C, N, L or D
    int width;
    int decimals;
    uint32_t offset;  // from the start of the record (the deletion flag is byte 0)
};

struct DbIndexLevel {
    uint32_t page;  // file offset of the page
    int item;       // logical item within it
};

struct DbIndex {
    DbTable* table;
    std::string file_name;
    std::vector<uint8_t> data;  // the whole file, checked at open
    int key_size;
    int item_size;
    int max_keys;
    uint32_t root;
    const DbField* key_field;
    // Path from the root to the current entry; depth 0 means no position.
    DbIndexLevel path[DB_MAX_DEPTH];
    int depth;
};

struct DbTable {
    std::string file_name;
    std::vector<uint8_t> data;  // the whole file, checked at open
    int32_t record_count;
    uint32_t header_length;
    uint32_t record_length;
    std::vector<DbField> fields;
    int32_t record;  // current record; record_count + 1 at end of file
    DbIndex* selected;
    std::vector<std::unique_ptr<DbIndex>> indexes;
};

// Checks a table file's bytes and fills table (everything but file_name);
// on failure returns false with the reason in why.
bool dbf_parse(std::vector<uint8_t> bytes, DbTable& table, std::string& why);
// Checks an index file's bytes against its table and fills index; on
// failure returns false with the reason in why.
bool ntx_parse(std::vector<uint8_t> bytes, DbTable& table, DbIndex& index, std::string& why);

// Index navigation (ntx_walk.cpp): each returns the record number of the new
// current entry, or 0 when the walk ran off the end (depth is then 0).
int32_t ntx_top(DbIndex& index);
int32_t ntx_next(DbIndex& index);
// Positions on the first entry whose key starts with the len bytes of text;
// returns its record number, or 0 when there is none.
int32_t ntx_seek(DbIndex& index, const uint8_t* text, int len);
// The key bytes of the current entry (key_size bytes); nullptr without one.
const uint8_t* ntx_current_key(const DbIndex& index);

// Opening from bytes already in memory (fuzz targets and tests); the same
// checks, reports and error codes as db_open_table / db_open_index.
DbTable* db_open_table_bytes(const char* file_name, std::vector<uint8_t> bytes);
DbIndex* db_open_index_bytes(DbTable* table, const char* file_name, std::vector<uint8_t> bytes);

// Little-endian readers over checked buffers.
inline uint16_t db_u16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t db_u32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
