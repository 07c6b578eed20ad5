// Runs the program's screens in-process on the demo content: a scratch
// directory linking the built content, start-up done once per test, input
// from a headless script.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/glib.h"
#include "platform/headless/headless.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/vga/vga.h"
#include "shell/startup.h"
#include "vehicles/vehicles.h"

namespace fs = std::filesystem;

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path content = fs::path(SHOWROOM_BINARY_DIR) / "content";
        if (!fs::exists(content / "arvo.glb")) GTEST_SKIP() << "demo content not built";
        dir_ = fs::temp_directory_path() /
               ("showroom_screens_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(content)) {
            fs::create_symlink(entry.path(), dir_ / entry.path().filename());
        }
        old_ = fs::current_path();
        fs::current_path(dir_);
        vga_reset();
        headless_reset();
        keyboard_clear();
        startup_sequence();
    }
    void TearDown() override {
        if (dir_.empty()) return;
        shutdown_sequence();
        glib_close();
        headless_reset();
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    void script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(headless_load_script_text(text.c_str(), &error)) << error;
    }
    std::string read_file(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
    fs::path old_;
};
