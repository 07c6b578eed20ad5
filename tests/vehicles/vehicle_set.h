// A small set of the five vehicle tables, written with the table tool's
// code into a scratch directory, for the query tests.
#pragma once
#include <string>
#include <vector>

#include "dbase/table_helpers.h"

struct VehicleSet {
    std::vector<std::string> config = {"T", "T", "T", "T"};
    // MAKE, MODLINENAM, MODLINECOD, STYLEFLAG, then the nine profile values.
    std::vector<std::vector<std::string>> lines;
    std::vector<bool> deleted_lines;
    std::vector<std::vector<std::string>> labels;  // LABEL, SEQ
    // MLL_CODE, CLR_CODE and a base level: entry e gets levels base+e%64 ...
    struct Mix {
        std::string line, colour;
        int base;
    };
    std::vector<Mix> mixes;
    std::vector<std::vector<std::string>> colours;  // CLR_CODE, CLR_NAME

    static std::vector<std::string> line(const std::string& make, const std::string& name,
                                         const std::string& code, const std::string& style) {
        std::vector<std::string> row = {make, name, code, style};
        for (int i = 1; i <= 9; ++i)
            row.push_back(code + "-" + std::to_string(i));
        return row;
    }

    // Red, green and blue of entry e of a mix with this base.
    static int level(int base, int e, int c) { return (base + e + 7 * c) % 64; }

    void write(const table_helpers::ScratchDir& dir) const {
        using table_helpers::make_index;
        using table_helpers::make_table;
        dir.write("CONFIG.DBF",
                  make_table("ARVO,L,1\nVESTRAL,L,1\nKORVANE,L,1\nFOREIGN,L,1", {config}));
        auto modellin = make_table(
            "MAKE,C,8\nMODLINENAM,C,16\nMODLINECOD,C,3\nSTYLEFLAG,L,1\nP1,C,5\nP2,C,5\nP3,C,30\n"
            "P4,C,30\nP5,C,25\nP6,C,30\nP7,C,35\nP8,C,45\nP9,C,15",
            lines, deleted_lines);
        dir.write("MODELLIN.DBF", modellin);
        dir.write("MLL_MAKE.NTX", make_index(modellin, "MAKE"));
        dir.write("MLL_CODE.NTX", make_index(modellin, "MODLINECOD"));
        auto labels_table = make_table("LABEL,C,30\nSEQ,C,2", labels);
        dir.write("MODLILAB.DBF", labels_table);
        dir.write("MODLILAB.NTX", make_index(labels_table, "SEQ"));
        std::string schema = "MLL_CODE,C,3\nCLR_CODE,C,4";
        for (char c : {'R', 'G', 'B'}) {
            for (int e = 0; e < 68; ++e) {
                schema +=
                    std::string("\n") + c + (e < 10 ? "0" : "") + std::to_string(e) + ",N,2,0";
            }
        }
        std::vector<std::vector<std::string>> mix_rows;
        for (const Mix& m : mixes) {
            std::vector<std::string> row = {m.line, m.colour};
            for (int c = 0; c < 3; ++c) {
                for (int e = 0; e < 68; ++e)
                    row.push_back(std::to_string(level(m.base, e, c)));
            }
            mix_rows.push_back(row);
        }
        auto colorm = make_table(schema, mix_rows);
        dir.write("COLORM.DBF", colorm);
        dir.write("COLORM.NTX", make_index(colorm, "MLL_CODE"));
        auto color = make_table("CLR_CODE,C,4\nCLR_NAME,C,45", colours);
        dir.write("COLOR.DBF", color);
        dir.write("COLOR.NTX", make_index(color, "CLR_CODE"));
    }

    // Three makes, model lines out of order in the table, one with a make
    // spelled in other letter case, one deleted record, colours for two.
    static VehicleSet sample() {
        VehicleSet s;
        s.lines = {line("KORVANE ", "Velda", "K01", "F"),  line("ARVO    ", "Talvi", "A02", "T"),
                   line("VESTRAL ", "Brisa", "V01", "F"),  line("ARVO    ", "Moravel", "A01", "F"),
                   line("ARVo    ", "Pernix", "A03", "T"), line("KORVANE ", "Askeri", "K02", "T")};
        s.deleted_lines = {false, false, false, false, false, true};
        s.labels = {{"Base price", "01"},   {"Price as shown", "02"}, {"Engine", "03"},
                    {"Transmission", "04"}, {"Fuel economy", "05"},   {"Seating", "06"},
                    {"Dimensions", "07"},   {"Equipment", "08"},      {"Warranty", "09"},
                    {"Not shown", "10"}};
        s.mixes = {{"A02", "RD01", 10},
                   {"K01", "BL01", 20},
                   {"A02", "WH01", 30},
                   {"V01", "RD01", 40},
                   {"V01", "XX99", 50}};
        s.colours = {{"WH01", "Polar White"}, {"RD01", "Signal Red"}, {"BL01", "Deep Blue"}};
        return s;
    }
};
