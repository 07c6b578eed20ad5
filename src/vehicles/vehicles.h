// The vehicle tables: make switches, the vehicle list and every query the
// screens make. Each query opens the tables it needs and closes them all
// again before it returns; no table stays open between queries.
#pragma once
#include <cstdint>

constexpr int MAKE_COUNT = 3;
// Make codes in vehicle-list order, exactly 8 characters each.
extern const char* const make_codes[MAKE_COUNT];

constexpr int PROFILE_LINES = 9;
constexpr int COLOUR_ENTRIES = 68;     // palette entries of one colour mix
constexpr int VEHICLE_NAME_SIZE = 25;  // first word of the make, a blank, the line name
constexpr int LABEL_SIZE = 31;         // a profile label and its NUL
constexpr int COLOUR_NAME_SIZE = 46;   // a colour name and its NUL
// Buffer sizes of the nine profile values (text width + 1).
extern const int profile_value_sizes[PROFILE_LINES];

// One entry of the vehicle codes: the model-line code (at most 3
// characters, NUL-terminated) and the style flag.
struct VehicleCode {
    char code[4];
    int16_t style_flag;
};

// 68 palette entries of red, green and blue levels (6-bit values kept in
// 16 bits; the low 8 bits go into the palette).
struct ColourMix {
    uint16_t level[COLOUR_ENTRIES][3];
};

// Start-up: initialises the table library, checks the colour tables, reads
// the make switches, counts the vehicles and reads their codes. A table that
// cannot be opened ends the program with the table library's error code.
void open_vehicle_tables();
// Shutdown: frees the codes, closes every table, releases the table library.
// The table library's error code (db_error_code) is then the exit code.
void close_vehicle_tables();
// Back to the start of a run: tables closed, every make on, no vehicles counted.
void vehicles_reset();

// Counts the vehicles afresh from the tables, stores and returns the count.
int vehicle_count();
// The count stored by the last vehicle_count() (0 before start-up).
int stored_vehicle_count();
// True when CONFIG left make 0..2 switched on.
bool make_enabled(int make);
// The code entry of a vehicle number, or nullptr when out of range.
const VehicleCode* vehicle_code(int vehicle);

// Queries. Each result is allocated here and freed by the caller with
// free_string_list / free_colour_mixes; nullptr when nothing was found or
// memory ran out.
char** vehicle_names();              // stored_vehicle_count() strings of 25 bytes
char** profile_labels();             // 9 strings of 31 bytes
char** profile_values(int vehicle);  // 9 strings sized by profile_value_sizes
// The colour mixes of a vehicle's model line in colour-index order, or
// nullptr (then *names_out is nullptr and *count_out 0). *names_out receives
// *count_out colour names of 46 bytes each.
ColourMix* colour_mixes(int vehicle, char*** names_out, int* count_out);

void free_string_list(char** list, int n);
void free_colour_mixes(ColourMix* mixes);
