// Every vehicle query on the fixture tables (tests/fixtures/tables) and on a generated set
// of 10,000 model lines with 100,000 colour records (each query reopens its
// tables, as the program does). The generated tables are written once into
// a scratch directory; their indexes come from the tables tool, found next
// to this program's build directory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vehicles/vehicles.h"

namespace fs = std::filesystem;

namespace {

// prefix followed by the number, built by appending (GCC 12 warns falsely
// about a literal joined to a temporary string at -O3).
std::string numbered(const char* prefix, long n) {
    return std::string(prefix).append(std::to_string(n));
}

// One column of a written table: its name, a one-letter type and a width in bytes.
struct Field {
    const char* name;
    char type;
    int width;
};

// Writes a table in the dBASE III layout: a 32-byte header, one 32-byte descriptor per field, a
// 0x0D terminator, fixed-width records each led by a flag byte, and 0x1A at the end.
void write_table(const fs::path& path, const std::vector<Field>& fields,
                 const std::vector<std::vector<std::string>>& rows) {
    // The record length counts one leading flag byte plus every width. The model-line table gives
    // 1 + 28 + 220 = 249.
    int length = 1;
    for (const Field& f : fields)
        length += f.width;
    // The two bytes after the descriptors hold the 0x0D terminator and a zero. With four fields
    // the header is 32 + 128 + 2 = 162 bytes.
    const int header = 32 + 32 * int(fields.size()) + 2;
    std::vector<uint8_t> b(size_t(header), 0);
    b[0] = 3;
    // The record count is stored little-endian in bytes 4-7; the header and record lengths follow
    // in 8-9 and 10-11.
    for (int i = 0; i < 4; ++i)
        b[size_t(4 + i)] = uint8_t(rows.size() >> (8 * i));
    b[8] = uint8_t(header);
    b[9] = uint8_t(header >> 8);
    b[10] = uint8_t(length);
    b[11] = uint8_t(length >> 8);
    for (size_t i = 0; i < fields.size(); ++i) {
        // The name is copied without its terminator; the descriptor stays zero-padded because b
        // starts zeroed. The type goes at offset 11 and the width at 16.
        std::memcpy(&b[32 + 32 * i], fields[i].name, std::strlen(fields[i].name));
        b[32 + 32 * i + 11] = uint8_t(fields[i].type);
        b[32 + 32 * i + 16] = uint8_t(fields[i].width);
    }
    b[size_t(header - 2)] = 0x0D;
    for (const auto& row : rows) {
        // A space flag marks the record as not deleted.
        b.push_back(' ');
        for (size_t i = 0; i < fields.size(); ++i) {
            // Cells are padded or cut to the field width. 'N' cells are aligned right instead, so
            // "7" in width 2 becomes " 7".
            std::string cell = row[i];
            cell.resize(size_t(fields[i].width), ' ');
            if (fields[i].type == 'N') {  // aligned right
                cell = std::string(size_t(fields[i].width) - row[i].size(), ' ') + row[i];
            }
            b.insert(b.end(), cell.begin(), cell.end());
        }
    }
    b.push_back(0x1A);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

fs::path tool_path() {
    // The tables tool is expected in the parent of the directory holding this running executable,
    // found through Linux's /proc/self/exe.
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tables";
}

void index(const fs::path& dir, const char* table, const char* field, const char* out) {
    // Runs "tables index <table> <field> <output>" through the shell. A nonzero status is only
    // reported on stderr; the run goes on.
    std::string command = tool_path().string() + " index " + (dir / table).string() + " " + field +
                          " " + (dir / out).string();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

fs::path generated_set() {
    const fs::path dir = fs::temp_directory_path() / "showroom-bench-tables";
    // COLOR.NTX is the last file this function writes, so when it already exists the directory is
    // reused without being rebuilt.
    if (fs::exists(dir / "COLOR.NTX")) return dir;
    fs::create_directories(dir);
    const char* makes[] = {"ARVO    ", "VESTRAL ", "KORVANE "};
    const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Three base-36 digits: i = 1300 gives '1' (1300 / 1296), '0' (36 % 36) and '4' (1300 % 36),
    // so "104". Codes stay unique up to 46,655, which covers all 10,000 lines.
    auto code = [&](int i) {
        return std::string{digits[i / 1296 % 36], digits[i / 36 % 36], digits[i % 36]};
    };
    write_table(dir / "CONFIG.DBF",
                {{"ARVO", 'L', 1}, {"VESTRAL", 'L', 1}, {"KORVANE", 'L', 1}, {"FOREIGN", 'L', 1}},
                {{"T", "T", "T", "T"}});
    std::vector<Field> line_fields = {
        {"MAKE", 'C', 8}, {"MODLINENAM", 'C', 16}, {"MODLINECOD", 'C', 3}, {"STYLEFLAG", 'L', 1}};
    // Nine profile fields P1-P9 with these widths; every row holds 1000 + i in all nine.
    const int widths[] = {5, 5, 30, 30, 25, 30, 35, 45, 15};
    const char* names[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"};
    for (int i = 0; i < 9; ++i)
        line_fields.push_back({names[i], 'C', widths[i]});
    std::vector<std::vector<std::string>> lines;
    for (int i = 0; i < 10000; ++i) {
        // Makes cycle every three rows, padded to the 8-character MAKE width, and the style flag
        // alternates F, T.
        std::vector<std::string> row = {makes[i % 3], numbered("Line ", i), code(i),
                                        i % 2 ? "T" : "F"};
        for (int p = 0; p < 9; ++p)
            row.push_back(std::to_string(1000 + i));
        lines.push_back(row);
    }
    write_table(dir / "MODELLIN.DBF", line_fields, lines);
    std::vector<std::vector<std::string>> labels;
    for (int i = 1; i <= 9; ++i)
        labels.push_back({numbered("Label ", i), numbered("0", i)});
    write_table(dir / "MODLILAB.DBF", {{"LABEL", 'C', 30}, {"SEQ", 'C', 2}}, labels);
    std::vector<Field> mix_fields = {{"MLL_CODE", 'C', 3}, {"CLR_CODE", 'C', 4}};
    // mix_fields keeps c_str() pointers into these strings, so they must stay in place until
    // write_table has read them. Every name is pushed before any pointer is taken.
    static std::vector<std::string> level_names;
    for (char c : {'R', 'G', 'B'}) {
        for (int e = 0; e < 68; ++e) {
            char name[8];
            // The names run R00-R67, G00-G67, B00-B67: 204 two-character numeric fields, matching
            // the 204 values in each row.
            std::snprintf(name, sizeof name, "%c%02d", c, e);
            level_names.push_back(name);
        }
    }
    for (const std::string& n : level_names)
        mix_fields.push_back({n.c_str(), 'N', 2});
    std::vector<std::vector<std::string>> mixes;
    // Record r belongs to line r % 10000, so each line gets ten records 10,000 apart. Colour codes
    // run C100-C999 through r % 900, and the levels (r + l) % 64 fit the width of 2.
    for (int r = 0; r < 100000; ++r) {
        // Colour records of a line are spread over the table, not adjacent.
        std::vector<std::string> row = {code(r % 10000), numbered("C", 100 + r % 900)};
        for (int l = 0; l < 204; ++l)
            row.push_back(std::to_string((r + l) % 64));
        mixes.push_back(row);
    }
    write_table(dir / "COLORM.DBF", mix_fields, mixes);
    std::vector<std::vector<std::string>> colours;
    for (int c = 100; c < 1000; ++c)
        colours.push_back({numbered("C", c), numbered("Colour ", c)});
    write_table(dir / "COLOR.DBF", {{"CLR_CODE", 'C', 4}, {"CLR_NAME", 'C', 45}}, colours);
    // Indexes are built only after every table has been written.
    index(dir, "MODELLIN.DBF", "MAKE", "MLL_MAKE.NTX");
    index(dir, "MODELLIN.DBF", "MODLINECOD", "MLL_CODE.NTX");
    index(dir, "MODLILAB.DBF", "SEQ", "MODLILAB.NTX");
    index(dir, "COLORM.DBF", "MLL_CODE", "COLORM.NTX");
    index(dir, "COLOR.DBF", "CLR_CODE", "COLOR.NTX");
    return dir;
}

fs::path fixture_set() {
    // SHOWROOM_SOURCE_DIR is supplied at build time.
    return fs::path(SHOWROOM_SOURCE_DIR) / "tests/fixtures/tables";
}

// Runs a query in a table directory; the vehicle list is set up once.
template <typename Query>
void in_set(benchmark::State& state, const fs::path& dir, Query query) {
    // Each benchmark runs with the table directory as the current path. The tables are opened once
    // before the timed loop and closed after it, and the earlier path is restored so the next
    // benchmark starts from it.
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    open_vehicle_tables();
    const int vehicle = 0;  // a line with colours in both sets
    for (auto _ : state)
        query(vehicle);
    close_vehicle_tables();
    fs::current_path(previous);
}

void register_set(const std::string& set, const fs::path& dir) {
    auto add = [&](const char* name, auto query) {
        // The name is "<query>/<set>". dir and query are captured by value because the benchmark
        // runs after register_set has returned.
        benchmark::RegisterBenchmark((std::string(name) + "/" + set).c_str(),
                                     [dir, query](benchmark::State& s) { in_set(s, dir, query); })
            ->Unit(benchmark::kMicrosecond);
    };
    add("open_vehicle_tables", [](int) {
        // Times reopening the tables in each iteration. The count is passed to DoNotOptimize so
        // the result is used.
        open_vehicle_tables();
        benchmark::DoNotOptimize(stored_vehicle_count());
    });
    add("vehicle_count", [](int) { benchmark::DoNotOptimize(vehicle_count()); });
    // Returned lists are freed inside the timed loop, so their freeing is part of each figure.
    add("vehicle_names", [](int) { free_string_list(vehicle_names(), stored_vehicle_count()); });
    add("profile_labels", [](int) { free_string_list(profile_labels(), PROFILE_LINES); });
    add("profile_values", [](int v) { free_string_list(profile_values(v), PROFILE_LINES); });
    add("colour_mixes", [](int v) {
        char** names = nullptr;
        int count = 0;
        ColourMix* mixes = colour_mixes(v, &names, &count);
        // A set where vehicle 0 has no colour mixes stops the run rather than timing an empty
        // query.
        if (count == 0) std::abort();
        free_string_list(names, count);
        free_colour_mixes(mixes);
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Generating the large set happens here, during registration and before any timing. Both sets
    // are registered before Initialize, which then applies the command-line filter.
    register_set("fixtures", fixture_set());
    register_set("generated", generated_set());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
