// The colour query: the colour mixes and colour names of a vehicle's model
// line, read in two passes over COLORM (count, then read) with COLOR for
// the names.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vehicles/vehicle_walk.h"
#include "vehicles/vehicles.h"

namespace {

// The model-line records of code in COLORM.
int count_colours(const char* code) {
    DbTable* mixes = db_open_table("COLORM.DBF");
    db_exit_if_error();
    db_select_index(mixes, db_open_index(mixes, "COLORM.NTX"));
    db_go_top(mixes);
    DbField* line = db_field(mixes, "MLL_CODE");
    int n = 0;
    if (db_seek(mixes, code) == DB_FOUND) {
        while (line != nullptr && codes_equal(db_field_text(line), code)) {
            ++n;
            db_skip(mixes);
            if (db_at_end(mixes)) break;
        }
    }
    db_close_all();
    return n;
}

// Reads n mixes and names; false when a colour of the line is missing from
// COLOR (or the line is not found again).
bool read_colours(const char* code, int n, ColourMix* mixes, char** names) {
    DbTable* table = db_open_table("COLORM.DBF");
    db_exit_if_error();
    db_select_index(table, db_open_index(table, "COLORM.NTX"));
    DbTable* colours = db_open_table("COLOR.DBF");
    db_exit_if_error();
    db_select_index(colours, db_open_index(colours, "COLOR.NTX"));
    db_go_top(table);
    DbField* line = db_field(table, "MLL_CODE");
    DbField* colour = db_field(table, "CLR_CODE");
    DbField* colour_name = db_field(colours, "CLR_NAME");
    // The 204 level fields R00..R67, G00..G67, B00..B67.
    DbField* levels[COLOUR_ENTRIES][3];
    for (int e = 0; e < COLOUR_ENTRIES; ++e) {
        for (int c = 0; c < 3; ++c) {
            char name[8];
            std::snprintf(name, sizeof name, "%c%02d", "RGB"[c], e);
            levels[e][c] = db_field(table, name);
        }
    }
    bool ok = db_seek(table, code) == DB_FOUND;
    for (int j = 0; ok && line != nullptr && codes_equal(db_field_text(line), code);) {
        for (int e = 0; e < COLOUR_ENTRIES; ++e) {
            for (int c = 0; c < 3; ++c) {
                mixes[j].level[e][c] = uint16_t(db_field_integer(levels[e][c]));
            }
        }
        std::string colour_code = db_field_text(colour);
        db_go_top(colours);
        if (db_seek(colours, colour_code.c_str()) != DB_FOUND) {
            ok = false;
            break;
        }
        copy_text(names[j], COLOUR_NAME_SIZE, db_field_text(colour_name));
        if (++j == n) break;
        db_skip(table);
        if (db_at_end(table)) break;
    }
    db_close_all();
    return ok;
}

}  // namespace

ColourMix* colour_mixes(int vehicle, char*** names_out, int* count_out) {
    *count_out = 0;
    *names_out = nullptr;
    const VehicleCode* entry = vehicle_code(vehicle);
    if (entry == nullptr) return nullptr;
    const std::string code = entry->code;

    const int n = count_colours(code.c_str());
    if (n == 0) return nullptr;

    auto* mixes =
        static_cast<ColourMix*>(query_alloc(size_t(n), sizeof(ColourMix), "colour mixes"));
    auto* names = static_cast<char**>(query_alloc(size_t(n), sizeof(char*), "colour names"));
    bool ok = mixes != nullptr && names != nullptr;
    for (int j = 0; ok && j < n; ++j) {
        names[j] = static_cast<char*>(query_alloc(COLOUR_NAME_SIZE, 1, "colour names"));
        ok = names[j] != nullptr;
    }
    // One colour missing from COLOR withdraws every colour of the line.
    if (ok) ok = read_colours(code.c_str(), n, mixes, names);
    if (!ok) {
        if (names != nullptr) {
            for (int j = 0; j < n; ++j)
                std::free(names[j]);
            std::free(names);
        }
        std::free(mixes);
        return nullptr;
    }
    *count_out = n;
    *names_out = names;
    return mixes;
}

void free_colour_mixes(ColourMix* mixes) {
    std::free(mixes);
}
