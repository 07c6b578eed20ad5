// The table library's operations: opening and closing, the error code,
// positioning in record or index order, and field access.
#include "dbase/dbase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "dbase/table_types.h"
#include "platform/dosfile/dosfile.h"
#include "platform/host/host.h"

namespace {

// Keeps the open tables in one module-wide list that owns each table and, through it, its indexes,
// so every handle a caller holds points into that list and closing a table or calling db_init
// frees it and its indexes. Opening goes through open_table or open_index: the bytes come from
// disk or from a given vector, dbf_open or ntx_open checks them, and any failure is printed on
// standard error and kept as the error code. Positioning follows record order or, when an index is
// selected, the ntx_ walks, whose record numbers land() makes current. Field reads copy from the
// current record into one shared buffer, so each call overwrites the text the previous one
// returned.
DbSettings settings{true};
// Only record_error and db_init write it, so a reported failure stays visible through later
// successful calls until db_init.
int error_code = 0;
std::vector<std::unique_ptr<DbTable>> tables;
// 256 characters, the most db_field_text copies, plus its NUL.
char text_buffer[257];

void record_error(int code) {
    error_code = code;
}

char upper(char c) {
    // ASCII letters only; other bytes compare as they are.
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// Field names match whatever the letter case.
bool same_name(const char* a, const char* b) {
    // Both names advance while their upper-cased characters agree; a NUL met under that agreement
    // means both ended together. "code" against "CODE" is true, "COD" against "CODE" stops at NUL
    // against 'E' and is false.
    for (; upper(*a) == upper(*b); ++a, ++b) {
        if (*a == 0) return true;
    }
    return false;
}

// Any code not listed, including 0 or a negative one, reads as "read error".
const char* dos_reason(int code) {
    switch (code) {
        case 2:
            return "file not found";
        case 3:
            return "path not found";
        case 4:
            return "too many open files";
        case 5:
            return "access denied";
        case 6:
            return "invalid handle";
        default:
            return "read error";
    }
}

// Reports a failure: a file that cannot be opened or read (with the DOS
// error), a damaged file, or no memory; records the error code.
void report(int code, const std::string& name, const DbTable* owner, const char* action,
            int dos_code, const std::string& why) {
    // A non-null owner means the failing file is an index of that table.
    const char* kind = owner != nullptr ? "Index" : "Table";
    if (code == DB_ERR_OPEN) {
        std::fprintf(stderr, "Error.  %s %s cannot be %s: %s (DOS error %d)\n", kind, name.c_str(),
                     action, dos_reason(dos_code), dos_code);
    } else if (code == DB_ERR_MEMORY) {
        std::fprintf(stderr, "Error.  Out of memory opening %s %s\n",
                     owner != nullptr ? "index" : "table", name.c_str());
    } else if (owner != nullptr) {
        std::fprintf(stderr, "Error.  Index %s of table %s is damaged: %s\n", name.c_str(),
                     owner->file_name.c_str(), why.c_str());
    } else {
        std::fprintf(stderr, "Error.  Table %s is damaged: %s\n", name.c_str(), why.c_str());
    }
    record_error(code);
}

DbTable* find_table(const DbTable* table) {
    for (auto& t : tables) {
        if (t.get() == table) return t.get();
    }
    return nullptr;
}

// The index file that goes with a table of the same base name.
std::string index_name_for(const char* table_name) {
    std::string name = table_name;
    size_t dot = name.find_last_of('.');
    size_t slash = name.find_last_of("/\\");
    // Only a dot after the last separator is an extension: "CARS.DBF" gives "CARS.NTX", while
    // "DATA.D/CARS" keeps its whole name and gives "DATA.D/CARS.NTX".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    return name + ".NTX";
}

void go_end(DbTable* table) {
    // record_count + 1 is the end position that db_at_end, db_skip and current_record test for;
    // the selected index's depth is cleared with it.
    table->record = table->record_count + 1;
    if (table->selected) table->selected->depth = 0;
}

// Reads record (1..record_count) and makes it current; a record that cannot
// be read or is damaged is reported and leaves the table at its end, as
// does every positioning of a table found damaged before.
bool load(DbTable* table, int32_t record) {
    // Once a table is damaged, every positioning lands at the end without reading, which also
    // stops db_check_table's loop.
    if (table->damaged) {
        go_end(table);
        return false;
    }
    std::string why;
    const int code = dbf_read_record(*table, record, why);
    if (code != 0) {
        db_table_failed(*table, code, why);
        return false;
    }
    // The position moves only after a good read; a failed one has already been sent to the end by
    // db_table_failed.
    table->record = record;
    return true;
}

// Makes current the record an index walk arrived at (0: end of file).
int land(DbTable* table, int32_t record) {
    // An index walk yields 0 when it has no more entries.
    if (record == 0) {
        go_end(table);
        return -1;
    }
    return load(table, record) ? 0 : -1;
}

const uint8_t* current_record(const DbTable* table) {
    // A position outside 1..record_count, such as the end or an empty table, has no record, so
    // field reads fall back to blanks.
    if (table->record < 1 || table->record > table->record_count) return nullptr;
    return table->current;
}

// The common part of opening a table: file open (or given), header checked,
// the first record read as the current one.
DbTable* open_table(const char* file_name, std::vector<uint8_t>* bytes) {
    // nothrow turns an allocation failure into a memory report instead of an exception.
    auto table = std::unique_ptr<DbTable>(new (std::nothrow) DbTable{});
    if (!table) {
        report(DB_ERR_MEMORY, file_name, nullptr, "", 0, "");
        return nullptr;
    }
    table->file_name = file_name;
    if (bytes != nullptr ? !db_file_from_bytes(table->file, std::move(*bytes))
                         : !db_file_open(table->file, file_name)) {
        // A negative file error is taken as a memory failure; any other value is shown as the DOS
        // error of the open.
        report(table->file.error < 0 ? DB_ERR_MEMORY : DB_ERR_OPEN, file_name, nullptr, "opened",
               table->file.error, "");
        return nullptr;
    }
    std::string why;
    int code;
    // An allocation failure while parsing the header becomes DB_ERR_MEMORY rather than leaving
    // this function.
    try {
        code = dbf_open(*table, why);
    } catch (const std::bad_alloc&) {
        code = DB_ERR_MEMORY;
    }
    // On failure the unique_ptr frees the table, so nothing half-opened joins the list.
    if (code != 0) {
        report(code, file_name, nullptr, "read", table->file.error, why);
        return nullptr;
    }
    // An empty table reads no record and is left where DbTable{} puts it.
    if (table->record_count > 0) load(table.get(), 1);
    tables.push_back(std::move(table));
    return tables.back().get();
}

DbIndex* open_index(DbTable* table, const char* file_name, std::vector<uint8_t>* bytes) {
    // Only a pointer still in the list is accepted; a closed or unknown table is refused with
    // DB_ERR_INDEX.
    DbTable* owner = find_table(table);
    if (owner == nullptr) {
        std::fprintf(stderr, "Error.  Index %s: its table is not open\n", file_name);
        record_error(DB_ERR_INDEX);
        return nullptr;
    }
    auto index = std::unique_ptr<DbIndex>(new (std::nothrow) DbIndex{});
    if (!index) {
        report(DB_ERR_MEMORY, file_name, owner, "", 0, "");
        return nullptr;
    }
    index->file_name = file_name;
    index->table = owner;
    if (bytes != nullptr ? !db_file_from_bytes(index->file, std::move(*bytes))
                         : !db_file_open(index->file, file_name)) {
        report(index->file.error < 0 ? DB_ERR_MEMORY : DB_ERR_OPEN, file_name, owner, "opened",
               index->file.error, "");
        return nullptr;
    }
    std::string why;
    int code;
    try {
        code = ntx_open(*index, why);
    } catch (const std::bad_alloc&) {
        code = DB_ERR_MEMORY;
    }
    if (code != 0) {
        report(code, file_name, owner, "read", index->file.error, why);
        return nullptr;
    }
    // The index belongs to its table, so closing the table frees it too.
    owner->indexes.push_back(std::move(index));
    return owner->indexes.back().get();
}

}  // namespace

DbSettings* db_init() {
    // Frees every table and index, so all earlier handles become invalid.
    tables.clear();
    settings = DbSettings{true};
    error_code = 0;
    return &settings;
}

DbTable* db_open_table_bytes(const char* file_name, std::vector<uint8_t> bytes) {
    return open_table(file_name, &bytes);
}

DbTable* db_open_table(const char* file_name) {
    DbTable* table = open_table(file_name, nullptr);
    if (table && settings.open_index_with_table) {
        std::string index_name = index_name_for(file_name);
        // The index opens only when a same-named .NTX is readable; if opening it fails, the null
        // result clears the selection.
        if (dos_access_read(index_name.c_str()) == 0) {
            db_select_index(table, db_open_index(table, index_name.c_str()));
        }
    }
    return table;
}

void db_table_failed(DbTable& table, int code, const std::string& why) {
    report(code, table.file_name, nullptr, "read", table.file.error, why);
    // The flag is never cleared, so every later positioning on this table ends at the end.
    table.damaged = true;
    go_end(&table);
}

void db_index_failed(DbIndex& index, int code, const std::string& why) {
    report(code, index.file_name, index.table, "read", index.file.error, why);
    index.damaged = true;
    // The damaged flag is set here for db_check_index to report.
    index.depth = 0;
}

void db_exit_if_error() {
    // The exit code is the low 8 bits of the negative code.
    if (error_code < 0) host_exit(error_code & 0xFF);
}

DbIndex* db_open_index_bytes(DbTable* table, const char* file_name, std::vector<uint8_t> bytes) {
    return open_index(table, file_name, &bytes);
}

DbIndex* db_open_index(DbTable* table, const char* file_name) {
    return open_index(table, file_name, nullptr);
}

void db_select_index(DbTable* table, DbIndex* index) {
    if (table == nullptr) return;
    // An index of another table is ignored and the selection stays; a null index clears it and
    // returns to record order.
    if (index != nullptr && index->table != table) return;
    table->selected = index;
    if (index) index->depth = 0;
}

int db_go_top(DbTable* table) {
    if (table == nullptr) return -1;
    // With an index, the top is its first entry's record, not record 1.
    if (table->selected) return land(table, ntx_top(*table->selected));
    if (table->record_count == 0) {
        go_end(table);
        return -1;
    }
    return load(table, 1) ? 0 : -1;
}

int db_go_record(DbTable* table, int32_t record) {
    if (table == nullptr) return -1;
    if (record < 1 || record > table->record_count) {
        go_end(table);
        return -1;
    }
    if (!load(table, record)) return -1;
    // The index is positioned at this very record's entry, among any entries with an equal key, so
    // the next db_skip continues in index order.
    if (DbIndex* index = table->selected) {
        // Find the record's own entry, so that a skip goes on from there.
        const uint8_t* key = current_record(table) + index->key_field->offset;
        int32_t at = ntx_seek(*index, key, index->key_size);
        // Steps through entries while the key still matches; an entry with another key or the end
        // of the index gives up and clears depth.
        while (at != 0 && at != record) {
            at = ntx_next(*index);
            const uint8_t* k = ntx_current_key(*index);
            if (k == nullptr || std::memcmp(k, key, size_t(index->key_size)) != 0) at = 0;
        }
        if (at == 0) index->depth = 0;
        table->record = record;
    }
    return 0;
}

int db_seek(DbTable* table, const char* text) {
    if (table == nullptr) return DB_NOT_FOUND;
    if (table->selected == nullptr) {
        go_end(table);
        return DB_NOT_FOUND;
    }
    size_t len = std::strlen(text);
    // The key is cut to 256 bytes; an empty text seeks with length 0.
    int32_t record = ntx_seek(*table->selected, reinterpret_cast<const uint8_t*>(text),
                              int(std::min<size_t>(len, 256)));
    return land(table, record) == 0 ? DB_FOUND : DB_NOT_FOUND;
}

int db_skip(DbTable* table) {
    if (table == nullptr) return -1;
    // Already at the end, a skip fails and stays there.
    if (table->record > table->record_count) return -1;
    if (table->selected) return land(table, ntx_next(*table->selected));
    // A skip from the last record goes to the end and fails.
    if (table->record == table->record_count) {
        go_end(table);
        return -1;
    }
    return load(table, table->record + 1) ? 0 : -1;
}

int db_at_end(const DbTable* table) {
    return table == nullptr || table->record > table->record_count ? 1 : 0;
}

DbField* db_field(DbTable* table, const char* name) {
    if (table == nullptr) return nullptr;
    for (DbField& f : table->fields) {
        if (same_name(f.name, name)) return &f;
    }
    std::fprintf(stderr, "Error.  Table %s has no field %s\n", table->file_name.c_str(), name);
    record_error(DB_ERR_FIELD);
    return nullptr;
}

DbField* db_field_at(DbTable* table, int position) {
    if (table == nullptr) return nullptr;
    if (position < 1 || position > int(table->fields.size())) {
        std::fprintf(stderr, "Error.  Table %s has no field number %d\n", table->file_name.c_str(),
                     position);
        record_error(DB_ERR_FIELD);
        return nullptr;
    }
    return &table->fields[size_t(position - 1)];
}

const char* db_field_text(const DbField* field) {
    text_buffer[0] = 0;
    if (field == nullptr) return text_buffer;
    // Capped at 256 so the copy and its NUL fit text_buffer.
    const size_t width = std::min<size_t>(size_t(field->width), 256);
    const uint8_t* record = current_record(field->table);
    if (record == nullptr) {
        // At end of file every field reads as blanks.
        std::memset(text_buffer, ' ', width);
    } else {
        std::memcpy(text_buffer, record + field->offset, width);
    }
    text_buffer[width] = 0;
    return text_buffer;
}

int32_t db_field_integer(const DbField* field) {
    const char* s = db_field_text(field);
    while (*s == ' ')
        ++s;
    bool negative = false;
    // One leading sign is taken; the digits must follow it directly.
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    int64_t value = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        // The value saturates at INT32_MAX + 1, so no digit run overflows and "-2147483648" stays
        // exact; "99999999999" ends clamped to 2147483647.
        value = std::min<int64_t>(value * 10 + (*s - '0'), int64_t(INT32_MAX) + 1);
    }
    if (negative) value = -value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int db_field_logical(const DbField* field) {
    char c = db_field_text(field)[0];
    // Only the first character counts: T, t, Y or y is true, anything else, blanks included,
    // false.
    return c == 'T' || c == 't' || c == 'Y' || c == 'y' ? 1 : 0;
}

void db_close_all() {
    tables.clear();
}

int db_close_table(DbTable* table) {
    auto it =
        std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.get() == table; });
    // A table not in the list, already closed or never opened, gives -1.
    if (it == tables.end()) return -1;
    tables.erase(it);
    return 0;
}

int db_close_index(DbIndex* index) {
    for (auto& t : tables) {
        auto it = std::find_if(t->indexes.begin(), t->indexes.end(),
                               [&](const auto& i) { return i.get() == index; });
        if (it != t->indexes.end()) {
            // The selection is cleared first so the table keeps no pointer to the freed index.
            if (t->selected == index) t->selected = nullptr;
            t->indexes.erase(it);
            return 0;
        }
    }
    return -1;
}

void db_release() {
    tables.clear();
}

int db_error_code() {
    return error_code;
}

bool db_check_table(DbTable* table) {
    if (find_table(table) == nullptr) return false;
    // Reads records in order until one fails, then leaves the table at its end either way.
    for (int32_t r = 1; r <= table->record_count && !table->damaged; ++r)
        load(table, r);
    go_end(table);
    return !table->damaged;
}

bool db_check_index(DbIndex* index) {
    if (index == nullptr) return false;
    // Walks every entry once; failures met during the walk show up in the index's damaged flag.
    for (int32_t r = ntx_top(*index); r != 0; r = ntx_next(*index)) {
    }
    return !index->damaged;
}

int32_t db_record_count(const DbTable* table) {
    return table ? table->record_count : 0;
}
int32_t db_record_number(const DbTable* table) {
    return table ? table->record : 0;
}
bool db_record_deleted(const DbTable* table) {
    const uint8_t* record = table ? current_record(table) : nullptr;
    // A '*' in the first byte of the current record marks it deleted; at the end no record is
    // deleted.
    return record != nullptr && record[0] == '*';
}
int db_field_count(const DbTable* table) {
    return table ? int(table->fields.size()) : 0;
}
const char* db_field_name(const DbField* field) {
    return field ? field->name : "";
}
char db_field_type(const DbField* field) {
    return field ? field->type : 0;
}
int db_field_width(const DbField* field) {
    return field ? field->width : 0;
}
int db_field_decimals(const DbField* field) {
    return field ? field->decimals : 0;
}
