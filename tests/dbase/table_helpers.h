// Helpers of the table and vehicle tests: the fixture tables made by another
// implementation, and tables and indexes made with the table tool's code.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbf_writer.h"
#include "ntx_builder.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace table_helpers {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::ScratchDir;

// The fixture tables (tests/fixtures/tables, with their dumps in expected/).
inline fs::path fixtures() {
    return test_support::fixture("tables");
}

inline std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::vector<uint8_t> bytes = test_support::read_file(path);
    EXPECT_FALSE(bytes.empty()) << path;
    return bytes;
}

// A table from a schema ("NAME,C,8\nQTY,N,3,0") and rows of values.
inline std::vector<uint8_t> make_table(const std::string& schema,
                                       const std::vector<std::vector<std::string>>& rows,
                                       const std::vector<bool>& deleted = {}) {
    std::vector<FieldDef> fields;
    std::string why;
    EXPECT_TRUE(parse_schema(schema, fields, why)) << why;
    std::vector<RowDef> defs;
    for (size_t i = 0; i < rows.size(); ++i) {
        defs.push_back({i < deleted.size() && deleted[i], rows[i]});
    }
    std::vector<uint8_t> out;
    EXPECT_TRUE(build_dbf(fields, defs, out, why)) << why;
    return out;
}

inline std::vector<uint8_t> make_index(const std::vector<uint8_t>& table,
                                       const std::string& field) {
    std::vector<uint8_t> out;
    std::string why;
    EXPECT_TRUE(build_ntx(table, field, out, why)) << why;
    return out;
}

}  // namespace table_helpers
