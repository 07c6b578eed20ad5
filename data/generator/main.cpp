// Builds the showroom's demo pictures (indexed PNGs plus a packing list)
// and the colour tables' data from the sources in data/.
//
//   generator DATA_DIR OUT_DIR [--only NAME]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "car.h"
#include "pictures.h"

namespace gen {

// Appends one newline-terminated line, with the six values joined by single spaces and no quoting,
// so each line holds exactly six fields only while the names contain no space.
void Manifest::add(const std::string& png, const std::string& clip, int colours,
                   const std::string& method, int x, int y) {
    text += png + " " + clip + " " + std::to_string(colours) + " " + method + " " +
            std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Keeps the text before the first space (all of it when there is none, because find gives npos and
// substr clamps), then lowercases every character after the first. For example, "VESTRAL" stays
// "VESTRAL" after the cut and becomes "Vestral". An empty make gives an empty word.
std::string brand_word(const std::string& make) {
    std::string w = make.substr(0, make.find(' '));
    for (size_t i = 1; i < w.size(); ++i)
        w[i] = char(std::tolower(static_cast<unsigned char>(w[i])));
    return w;
}

}  // namespace gen

using namespace gen;

int main(int argc, char** argv) {
    // With fewer than two directories the program stops with status 2 before it creates anything.
    if (argc < 3) {
        std::fprintf(stderr, "usage: generator DATA_DIR OUT_DIR\n");
        return 2;
    }
    std::string data = argv[1], out = argv[2];
    std::filesystem::create_directories(out + "/png");
    std::filesystem::create_directories(out + "/tables");
    // When this variable is set, it replaces the global font directory that x11_font reads. Every
    // picture set draws text, so the variable has to be read before any of them is made.
    if (const char* fonts = std::getenv("SHOWROOM_X11_FONTS")) g_font_dir = fonts;

    // Paints.
    std::map<std::string, Paint> paints;
    std::vector<std::string> paint_order;
    for (auto& r : read_csv(data + "/tables/paints.csv")) {
        // A paints.csv row needs four fields: a 4-character code, a name of 1 to 45 characters, a
        // colour that hex_colour parses, and a finish of exactly one character.
        if (r.size() != 4 || r[0].size() != 4 || r[1].empty() || r[1].size() > 45 ||
            r[3].size() != 1)
            fail("paints.csv: bad row for " + (r.empty() ? std::string("?") : r[0]));
        // Duplicates are refused, so paint_order lists each code only once.
        if (paints.count(r[0])) fail("paints.csv: duplicate " + r[0]);
        paints[r[0]] = {r[0], r[1], hex_colour(r[2]), r[3][0]};
        // std::map iterates in key order, so paint_order keeps the file order that COLOR.csv is
        // written in.
        paint_order.push_back(r[0]);
    }
    // These are pointers into paints. std::map nodes do not move when other entries are inserted,
    // and paints is not changed after this point, so the pointers stay valid inside each Vehicle.
    std::map<std::string, std::vector<const Paint*>> line_paints;
    for (auto& r : read_csv(data + "/tables/model_paints.csv")) {
        if (r.size() != 2) fail("model_paints.csv: bad row");
        std::set<std::string> seen;
        size_t pos = 0;
        // Splits the second field on single spaces. Two spaces in a row give an empty code, which
        // is skipped: "AB12  CD34" yields "AB12", "", "CD34".
        while (pos < r[1].size()) {
            size_t end = r[1].find(' ', pos);
            if (end == std::string::npos) end = r[1].size();
            std::string code = r[1].substr(pos, end - pos);
            // After the last code, end equals the size, so pos becomes size+1 and the loop ends.
            pos = end + 1;
            if (code.empty()) continue;
            if (!paints.count(code))
                fail("model_paints.csv: unknown paint " + code + " for " + r[0]);
            if (!seen.insert(code).second) fail("model_paints.csv: " + code + " twice for " + r[0]);
            // The code is known to be in paints at this point, so operator[] finds the existing
            // entry and does not insert one.
            line_paints[r[0]].push_back(&paints[code]);
        }
        // operator[] creates an empty list for a row with no codes, so that row fails here with n
        // = 0. The limit of 40 is two swatch pages of 20.
        size_t n = line_paints[r[0]].size();
        if (n < 1 || n > 40) fail("model_paints.csv: " + r[0] + " needs 1 to 40 paints");
    }
    std::map<std::string, std::string> styles;
    for (auto& r : read_csv(data + "/generator/vehicle_art.csv")) {
        if (r.size() != 2 || !known_style(r[1])) fail("vehicle_art.csv: bad row for " + r[0]);
        // A later row for the same model line replaces an earlier one.
        styles[r[0]] = r[1];
    }

    // Vehicles in the program's order: makes in code order, records in file order.
    auto config = read_csv(data + "/tables/CONFIG.csv");
    if (config.size() != 1 || config[0].size() != 4) fail("CONFIG.csv: one record of four fields");
    const char* makes[3] = {"ARVO", "VESTRAL", "KORVANE"};
    auto lines = read_csv(data + "/tables/MODELLIN.csv");
    std::vector<Vehicle> vehicles;
    for (int mk = 0; mk < 3; ++mk) {
        // An empty flag counts as 'F'. Only the first character is read, and T, t, Y or y enable
        // the make.
        char flag = config[0][size_t(mk)].empty() ? 'F' : config[0][size_t(mk)][0];
        bool enabled = flag == 'T' || flag == 't' || flag == 'Y' || flag == 'y';
        if (!enabled) continue;
        // MODELLIN.csv is walked once per enabled make, so vehicles are grouped by make and kept
        // in file order within each make. Each vehicle's number is its index in that order, so
        // disabling a make renumbers the makes after it.
        for (auto& r : lines) {
            if (r.size() != 13) fail("MODELLIN.csv: 13 fields a record");
            if (r[0] != makes[mk]) continue;
            if (!line_paints.count(r[2])) fail("no paints for model line " + r[2]);
            if (!styles.count(r[2])) fail("no body style for model line " + r[2]);
            vehicles.push_back(
                {int(vehicles.size()), r[0], r[1], r[2], styles[r[2]], line_paints[r[2]]});
        }
    }
    // Fewer than 20 vehicles stops the run before anything is written.
    if (vehicles.size() < 20) fail("fewer than 20 vehicles");

    // Colour tables.
    std::string color_csv;
    for (auto& code : paint_order)
        color_csv += "\"" + code + "\",\"" + paints[code].name + "\"\n";
    write_text(out + "/tables/COLOR.csv", color_csv);
    std::string schema = "MLL_CODE,C,3,0\nCLR_CODE,C,4,0\n";
    for (char ch : {'R', 'G', 'B'})
        for (int e = 0; e < kBodyCount; ++e) {
            char f[8];
            // Builds names such as 'G' with e = 5 giving "G05". The columns run through every R,
            // then every G, then every B, which is the same order COLORM.csv writes its values in.
            std::snprintf(f, sizeof f, "%c%02d", ch, e);
            schema += std::string(f) + ",N,2,0\n";
        }
    write_text(out + "/tables/COLORM.schema.csv", schema);
    std::string colorm;
    // Walks every MODELLIN.csv row whether or not its make is enabled, and skips model lines that
    // have no paint list.
    for (auto& r : lines) {
        if (!line_paints.count(r[2])) continue;
        for (const Paint* p : line_paints[r[2]]) {
            // paint_mix gives one level per body shade. The inner loops write all the red values
            // first, then green, then blue.
            auto mixv = paint_mix(p->base, p->finish);
            colorm += "\"" + r[2] + "\",\"" + p->code + "\"";
            for (int ch = 0; ch < 3; ++ch)
                for (auto& l : mixv)
                    colorm.append(",").append(std::to_string(ch == 0 ? l.r : ch == 1 ? l.g : l.b));
            colorm += "\n";
        }
    }
    write_text(out + "/tables/COLORM.csv", colorm);

    // Pictures.
    std::string only = argc > 4 && std::string(argv[3]) == "--only" ? argv[4] : "";
    Manifest m;
    std::string png = out + "/png";
    if (only.empty() || only == "shared") make_shared_pictures(png, m);
    if (only.empty() || only == "finale") make_finale_pictures(png, m);
    if (only.empty() || only == "planar") make_planar_pictures(png, m);
    for (auto& v : vehicles)
        if (only.empty() || only == v.code) make_vehicle_pictures(v, png, m);
    // Only the sets made in this run add lines, so with --only the packing list covers just that
    // set. The colour tables above are written in every run.
    write_text(out + "/pictures.txt", m.text);
    return 0;
}
