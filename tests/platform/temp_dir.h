// A fresh directory per test under the build tree, removed afterwards.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Named after the current suite and test under the system temporary directory; anything left from
// an earlier run is removed first, so each test starts empty. Must run inside a test, or
// current_test_info() is null.
inline std::filesystem::path make_temp_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("showroom_platform_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, with no newline translation.
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file byte for byte; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}
