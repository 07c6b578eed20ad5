// The table library: dBASE III tables (.DBF) and their single-key indexes
// (.NTX), read-only, through the DOS file layer. Opening reads and checks a
// table's header (and its first record) or an index's header page and root;
// records and index pages are read when an operation reaches them and
// checked before anything in them is trusted. A damaged header is refused at
// open with a report on standard error; a damaged record or page is reported
// when it is read, and the table or index then acts as if at its end.
//
// Errors: every failure is reported on standard error and recorded as a
// negative error code (db_error_code); db_exit_if_error ends the program with
// that code's low 8 bits when one is recorded.
#pragma once
#include <cstdint>

struct DbTable;
struct DbIndex;
struct DbField;

// Library settings, filled with the defaults by db_init.
struct DbSettings {
    // Opening a table also opens and selects the index of the same base
    // name (NAME.NTX for NAME.DBF) when that file exists. On by default.
    bool open_index_with_table;
};

// Error codes (negative; 0 means no error so far).
constexpr int DB_ERR_OPEN = -60;     // a file could not be opened or read
constexpr int DB_ERR_TABLE = -70;    // a table is damaged or of an unknown kind
constexpr int DB_ERR_INDEX = -80;    // an index is damaged, unsupported or not the table's
constexpr int DB_ERR_FIELD = -90;    // no field of that name or position
constexpr int DB_ERR_MEMORY = -100;  // out of memory

// Results of db_seek.
constexpr int DB_FOUND = 0;
constexpr int DB_NOT_FOUND = 1;

// Initialises the library (closing anything still open) and returns its
// settings with the defaults. The error code starts at 0.
DbSettings* db_init();
// Opens a table in the current directory; nullptr on failure (reported,
// error code recorded). The current record is record 1 (or end of file).
DbTable* db_open_table(const char* file_name);
// Ends the program (host_exit) with the recorded error code when negative.
void db_exit_if_error();
// Opens an index of the table; nullptr on failure (reported, recorded).
DbIndex* db_open_index(DbTable* table, const char* file_name);
// Top, seek and skip follow the index's key order; nullptr: record order.
void db_select_index(DbTable* table, DbIndex* index);

// Positioning. Each returns 0, or -1 when there is no such record (the table
// is then at end of file, where every field reads as blanks).
int db_go_top(DbTable* table);
int db_go_record(DbTable* table, int32_t record);
// Seek on the selected index: DB_FOUND when a key starts with text (compared
// byte by byte over the text's length); the first such entry in key order
// becomes current. Otherwise DB_NOT_FOUND and end of file. Without a
// selected index a seek never finds anything.
int db_seek(DbTable* table, const char* text);
int db_skip(DbTable* table);
// Nonzero once the table is at end of file.
int db_at_end(const DbTable* table);

// Fields. nullptr for an unknown name (case ignored) or position (from 1),
// reported and recorded.
DbField* db_field(DbTable* table, const char* name);
DbField* db_field_at(DbTable* table, int position);
// The field of the current record, full stored width (at most 256
// characters), NUL-terminated, in one buffer that the next call overwrites.
// A null field reads as an empty text.
const char* db_field_text(const DbField* field);
// The text read as a decimal integer: leading blanks, an optional sign, then
// digits up to the first other character; saturates at the int32 range.
int32_t db_field_integer(const DbField* field);
// 1 when the first character is T, t, Y or y, else 0.
int db_field_logical(const DbField* field);

// Closing. Closing a table closes its indexes; closing an index that is no
// longer open does nothing and returns -1.
void db_close_all();
int db_close_table(DbTable* table);
int db_close_index(DbIndex* index);
// Closes everything; the error code stays readable.
void db_release();
int db_error_code();

// Table facts for tools and tests.
int32_t db_record_count(const DbTable* table);
int32_t db_record_number(const DbTable* table);  // record count + 1 at end of file
bool db_record_deleted(const DbTable* table);
int db_field_count(const DbTable* table);
const char* db_field_name(const DbField* field);
char db_field_type(const DbField* field);
int db_field_width(const DbField* field);
int db_field_decimals(const DbField* field);
