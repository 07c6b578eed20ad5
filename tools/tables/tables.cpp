// tables: builds, indexes, dumps and checks dBASE III tables and their
// single-key indexes, and runs the showroom's vehicle queries on a
// directory of tables.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
#include "../common/subcommands.h"
#include "dbase/table_types.h"
#include "dbf_writer.h"
#include "dump.h"
#include "ntx_builder.h"
#include "vehicles/vehicles.h"

namespace {

constexpr const char* kUsage =
    "usage: tables build SCHEMA.csv DATA.csv OUT.DBF\n"
    "       tables index TABLE.DBF FIELD OUT.NTX\n"
    "       tables dump TABLE.DBF [--index X.NTX]\n"
    "       tables check TABLE.DBF [X.NTX ...]\n"
    "       tables vehicles DIR | labels DIR | profile DIR N | colours DIR N\n";

// Reports an unreadable file itself, so callers only need to return failure.
bool read_input(const std::string& path, std::vector<uint8_t>& bytes) {
    std::string reason;
    if (read_file_bytes(path, bytes, &reason)) return true;
    tool_fail_file(path, "cannot read: " + reason);
    return false;
}

// The file's bytes become the text unchanged, with no decoding.
bool read_text(const std::string& path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!read_input(path, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// The table library reports a table or index it refuses itself, naming it.
DbTable* open_table(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!read_input(path, bytes)) return nullptr;
    return db_open_table_bytes(path.c_str(), std::move(bytes));
}

DbIndex* open_index(DbTable* table, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!read_input(path, bytes)) return nullptr;
    return db_open_index_bytes(table, path.c_str(), std::move(bytes));
}

int write_output(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string reason;
    if (write_file_bytes(path, bytes, &reason)) return 0;
    return tool_fail_file(path, "cannot write: " + reason);
}

// The schema is parsed first because parse_rows needs its field count. A build error is reported
// against the output path, and nothing is written unless every step succeeds.
int build(const ToolArgs& a) {
    const std::string& schema_path = a.positional[0];
    const std::string& data_path = a.positional[1];
    std::string schema, data, why;
    if (!read_text(schema_path, schema) || !read_text(data_path, data)) return kExitFailure;
    std::vector<FieldDef> fields;
    std::vector<RowDef> rows;
    std::vector<uint8_t> out;
    if (!parse_schema(schema, fields, why)) return tool_fail_file(schema_path, why);
    if (!parse_rows(data, fields.size(), rows, why)) return tool_fail_file(data_path, why);
    if (!build_dbf(fields, rows, out, why)) return tool_fail_file(a.positional[2], why);
    return write_output(a.positional[2], out);
}

int index(const ToolArgs& a) {
    const std::string& table_path = a.positional[0];
    std::vector<uint8_t> table, out;
    std::string why;
    if (!read_input(table_path, table)) return kExitFailure;
    // Works on the raw table bytes, not a table opened through the library; the field name is
    // matched without regard to case.
    if (!build_ntx(table, a.positional[1].c_str(), out, why))
        return tool_fail_file(table_path, why);
    return write_output(a.positional[2], out);
}

int dump(const ToolArgs& a) {
    db_init();
    DbTable* table = open_table(a.positional[0]);
    if (table == nullptr) return kExitFailure;
    // With --index the entries come in that index's key order; otherwise every record comes in
    // record order with its deletion mark.
    if (const std::string* index_path = a.value("--index")) {
        DbIndex* index = open_index(table, *index_path);
        if (index == nullptr) return kExitFailure;
        std::fputs(dump_order(table, index).c_str(), stdout);
    } else {
        std::fputs(dump_records(table).c_str(), stdout);
    }
    // Damage met on the way has been reported; the dump stopped there.
    return db_error_code() < 0 ? kExitFailure : 0;
}

int check(const ToolArgs& a) {
    db_init();
    // Every record and every index entry, not only what a query reads.
    DbTable* table = open_table(a.positional[0]);
    // Checking stops at the first failure. A table that fails to open or check skips every index,
    // and each index is opened only after the ones before it passed.
    bool ok = table != nullptr && db_check_table(table);
    for (size_t i = 1; ok && i < a.positional.size(); ++i)
        ok = db_check_index(open_index(table, a.positional[i]));
    // Success prints one line; the failures have already been reported on the way.
    if (ok) std::printf("%s: ok\n", a.positional[0].c_str());
    return ok ? 0 : kExitFailure;
}

// The vehicle queries run as the program runs them, with the table
// library's own report on a table it cannot open.
int query(const std::string& what, const ToolArgs& a) {
    long long vehicle = 0;
    // N is optional here. Subcommands given only DIR leave vehicle at 0, and a number outside
    // 0..INT16_MAX is a usage error.
    if (a.positional.size() > 1 &&
        !positional_number(a, 1, "the vehicle number N", 0, INT16_MAX, vehicle))
        return kExitUsage;
    const std::string& dir = a.positional[0];
    std::error_code error;
    // The process itself moves into DIR before the vehicle tables are opened.
    std::filesystem::current_path(dir, error);
    if (error) return tool_fail_file(dir, "cannot change into it: " + error.message());
    open_vehicle_tables();
    if (what == "vehicles") {
        const int n = stored_vehicle_count();
        char** names = vehicle_names();
        // One tab-separated line per vehicle: number, code, style flag and name. A vehicle without
        // a code prints an empty code and 0.
        for (int i = 0; names != nullptr && i < n; ++i) {
            const VehicleCode* code = vehicle_code(i);
            std::printf("%d\t%s\t%d\t%s\n", i, code ? code->code : "", code ? code->style_flag : 0,
                        names[i]);
        }
        free_string_list(names, n);
    } else if (what == "labels" || what == "profile") {
        // labels ignores N; both lists have PROFILE_LINES entries, and a null list prints nothing.
        char** list =
            what == "labels" ? profile_labels() : profile_values(static_cast<int>(vehicle));
        for (int i = 0; list != nullptr && i < PROFILE_LINES; ++i)
            std::printf("%s\n", list[i]);
        free_string_list(list, PROFILE_LINES);
    } else {
        char** names = nullptr;
        int count = 0;
        // The count line comes first. Then each mix prints its number, its name and COLOUR_ENTRIES
        // groups of three levels, all joined by single spaces.
        ColourMix* mixes = colour_mixes(static_cast<int>(vehicle), &names, &count);
        std::printf("%d\n", count);
        for (int j = 0; j < count; ++j) {
            std::string levels;
            for (int e = 0; e < COLOUR_ENTRIES; ++e) {
                for (int c = 0; c < 3; ++c) {
                    if (!levels.empty()) levels += ' ';
                    levels += std::to_string(mixes[j].level[e][c]);
                }
            }
            std::printf("%d\t%s\t%s\n", j, names[j], levels.c_str());
        }
        free_string_list(names, count);
        free_colour_mixes(mixes);
    }
    close_vehicle_tables();
    // Unlike dump, any nonzero library error code fails the query, not only a negative one.
    return db_error_code() != 0 ? kExitFailure : 0;
}

// Each of the four query subcommands only names its query.
int vehicles(const ToolArgs& a) {
    return query("vehicles", a);
}
int labels(const ToolArgs& a) {
    return query("labels", a);
}
int profile(const ToolArgs& a) {
    return query("profile", a);
}
int colours(const ToolArgs& a) {
    return query("colours", a);
}

}  // namespace

int main(int argc, char** argv) {
    // Each entry gives a subcommand's name, the least and most positional arguments it takes, and
    // the options that take a value, as --index does for dump. The last member is the function
    // that runs it.
    const Tool tool = {
        "tables",
        kUsage,
        {
            {"build", 3, 3, {}, {}, build},
            {"index", 3, 3, {}, {}, index},
            {"dump", 1, 1, {"--index"}, {}, dump},
            {"check", 1, SIZE_MAX, {}, {}, check},
            {"vehicles", 1, 1, {}, {}, vehicles},
            {"labels", 1, 1, {}, {}, labels},
            {"profile", 2, 2, {}, {}, profile},
            {"colours", 2, 2, {}, {}, colours},
        },
    };
    return run_tool(tool, argc, argv);
}
