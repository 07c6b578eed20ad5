// Fuzz target: a table file opened, walked to its end and read field by
// field, in record order; positioning by record number and a seek without
// an index. Records are read as the walk reaches them: a damaged one is
// reported there and ends the walk, so a walk that stops short of the
// record count must leave an error code.
// Run with -close_fd_mask=2: every refusal is reported on standard error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dbase/dbase.h"
#include "dbase/table_types.h"
#include "platform/host/host.h"

namespace {
struct Exited {};
[[noreturn]] void exit_hook(int) {
    throw Exited{};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host_set_exit_hook(exit_hook);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    db_init();
    DbTable* table = db_open_table_bytes("FUZZ.DBF", std::vector<uint8_t>(data, data + size));
    if (table == nullptr) {
        try {
            db_exit_if_error();
            std::abort();  // a refused table must leave an error code
        } catch (const Exited&) {
        }
        return 0;
    }
    const int fields = db_field_count(table);
    const int32_t count = db_record_count(table);
    int32_t steps = 0;
    for (int ok = db_go_top(table); ok == 0; ok = db_skip(table)) {
        if (++steps > count) std::abort();  // the walk must end
        for (int f = 1; f <= fields; ++f) {
            DbField* field = db_field_at(table, f);
            db_field_text(field);
            db_field_integer(field);
            db_field_logical(field);
            db_field(table, db_field_name(field));
        }
        db_record_deleted(table);
    }
    if (!db_at_end(table)) std::abort();
    if (steps != count && db_error_code() >= 0) std::abort();  // stopped without a report
    db_go_record(table, count);
    db_go_record(table, count + 1);
    db_go_record(table, -1);
    db_field_text(db_field_at(table, fields));
    if (db_seek(table, "A") == DB_FOUND) std::abort();  // no index: never found
    db_close_all();
    return 0;
}
