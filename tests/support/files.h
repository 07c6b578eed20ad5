// Whole files read and written at once, for setting tests up and checking
// what a run left behind; and where the fixtures kept in the repository are.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The file's bytes; empty when it cannot be read.
inline Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes, replacing the file; false when it cannot be written.
inline bool write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

inline bool write_file(const fs::path& path, const std::string& text) {
    return write_file(path, Bytes(text.begin(), text.end()));
}

// A fixture of tests/fixtures, by its path there ("tables/COLOR.DBF").
inline fs::path fixture(const fs::path& relative) {
    return fs::path(TEST_FIXTURES_DIR) / relative;
}

}  // namespace test_support
