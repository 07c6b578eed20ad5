// The make switches, the vehicle list walk, the vehicle count, codes and
// names, and the start-up and shutdown of the vehicle tables.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vehicles/vehicle_walk.h"
#include "vehicles/vehicles.h"

// Blank-padded to the make field's width, because codes_equal compares whole texts: "ARVO" alone
// would not match a MAKE field of "ARVO    ".
const char* const make_codes[MAKE_COUNT] = {"ARVO    ", "VESTRAL ", "KORVANE "};

namespace {

// Logical field names in CONFIG.DBF, in the same order as make_codes.
const char* const make_fields[MAKE_COUNT] = {"ARVO", "VESTRAL", "KORVANE"};
// Read from CONFIG by open_vehicle_tables; every make is on before that and after vehicles_reset.
bool make_on[MAKE_COUNT] = {true, true, true};
// Set only by vehicle_count; code_count is the number of entries in codes, which is 0 when their
// allocation failed.
int stored_count = 0;
VehicleCode* codes = nullptr;
int code_count = 0;

char upper(char c) {
    // ASCII letters only; every other byte is compared as it stands.
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

}  // namespace

bool codes_equal(const char* a, const char* b) {
    if (std::strcmp(a, b) == 0) return true;  // the usual case, checked quickly
    // Both texts must reach their NUL at the same place: a NUL against any other character differs
    // after folding and ends the loop with false.
    for (; upper(*a) == upper(*b); ++a, ++b) {
        if (*a == 0) return true;
    }
    return false;
}

void copy_text(char* buffer, size_t size, const char* text) {
    size_t n = std::strlen(text);
    // Longer text is cut: "ARVO" copied into a buffer of size 3 gives "AR".
    if (n > size - 1) n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}

void* query_alloc(size_t count, size_t size, const char* what) {
    // A count of 0 is raised to 1 so that even an empty result is a real block; calloc zero-fills
    // it, so strings start empty.
    void* p = std::calloc(count == 0 ? 1 : count, size);
    if (p == nullptr) std::fprintf(stderr, "Error.  Out of memory for the %s\n", what);
    return p;
}

int for_each_vehicle(const std::function<void(DbTable* table, int vehicle)>& action) {
    DbTable* table = db_open_table("MODELLIN.DBF");
    db_exit_if_error();
    // Numbers run on across makes, so the same make switches give the same vehicle numbers for
    // codes and for names.
    int vehicle = 0;
    if (table != nullptr) {
        db_select_index(table, db_open_index(table, "MLL_MAKE.NTX"));
        DbField* make = db_field(table, "MAKE");
        for (int m = 0; m < MAKE_COUNT; ++m) {
            if (!make_on[m]) continue;
            db_go_top(table);
            // A make with no records is skipped without using a number.
            if (db_seek(table, make_codes[m]) != DB_FOUND) continue;
            // The seek stands on the make's first record in MLL_MAKE order; the walk continues
            // while the MAKE field still equals the make code.
            while (make != nullptr && codes_equal(db_field_text(make), make_codes[m])) {
                action(table, vehicle++);
                db_skip(table);
                if (db_at_end(table)) break;
            }
        }
    }
    // Closed even when the table did not open.
    db_close_all();
    return vehicle;
}

int vehicle_count() {
    // A walk with an empty action only counts.
    stored_count = for_each_vehicle([](DbTable*, int) {});
    return stored_count;
}

int stored_vehicle_count() {
    return stored_count;
}

bool make_enabled(int make) {
    return make >= 0 && make < MAKE_COUNT && make_on[make];
}

const VehicleCode* vehicle_code(int vehicle) {
    // codes is null before start-up, after close_vehicle_tables and when its allocation failed.
    if (codes == nullptr || vehicle < 0 || vehicle >= code_count) return nullptr;
    return &codes[vehicle];
}

void open_vehicle_tables() {
    DbSettings* settings = db_init();
    // Indexes are opened explicitly by each query instead of with their table.
    settings->open_index_with_table = false;

    // The colour tables must open before anything else is read.
    DbTable* colours = db_open_table("COLORM.DBF");
    db_exit_if_error();
    DbIndex* colour_index = db_open_index(colours, "COLORM.NTX");
    db_select_index(colours, colour_index);
    db_go_top(colours);
    db_close_table(colours);
    db_close_index(colour_index);  // already closed with its table

    DbTable* config = db_open_table("CONFIG.DBF");
    db_exit_if_error();
    // The make switches are read from the first record.
    db_go_record(config, 1);
    for (int m = 0; m < MAKE_COUNT; ++m) {
        make_on[m] = db_field_logical(db_field(config, make_fields[m])) != 0;
    }
    // FOREIGN must exist; its value means nothing to the showroom.
    db_field_logical(db_field(config, "FOREIGN"));
    db_close_all();

    // Sets stored_count, which becomes the number of codes below.
    vehicle_count();

    // Codes from an earlier start-up are freed first, so a repeated start-up replaces them.
    std::free(codes);
    code_count = stored_count;
    codes = static_cast<VehicleCode*>(
        query_alloc(size_t(code_count), sizeof(VehicleCode), "vehicle codes"));
    if (codes == nullptr) {
        code_count = 0;
        return;
    }
    // The fields are looked up once per walk (the first vehicle's table is
    // every vehicle's table).
    DbField* code = nullptr;
    DbField* style = nullptr;
    for_each_vehicle([&](DbTable* table, int i) {
        if (i == 0) {
            code = db_field(table, "MODLINECOD");
            style = db_field(table, "STYLEFLAG");
        }
        // A walk that finds more vehicles than were counted writes nothing past the array.
        if (i >= code_count) return;
        // Codes are at most 3 characters; a wider field is cut, not overrun.
        copy_text(codes[i].code, sizeof codes[i].code, db_field_text(code));
        codes[i].style_flag = int16_t(db_field_logical(style));
    });
}

void close_vehicle_tables() {
    std::free(codes);
    codes = nullptr;
    code_count = 0;
    db_close_all();
    db_release();
}

char** vehicle_names() {
    // The count from the last vehicle_count; every string is allocated before the walk so that a
    // failure frees only what exists.
    const int n = stored_count;
    char** names = static_cast<char**>(query_alloc(size_t(n), sizeof(char*), "vehicle names"));
    if (names == nullptr) return nullptr;
    for (int i = 0; i < n; ++i) {
        names[i] = static_cast<char*>(query_alloc(VEHICLE_NAME_SIZE, 1, "vehicle names"));
        if (names[i] == nullptr) {
            free_string_list(names, i);
            return nullptr;
        }
    }
    DbField* make_field = nullptr;
    DbField* name_field = nullptr;
    for_each_vehicle([&](DbTable* table, int i) {
        if (i == 0) {
            make_field = db_field(table, "MAKE");
            name_field = db_field(table, "MODLINENAM");
        }
        // Vehicles beyond the stored count are ignored.
        if (i >= n) return;
        char make[VEHICLE_NAME_SIZE];
        copy_text(make, sizeof make, db_field_text(make_field));
        // The make is cut at its first blank: "VESTRAL " gives "VESTRAL", and the name becomes
        // "VESTRAL " plus the line name, cut to 24 characters.
        if (char* blank = std::strchr(make, ' ')) *blank = 0;
        std::string name = std::string(make) + " " + db_field_text(name_field);
        copy_text(names[i], VEHICLE_NAME_SIZE, name.c_str());
    });
    return names;
}

// n is the number of strings allocated, so partly built lists are freed by the same call.
void free_string_list(char** list, int n) {
    if (list == nullptr) return;
    for (int i = 0; i < n; ++i)
        std::free(list[i]);
    std::free(list);
}

void vehicles_reset() {
    close_vehicle_tables();
    // Makes are switched on again, as before CONFIG is read.
    for (bool& on : make_on)
        on = true;
    stored_count = 0;
}
