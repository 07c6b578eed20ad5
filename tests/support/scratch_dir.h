// A fresh folder for one test under the system's temporary folder, named
// after the test and the process (test programs run side by side), and
// removed with everything in it when the test ends. Entered, it is the
// working folder until then: the program's DOS file layer reads from the
// working folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/files.h"

namespace test_support {

class ScratchDir {
  public:
    enum Mode { kKeepWorkingDir, kEnter };

    explicit ScratchDir(Mode mode = kEnter) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        static int made = 0;  // two at once in one test get their own
        std::string name =
            "showroom_test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
        if (info != nullptr) {
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        }
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path = fs::temp_directory_path() / name;
        fs::remove_all(path);
        fs::create_directories(path);
        if (mode == kEnter) {
            previous_ = fs::current_path();
            fs::current_path(path);
        }
    }
    ~ScratchDir() {
        if (!previous_.empty()) fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    fs::path operator/(const fs::path& name) const { return path / name; }
    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const Bytes& bytes) const {
        ASSERT_TRUE(write_file(path / name, bytes)) << path / name;
    }

    fs::path path;

  private:
    fs::path previous_;
};

}  // namespace test_support
