// Running the built program end to end in a scratch directory.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace program_run {

namespace fs = std::filesystem;

inline const std::string kProgram = SHOWROOM_BINARY_DIR "/showroom";
inline const fs::path kContent = fs::path(SHOWROOM_BINARY_DIR) / "content";

inline std::vector<uint8_t> read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_all(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Runs the program with args in dir; standard output and error are kept.
inline RunResult run(const std::string& args, const fs::path& dir) {
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    const std::string command = "cd '" + dir.string() + "' && '" + kProgram + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(out), read_text(err)};
}

// A scratch directory named after the running test.
inline fs::path scratch_dir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "_" + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Links every file of the built demo content into dir, except those named
// in `leave_out`; false when the content was not built.
inline bool link_content(const fs::path& dir, const std::vector<std::string>& leave_out = {}) {
    if (!fs::exists(kContent / "arvo.glb")) return false;
    for (const auto& entry : fs::directory_iterator(kContent)) {
        const std::string name = entry.path().filename().string();
        bool skip = false;
        for (const auto& l : leave_out)
            skip = skip || l == name;
        if (!skip) fs::create_symlink(entry.path(), dir / name);
    }
    return true;
}

}  // namespace program_run
