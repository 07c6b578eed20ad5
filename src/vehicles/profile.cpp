// The profile queries: the nine labels and a vehicle's nine values.
#include <cstdlib>

#include "vehicles/vehicle_walk.h"
#include "vehicles/vehicles.h"

const int profile_value_sizes[PROFILE_LINES] = {6, 6, 31, 31, 26, 31, 36, 46, 16};

namespace {

// n zero-filled strings of the given sizes, or nullptr.
char** alloc_strings(const int* sizes, int n, const char* what) {
    char** list = static_cast<char**>(query_alloc(size_t(n), sizeof(char*), what));
    if (list == nullptr) return nullptr;
    for (int i = 0; i < n; ++i) {
        list[i] = static_cast<char*>(query_alloc(size_t(sizes[i]), 1, what));
        if (list[i] == nullptr) {
            free_string_list(list, i);
            return nullptr;
        }
    }
    return list;
}

}  // namespace

char** profile_labels() {
    const int sizes[PROFILE_LINES] = {LABEL_SIZE, LABEL_SIZE, LABEL_SIZE, LABEL_SIZE, LABEL_SIZE,
                                      LABEL_SIZE, LABEL_SIZE, LABEL_SIZE, LABEL_SIZE};
    char** labels = alloc_strings(sizes, PROFILE_LINES, "profile labels");
    if (labels == nullptr) return nullptr;
    DbTable* table = db_open_table("MODLILAB.DBF");
    db_exit_if_error();
    db_select_index(table, db_open_index(table, "MODLILAB.NTX"));
    DbField* label = db_field(table, "LABEL");
    db_go_top(table);
    for (int i = 0; i < PROFILE_LINES; ++i) {
        copy_text(labels[i], LABEL_SIZE, db_field_text(label));
        db_skip(table);
        if (db_at_end(table)) break;
    }
    db_close_all();
    return labels;
}

char** profile_values(int vehicle) {
    char** values = alloc_strings(profile_value_sizes, PROFILE_LINES, "profile values");
    if (values == nullptr) return nullptr;
    DbTable* table = db_open_table("MODELLIN.DBF");
    db_exit_if_error();
    db_select_index(table, db_open_index(table, "MLL_CODE.NTX"));
    db_go_top(table);
    // Whether the seek finds the code is not asked: without a match the
    // table is at its end and every value reads as blanks.
    if (const VehicleCode* code = vehicle_code(vehicle)) {
        db_seek(table, code->code);
    } else {
        db_go_record(table, 0);  // no such vehicle: the end of the table
    }
    for (int i = 0; i < PROFILE_LINES; ++i) {
        copy_text(values[i], size_t(profile_value_sizes[i]),
                  db_field_text(db_field_at(table, i + 5)));
    }
    db_close_all();
    return values;
}
