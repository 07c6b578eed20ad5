// The vehicle queries over tables written by the table tool: the vehicle
// list and its make switches, labels, profile values, colour mixes and the
// failure paths; and the same queries over the fixture tables another
// implementation made.
#include <gtest/gtest.h>

#include "csv.h"
#include "dbase/dbase.h"
#include "platform/host/host.h"
#include "support/exit_trap.h"
#include "support/run_program.h"
#include "vehicles/vehicle_set.h"
#include "vehicles/vehicles.h"

using namespace table_helpers;

namespace {

// Right-pads s with spaces to width, the way the tables' fixed-width character fields come back;
// for example pad("Engine", 30) is "Engine" followed by 24 spaces. The width must be at least
// s.size().
std::string pad(const std::string& s, size_t width) {
    return s + std::string(width - s.size(), ' ');
}

// Copies the n strings into a vector before handing the list to free_string_list, because the
// strings belong to the list. A null list stops the loop at once, so the result is then empty.
std::vector<std::string> list_of(char** list, int n) {
    std::vector<std::string> out;
    for (int i = 0; list != nullptr && i < n; ++i)
        out.push_back(list[i]);
    free_string_list(list, n);
    return out;
}

// One entry of the vehicle list as the queries report it: model line code, style flag and display
// name.
struct Vehicle {
    std::string code;
    int style;
    std::string name;
};

// Asks vehicle_count, then takes the names list and each index's code. A missing code becomes "?"
// with style -1, and a missing name becomes "?", so a short answer shows up as a mismatch rather
// than a bad read.
std::vector<Vehicle> vehicles() {
    const int n = vehicle_count();
    auto names = list_of(vehicle_names(), n);
    std::vector<Vehicle> out;
    for (int i = 0; i < n; ++i) {
        const VehicleCode* code = vehicle_code(i);
        out.push_back({code ? code->code : "?", code ? code->style_flag : -1,
                       i < int(names.size()) ? names[i] : "?"});
    }
    return out;
}

// Equality and printing let EXPECT_EQ compare whole vehicle lists and show a mismatch as
// code/style/"name".
bool operator==(const Vehicle& a, const Vehicle& b) {
    return a.code == b.code && a.style == b.style && a.name == b.name;
}
std::ostream& operator<<(std::ostream& os, const Vehicle& v) {
    return os << v.code << "/" << v.style << "/\"" << v.name << "\"";
}

// The four config values are the logical fields of CONFIG.DBF for ARVO, VESTRAL, KORVANE and
// FOREIGN. In the second case VESTRAL is "F", so Brisa drops out and Velda closes up to index 3.
// In the third case ARVO is "n", so the list starts at Brisa. Lower-case letters switch a make
// like upper-case ones.
TEST(VehicleQueries, ListFollowsMakeOrderThenIndexOrderAndClosesUpForSwitchedOffMakes) {
    const Vehicle talvi{"A02", 1, "ARVO Talvi           "},
        moravel{"A01", 0, "ARVO Moravel         "}, pernix{"A03", 1, "ARVo Pernix          "},
        brisa{"V01", 0, "VESTRAL Brisa           "}, velda{"K01", 0, "KORVANE Velda           "},
        askeri{"K02", 1, "KORVANE Askeri          "};
    // One configuration and the list it must produce.
    struct Case {
        std::vector<std::string> config;
        std::vector<Vehicle> expected;
    };
    // "ARVo" sorts right after "ARVO" and matches it whatever the case; the
    // deleted Askeri record is listed like any other.
    const Case cases[] = {
        {{"T", "T", "T", "F"}, {talvi, moravel, pernix, brisa, velda, askeri}},
        {{"T", "F", "y", "T"}, {talvi, moravel, pernix, velda, askeri}},
        {{"n", "t", "Y", "F"}, {brisa, velda, askeri}},
        {{"F", "F", "F", "F"}, {}},
    };
    // Each case gets a fresh scratch directory, so no table from an earlier case is read.
    for (const Case& c : cases) {
        ScratchDir dir;
        VehicleSet set = VehicleSet::sample();
        set.config = c.config;
        // The tables must be on disk before open_vehicle_tables reads them.
        set.write(dir);
        open_vehicle_tables();
        // The stored count must agree with the number of listed vehicles, switched-off makes
        // excluded.
        EXPECT_EQ(stored_vehicle_count(), int(c.expected.size()));
        EXPECT_EQ(vehicles(), c.expected) << c.config[0] << c.config[1] << c.config[2];
        // The index one past the last vehicle has no code, so the list ends exactly there.
        EXPECT_EQ(vehicle_code(int(c.expected.size())), nullptr);
        close_vehicle_tables();
        // After closing, no error code is left over from any step of the case.
        EXPECT_EQ(db_error_code(), 0);
    }
}

// With ten records the tenth label (SEQ 10, "Not shown") falls outside the nine lines. With six,
// resize keeps Base price to Seating, and lines seven to nine come back as empty strings rather
// than blanks.
TEST(VehicleQueries, LabelsAreTheFirstNineInIndexOrderAndMissingOnesEmpty) {
    for (size_t records : {10u, 6u}) {
        ScratchDir dir;
        VehicleSet set = VehicleSet::sample();
        // Stored in reverse so that only the index gives the order.
        set.labels.resize(records);
        // Reversing the records means table order is the opposite of SEQ order, so a correct
        // answer can only come from the index.
        std::reverse(set.labels.begin(), set.labels.end());
        set.write(dir);
        open_vehicle_tables();
        // The size check that follows confirms the list came back non-null with nine entries.
        auto labels = list_of(profile_labels(), PROFILE_LINES);
        ASSERT_EQ(labels.size(), 9u);
        const char* expected[] = {"Base price",   "Price as shown", "Engine",
                                  "Transmission", "Fuel economy",   "Seating",
                                  "Dimensions",   "Equipment",      "Warranty"};
        for (size_t i = 0; i < 9; ++i) {
            // Labels are padded to the 30 characters of the LABEL field.
            EXPECT_EQ(labels[i], i < records ? pad(expected[i], 30) : "") << records << " " << i;
        }
        close_vehicle_tables();
    }
}

// VehicleSet::line fills P1 to P9 with code-1 to code-9. The widths are those fields' widths in
// the MODELLIN schema, so "K01-3" comes back padded to 30.
TEST(VehicleQueries, ProfileValuesAreFieldsFiveToThirteenOfTheVehiclesLine) {
    ScratchDir dir;
    VehicleSet::sample().write(dir);
    open_vehicle_tables();
    const int widths[] = {5, 5, 30, 30, 25, 30, 35, 45, 15};
    // Index 4 is K01 in the full list Talvi, Moravel, Pernix, Brisa, Velda, Askeri.
    auto values = list_of(profile_values(4), PROFILE_LINES);  // K01
    ASSERT_EQ(values.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(values[size_t(i)],
                  pad(std::string("K01-").append(std::to_string(i + 1)), size_t(widths[i])));
    // A vehicle without a line reads the end of the table: blanks.
    values = list_of(profile_values(99), PROFILE_LINES);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(values[size_t(i)], std::string(size_t(widths[i]), ' '));
    close_vehicle_tables();
}

// Vehicle 0 (A02) has two COLORM records in record order: RD01 with base 10 and WH01 with base 30.
// COLOR names them Signal Red and Polar White. Indices -1 and 6 lie outside the six listed
// vehicles.
TEST(VehicleQueries, ColourMixesOfALineInIndexOrderOrNoneAtAll) {
    ScratchDir dir;
    VehicleSet::sample().write(dir);
    open_vehicle_tables();
    struct Case {
        int vehicle;
        std::vector<std::pair<int, std::string>> colours;  // base level, name
    };
    const Case cases[] = {
        {0, {{10, "Signal Red"}, {30, "Polar White"}}},  // A02: two colours, record order
        {4, {{20, "Deep Blue"}}},                        // K01
        {1, {}},                                         // A01: no COLORM records
        {3, {}},  // V01: XX99 is not in COLOR, so both its colours are withdrawn
        {-1, {}},
        {6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        // Both outputs start as sentinel values, so the test proves colour_mixes writes null and
        // the count even when there is nothing to return.
        char** names = reinterpret_cast<char**>(1);
        int count = -1;
        ColourMix* mixes = colour_mixes(c.vehicle, &names, &count);
        ASSERT_EQ(count, int(c.colours.size()));
        if (c.colours.empty()) {
            EXPECT_EQ(mixes, nullptr);
            EXPECT_EQ(names, nullptr);
            continue;
        }
        ASSERT_NE(mixes, nullptr);
        for (int j = 0; j < count; ++j) {
            // Names are padded to the 45 characters of CLR_NAME.
            EXPECT_EQ(std::string(names[j]), pad(c.colours[size_t(j)].second, 45));
            for (int e = 0; e < COLOUR_ENTRIES; ++e) {
                for (int k = 0; k < 3; ++k) {
                    // Levels are checked against the same formula VehicleSet used to write the R,
                    // G and B fields.
                    ASSERT_EQ(mixes[j].level[e][k],
                              VehicleSet::level(c.colours[size_t(j)].first, e, k))
                        << "mix " << j << " entry " << e;
                }
            }
        }
        // The names and the mixes are freed separately, each with its own function.
        free_string_list(names, count);
        free_colour_mixes(mixes);
    }
    close_vehicle_tables();
    EXPECT_EQ(db_error_code(), 0);
}

// A table that cannot be opened ends the program with the library's code.
// A missing or damaged index is recorded too, so start-up ends at the next
// table it opens rather than running on without vehicles.
TEST(VehicleQueries, AMissingTableOrBadIndexEndsTheProgramWithTheLibrarysCode) {
    // One removed or truncated file and the exit code it must cause.
    struct Case {
        const char* file;
        bool truncate;  // else removed
        int code;
    };
    // Only the low eight bits of the library's code survive as a process exit status, hence the
    // mask.
    const Case cases[] = {{"COLORM.DBF", false, DB_ERR_OPEN & 0xFF},
                          {"CONFIG.DBF", false, DB_ERR_OPEN & 0xFF},
                          {"MODELLIN.DBF", false, DB_ERR_OPEN & 0xFF},
                          {"MLL_MAKE.NTX", false, DB_ERR_OPEN & 0xFF},
                          {"COLORM.NTX", true, DB_ERR_INDEX & 0xFF}};
    for (const Case& c : cases) {
        ScratchDir dir;
        VehicleSet::sample().write(dir);
        if (c.truncate) {
            // Cutting the COLORM index to 1500 bytes leaves the file present but unreadable as an
            // index.
            std::filesystem::resize_file(dir.path / c.file, 1500);
        } else {
            std::filesystem::remove(dir.path / c.file);
        }
        testing::internal::CaptureStderr();
        // Runs the open with the program's exit trapped, so the test gets the code instead of
        // ending.
        const int code = test_support::exit_code_of([] { open_vehicle_tables(); });
        const std::string report = testing::internal::GetCapturedStderr();
        // The host's exit hook is reset to null before the next case.
        host_set_exit_hook(nullptr);
        EXPECT_EQ(code, c.code) << c.file;
        // The message on stderr must name the file that failed.
        EXPECT_NE(report.find(c.file), std::string::npos) << report;
        // Closing before the next case leaves no tables open from the failed start-up.
        close_vehicle_tables();
    }
}

// The fixture tables: the vehicle list is ARVO's, then VESTRAL's, then
// KORVANE's model lines, each make's in MLL_MAKE's order; the first
// vehicle's colours are its COLORM records in COLORM's index order, named
// from COLOR.
TEST(VehicleQueries, FixtureTablesGiveTheListAndColoursTheirDumpsDescribe) {
    // Codes are compared exactly as stored, trailing blank included ("K7 ").
    const std::vector<Vehicle> expected = {
        {"A07", 0, "ARVO Moravel         "},    {"A06", 1, "ARVO Halvard Estate  "},
        {"A05", 0, "ARVO Halvard         "},    {"A02", 1, "ARVO Talvi Touring   "},
        {"A01", 0, "ARVO Talvi           "},    {"A09", 0, "ARVO Sarrow GrandTour"},
        {"A03", 1, "ARVO Pernix          "},    {"A08", 0, "ARVO Quenby 4x4      "},
        {"A04", 0, "ARVO Pernix Sport    "},    {"V06", 0, "VESTRAL Ondara Wagon    "},
        {"V02", 0, "VESTRAL Brisa Coupe     "}, {"V04", 0, "VESTRAL Fennick LX      "},
        {"V05", 1, "VESTRAL Ondara          "}, {"V01", 0, "VESTRAL Brisa           "},
        {"V08", 1, "VESTRAL Tamsin Van      "}, {"V03", 1, "VESTRAL Fennick         "},
        {"V07", 0, "VESTRAL Corvell         "}, {"K01", 0, "KORVANE Velda           "},
        {"K06", 0, "KORVANE Marlo Cabrio    "}, {"K7 ", 1, "KORVANE Rovendale       "},
        {"K05", 1, "KORVANE Marlo           "}, {"K04", 0, "KORVANE Askeri Turbo    "},
        {"K02", 0, "KORVANE Velda SE        "}, {"K03", 1, "KORVANE Askeri          "},
    };
    // A07's colours: COLORM records 47, 48 and 124.
    const struct {
        int record;
        const char* name;
    } colours[] = {
        {47, "Saddle White Metallic                        "},
        {48, "Graphite Blue Two-Tone                       "},
        {124, "Sunburst White Metallic                      "},
    };

    const auto previous = std::filesystem::current_path();
    // open_vehicle_tables is given no path, so the fixture directory is made current and the
    // previous one is restored at the end.
    std::filesystem::current_path(fixtures());
    open_vehicle_tables();
    EXPECT_EQ(vehicles(), expected);

    char** names = nullptr;
    int count = 0;
    // Vehicle 0 is A07, the first ARVO line.
    ColourMix* mixes = colour_mixes(0, &names, &count);
    ASSERT_EQ(count, 3);
    // The levels as the other implementation dumped those records.
    const std::vector<std::string> colorm =
        text_lines(read_text(fixtures() / "expected/COLORM.csv"));
    for (int j = 0; j < count; ++j) {
        EXPECT_EQ(std::string(names[j]), colours[j].name);
        std::vector<std::string> row;
        // The dump line is picked by record number, and the next check confirms it is the right
        // one.
        ASSERT_TRUE(csv_split(colorm[size_t(colours[j].record)], row));
        ASSERT_EQ(row[0], std::to_string(colours[j].record));
        ASSERT_EQ(row[2], "A07");
        for (int e = 0; e < COLOUR_ENTRIES; ++e) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(mixes[j].level[e][k], std::stoi(row[size_t(4 + 68 * k + e)]))
                    << "colour " << j << " entry " << e;
            }
        }
    }
    free_string_list(names, count);
    free_colour_mixes(mixes);
    close_vehicle_tables();
    std::filesystem::current_path(previous);
    EXPECT_EQ(db_error_code(), 0);
}

// The tool's query commands print what the queries return, blanks kept.
TEST(VehicleQueries, ToolPrintsTheQueriesLineByLine) {
    ScratchDir dir;
    VehicleSet::sample().write(dir);
    auto run = [](const std::string& args) {
        return test_support::run_built("tables", args).all();
    };
    const std::string d = dir.path.string();
    // Each vehicle line is index, code, style and name separated by tabs; names keep their
    // trailing blanks.
    EXPECT_EQ(run(std::string("vehicles ").append(d)),
              "0\tA02\t1\tARVO Talvi           \n1\tA01\t0\tARVO Moravel         \n"
              "2\tA03\t1\tARVo Pernix          \n3\tV01\t0\tVESTRAL Brisa           \n"
              "4\tK01\t0\tKORVANE Velda           \n5\tK02\t1\tKORVANE Askeri          \n");
    // The first 12 characters are the first two profile values of V01, one per line. P1 and P2 are
    // 5 wide, so they carry no padding.
    EXPECT_EQ(run(std::string("profile ").append(d).append(" 3")).substr(0, 12), "V01-1\nV01-2\n");
    const std::string colours = run(std::string("colours ").append(d).append(" 4"));
    std::string levels;
    // Expected level text for K01's single mix: 68 entries, each with red, green and blue, all
    // separated by spaces.
    for (int e = 0; e < 68; ++e) {
        for (int k = 0; k < 3; ++k)
            levels.append(levels.empty() ? "" : " ")
                .append(std::to_string(VehicleSet::level(20, e, k)));
    }
    // The colours output is a count line, then per colour its index, padded name and levels,
    // separated by tabs.
    EXPECT_EQ(colours, std::string("1\n0\t")
                           .append(pad("Deep Blue", 45))
                           .append("\t")
                           .append(levels)
                           .append("\n"));
    // A01 has no mixes, so only the zero count is printed.
    EXPECT_EQ(run(std::string("colours ").append(d).append(" 1")), "0\n");
}

}  // namespace
