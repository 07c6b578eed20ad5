// The table library's records, shared by its files (tables, indexes, the
// operations) and by the table tool. Other modules use dbase.h only.
//
// A table is opened by its header and an index by its header page and root;
// records and index pages are read when an operation reaches them, and each
// is checked as it is read. Damage found then is reported like damage found
// at open, and the table or index then behaves as if at its end.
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

// A table's or an index's file: an open DOS handle, or the whole file
// already in memory (tools, tests and fuzz targets). Reads from a handle go
// through one read-ahead block that grows while the reads move forward, so a
// walk in file order costs a few large reads and a seek a few small ones.
struct DbFile {
    int handle = -1;             // the DOS handle, or -1 for bytes in memory
    std::vector<uint8_t> bytes;  // the file, when in memory
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> block;  // read-ahead of a handle
    uint32_t block_capacity = 0;
    uint32_t block_start = 0;
    uint32_t block_length = 0;
    // Why the last open or read failed: the DOS error code; 0 the file
    // ended; -1 no memory for the read-ahead block.
    int error = 0;

    DbFile() = default;
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;
    ~DbFile();
};

// Opens name through the DOS file layer; false with the reason in error.
bool db_file_open(DbFile& file, const char* name);
// Takes bytes as the file's contents.
bool db_file_from_bytes(DbFile& file, std::vector<uint8_t> bytes);
// The length bytes at offset, valid until the next read of this file;
// nullptr when they cannot be read (error: the DOS code, or 0 when the file
// is shorter).
const uint8_t* db_file_read(DbFile& file, uint64_t offset, uint32_t length);

struct DbField {
    DbTable* table;
    char name[11];  // NUL-terminated
    char type;      // C, N, L or D
    int width;
    int decimals;
    uint32_t offset;  // from the start of the record (the deletion flag is byte 0)
};

// One level of the path from the root to the current entry; its page's
// bytes are kept in DbIndex::pages.
struct DbIndexLevel {
    uint32_t page;  // file offset of the page
    int item;       // logical item within it
    int count;      // keys in the page
    bool leaf;
};

struct DbIndex {
    DbTable* table;
    std::string file_name;
    DbFile file;
    int key_size;
    int item_size;
    int max_keys;
    uint32_t root;
    const DbField* key_field;
    bool damaged;    // reported once; every walk then ends at once
    int leaf_depth;  // depth of the leaves met so far (-1: none yet)
    // Pages on the free list and pages entered by the current walk, one bit
    // per page of the file.
    std::unique_ptr<uint8_t[]> free_pages;
    std::unique_ptr<uint8_t[]> walked_pages;
    // The current walk: entries met, whether it began at the first entry,
    // and the key of the last entry (the next must not be below it).
    int64_t walk_entries;
    bool walk_from_top;
    uint8_t last_key[256];
    // Path from the root to the current entry; depth 0 means no position.
    // pages holds a checked copy of the page of each level (level 0: the root).
    DbIndexLevel path[DB_MAX_DEPTH];
    int depth;
    std::unique_ptr<uint8_t[]> pages;
};

struct DbTable {
    std::string file_name;
    DbFile file;
    int32_t record_count;
    uint32_t header_length;
    uint32_t record_length;
    std::vector<DbField> fields;
    int32_t record;  // current record; record_count + 1 at end of file
    // The current record's bytes, read and checked: inside the file's
    // read-ahead block, which only the next record read replaces.
    const uint8_t* current;
    bool damaged;  // reported once; every positioning then goes to the end
    DbIndex* selected;
    std::vector<std::unique_ptr<DbIndex>> indexes;
};

// Results of the reading steps below: 0, or the error code of what went
// wrong (DB_ERR_OPEN: the file could not be read, file.error holds the DOS
// code; DB_ERR_TABLE / DB_ERR_INDEX: damaged, the reason in why).

// Reads and checks a table's header (table.file open, everything else but
// file_name filled in).
int dbf_open(DbTable& table, std::string& why);
// Reads record (1..record_count), checks it and points table.current at it.
int dbf_read_record(DbTable& table, int32_t record, std::string& why);
// Reads and checks an index's header page, free list and root against its
// table (index.file open, index.table set).
int ntx_open(DbIndex& index, std::string& why);
// Reads page into path level `level` (the page a walk goes down to) and
// checks it; damage is reported and the index marked damaged.
bool ntx_enter(DbIndex& index, int level, uint32_t page);
// Starts a walk at the root (no position yet, no pages entered below it).
void ntx_begin_walk(DbIndex& index, bool from_top);

// Reports a failure of a table or index found after it was opened (or while
// opening it), records the error code and marks it damaged.
void db_table_failed(DbTable& table, int code, const std::string& why);
void db_index_failed(DbIndex& index, int code, const std::string& why);

// Index navigation (ntx_walk.cpp): each returns the record number of the new
// current entry, or 0 when the walk ran off the end or met damage (depth is
// then 0).
int32_t ntx_top(DbIndex& index);
int32_t ntx_next(DbIndex& index);
// Positions on the first entry whose key starts with the len bytes of text;
// returns its record number, or 0 when there is none.
int32_t ntx_seek(DbIndex& index, const uint8_t* text, int len);
// The key bytes of the current entry (key_size bytes); nullptr without one.
const uint8_t* ntx_current_key(const DbIndex& index);

// Opening from bytes already in memory (fuzz targets, tests and tools); the
// same checks, reports and error codes as db_open_table / db_open_index.
DbTable* db_open_table_bytes(const char* file_name, std::vector<uint8_t> bytes);
DbIndex* db_open_index_bytes(DbTable* table, const char* file_name, std::vector<uint8_t> bytes);

// The whole-file checks (tools): every record of the table read in record
// order; the index walked from its first entry to its last. False when
// something was reported.
bool db_check_table(DbTable* table);
bool db_check_index(DbIndex* index);
