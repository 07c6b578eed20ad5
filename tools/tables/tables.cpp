// tables: builds, indexes, dumps and checks dBASE III tables and their
// single-key indexes, and runs the showroom's vehicle queries on a
// directory of tables.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
#include "dbase/table_types.h"
#include "dbf_writer.h"
#include "dump.h"
#include "ntx_builder.h"
#include "vehicles/vehicles.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: tables build SCHEMA.csv DATA.csv OUT.DBF\n"
                 "       tables index TABLE.DBF FIELD OUT.NTX\n"
                 "       tables dump TABLE.DBF [--index X.NTX]\n"
                 "       tables check TABLE.DBF [X.NTX ...]\n"
                 "       tables vehicles DIR | labels DIR | profile DIR N | colours DIR N\n");
    return 2;
}

bool read_text(const char* path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!read_file_bytes(path, bytes)) {
        std::fprintf(stderr, "tables: cannot read %s\n", path);
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

DbTable* open_table(const char* path) {
    std::vector<uint8_t> bytes;
    if (!read_file_bytes(path, bytes)) {
        std::fprintf(stderr, "tables: cannot read %s\n", path);
        return nullptr;
    }
    return db_open_table_bytes(path, std::move(bytes));
}

DbIndex* open_index(DbTable* table, const char* path) {
    std::vector<uint8_t> bytes;
    if (!read_file_bytes(path, bytes)) {
        std::fprintf(stderr, "tables: cannot read %s\n", path);
        return nullptr;
    }
    return db_open_index_bytes(table, path, std::move(bytes));
}

int build(const char* schema_path, const char* data_path, const char* out_path) {
    std::string schema, data, why;
    if (!read_text(schema_path, schema) || !read_text(data_path, data)) return 1;
    std::vector<FieldDef> fields;
    std::vector<RowDef> rows;
    std::vector<uint8_t> out;
    if (!parse_schema(schema, fields, why) || !parse_rows(data, fields.size(), rows, why) ||
        !build_dbf(fields, rows, out, why)) {
        std::fprintf(stderr, "tables: %s\n", why.c_str());
        return 1;
    }
    if (!write_file_bytes(out_path, out)) {
        std::fprintf(stderr, "tables: cannot write %s\n", out_path);
        return 1;
    }
    return 0;
}

int index(const char* table_path, const char* field, const char* out_path) {
    std::vector<uint8_t> table, out;
    std::string why;
    if (!read_file_bytes(table_path, table)) {
        std::fprintf(stderr, "tables: cannot read %s\n", table_path);
        return 1;
    }
    if (!build_ntx(table, field, out, why)) {
        std::fprintf(stderr, "tables: %s: %s\n", table_path, why.c_str());
        return 1;
    }
    if (!write_file_bytes(out_path, out)) {
        std::fprintf(stderr, "tables: cannot write %s\n", out_path);
        return 1;
    }
    return 0;
}

int dump(int argc, char** argv) {
    db_init();
    DbTable* table = open_table(argv[2]);
    if (table == nullptr) return 1;
    if (argc == 5 && std::strcmp(argv[3], "--index") == 0) {
        DbIndex* index = open_index(table, argv[4]);
        if (index == nullptr) return 1;
        std::fputs(dump_order(table, index).c_str(), stdout);
    } else if (argc == 3) {
        std::fputs(dump_records(table).c_str(), stdout);
    } else {
        return usage();
    }
    // Damage met on the way has been reported; the dump stopped there.
    return db_error_code() < 0 ? 1 : 0;
}

int check(int argc, char** argv) {
    db_init();
    // Every record and every index entry, not only what a query reads.
    DbTable* table = open_table(argv[2]);
    bool ok = table != nullptr && db_check_table(table);
    for (int i = 3; ok && i < argc; ++i)
        ok = db_check_index(open_index(table, argv[i]));
    if (ok) std::printf("%s: ok\n", argv[2]);
    return ok ? 0 : 1;
}

int query(const std::string& what, const char* dir, const char* number) {
    std::error_code error;
    std::filesystem::current_path(dir, error);
    if (error) {
        std::fprintf(stderr, "tables: cannot change into %s: %s\n", dir, error.message().c_str());
        return 1;
    }
    const int vehicle = number ? std::atoi(number) : 0;
    open_vehicle_tables();
    if (what == "vehicles") {
        const int n = stored_vehicle_count();
        char** names = vehicle_names();
        for (int i = 0; names != nullptr && i < n; ++i) {
            const VehicleCode* code = vehicle_code(i);
            std::printf("%d\t%s\t%d\t%s\n", i, code ? code->code : "", code ? code->style_flag : 0,
                        names[i]);
        }
        free_string_list(names, n);
    } else if (what == "labels" || what == "profile") {
        char** list = what == "labels" ? profile_labels() : profile_values(vehicle);
        for (int i = 0; list != nullptr && i < PROFILE_LINES; ++i)
            std::printf("%s\n", list[i]);
        free_string_list(list, PROFILE_LINES);
    } else {
        char** names = nullptr;
        int count = 0;
        ColourMix* mixes = colour_mixes(vehicle, &names, &count);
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
    return db_error_code() & 0xFF;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "build" && argc == 5) return build(argv[2], argv[3], argv[4]);
    if (command == "index" && argc == 5) return index(argv[2], argv[3], argv[4]);
    if (command == "dump") return dump(argc, argv);
    if (command == "check") return check(argc, argv);
    if ((command == "vehicles" || command == "labels") && argc == 3) {
        return query(command, argv[2], nullptr);
    }
    if ((command == "profile" || command == "colours") && argc == 4) {
        return query(command, argv[2], argv[3]);
    }
    return usage();
}
