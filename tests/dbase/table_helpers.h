// Helpers shared by the table and vehicle tests: where the shared fixtures
// are, a scratch directory, and tables and indexes made with the tool's code.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "dbf_writer.h"
#include "ntx_builder.h"

namespace table_helpers {

namespace fs = std::filesystem;

// The shared table fixtures: the configured path, or the nearest
// shared/fixtures/tables above the test sources (worktrees sit one level
// deeper than the main checkout).
inline fs::path fixtures() {
    fs::path configured = fs::path(SHARED_FIXTURES_DIR) / "tables";
    if (fs::exists(configured)) return configured;
    for (fs::path p = fs::path(TEST_SOURCE_DIR); p.has_relative_path(); p = p.parent_path()) {
        if (fs::exists(p / "shared/fixtures/tables")) return p / "shared/fixtures/tables";
    }
    return configured;
}

inline std::string read_text(const fs::path& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_file_bytes(path.string(), bytes)) << path;
    return std::string(bytes.begin(), bytes.end());
}

inline std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_file_bytes(path.string(), bytes)) << path;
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

// A fresh directory under the system's temporary directory, made current
// for the test and removed afterwards.
struct ScratchDir {
    fs::path path;
    fs::path previous;
    ScratchDir() {
        previous = fs::current_path();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path = fs::temp_directory_path() /
               ("showroom-tables-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(path);
        fs::create_directories(path);
        fs::current_path(path);
    }
    ~ScratchDir() {
        fs::current_path(previous);
        fs::remove_all(path);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        ASSERT_TRUE(write_file_bytes((path / name).string(), bytes)) << name;
    }
};

}  // namespace table_helpers
