// Fuzz target: an index file opened over a small table and walked: top,
// every entry to the end, prefix seeks, going to records. The first two
// input bytes give the table's record count (0-511); the rest is the index.
// Pages below the root are read and checked as the walks reach them: a walk
// from the top meets every entry once, or reports damage and ends early.
// Run with -close_fd_mask=2: every refusal is reported on standard error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dbase/dbase.h"
#include "dbase/table_types.h"
#include "platform/host/host.h"

namespace {

struct Exited {};
[[noreturn]] void exit_hook(int) {
    throw Exited{};
}

// The table the seeds were indexed over: CODE C(3) holding the three digits
// of r * 7919 mod 1000 and NAME C(4) "n" and r mod 1000, for r = 1..count.
std::vector<uint8_t> sample_table(int count) {
    const int header = 32 + 2 * 32 + 2;
    const int length = 1 + 3 + 4;
    std::vector<uint8_t> t(size_t(header + count * length + 1), 0);
    t[0] = 0x03;
    t[4] = uint8_t(count);
    t[5] = uint8_t(count >> 8);
    t[8] = uint8_t(header);
    t[10] = uint8_t(length);
    std::memcpy(&t[32], "CODE", 4);
    t[32 + 11] = 'C';
    t[32 + 16] = 3;
    std::memcpy(&t[64], "NAME", 4);
    t[64 + 11] = 'C';
    t[64 + 16] = 4;
    t[header - 2] = 0x0D;
    for (int r = 1; r <= count; ++r) {
        char row[16];
        std::snprintf(row, sizeof row, " %03dn%03d", r * 7919 % 1000, r % 1000);
        std::memcpy(&t[size_t(header + (r - 1) * length)], row, size_t(length));
    }
    t.back() = 0x1A;
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host_set_exit_hook(exit_hook);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int count = (data[0] | (data[1] << 8)) & 511;
    db_init();
    DbTable* table = db_open_table_bytes("FUZZ.DBF", sample_table(count));
    if (table == nullptr) std::abort();
    DbIndex* index =
        db_open_index_bytes(table, "FUZZ.NTX", std::vector<uint8_t>(data + 2, data + size));
    if (index == nullptr) {
        if (db_error_code() >= 0) std::abort();  // a refusal leaves an error code
        return 0;
    }
    db_select_index(table, index);
    DbField* code = db_field(table, "CODE");
    int32_t steps = 0;
    for (int ok = db_go_top(table); ok == 0; ok = db_skip(table)) {
        if (++steps > count) std::abort();  // every entry once, then the end
        db_field_text(code);
    }
    if (!db_at_end(table)) std::abort();
    if (steps != count && db_error_code() >= 0) std::abort();  // stopped without a report
    const char* texts[] = {"", "1", "12", "123", "999", "5", " ", "\xff"};
    for (const char* text : texts) {
        if (db_seek(table, text) == DB_FOUND) {
            db_field_text(code);
            for (int i = 0; i < 8 && db_skip(table) == 0; ++i)
                db_field_text(code);
        }
    }
    if (count > 0) {
        db_go_record(table, 1 + int32_t(data[size - 1]) % count);
        db_skip(table);
    }
    db_close_all();
    return 0;
}
