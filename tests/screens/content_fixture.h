// Runs the program's screens in-process on the demo content: a scratch
// folder linking the built content, made the working folder, the state the
// start-up leaves for the screens, and input from a headless script.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/adapters.h"
#include "display/error_screen.h"
#include "input/pointer.h"
#include "library/glib.h"
#include "library/lib_error.h"
#include "platform/headless/headless.h"
#include "platform/vga/vga.h"
#include "support/content.h"
#include "support/files.h"
#include "support/pc_reset.h"
#include "support/scratch_dir.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/resfile.h"
#include "text/text_draw.h"
#include "vehicles/vehicles.h"

namespace fs = std::filesystem;

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        ASSERT_TRUE(test_support::link_content(dir_.path));
        // What the start-up leaves for the screens: error messages on the
        // text screen, the adapter known, the 256-colour text renderer, the
        // library open with errors shown, the vehicle tables, the start-up
        // fonts and the resource file, the mouse driver started.
        install_error_screen();
        detect_adapters();
        install_text256();
        ASSERT_EQ(glib_open("arvo.glb"), 0);
        lib_error_mode(0, 1);
        open_vehicle_tables();
        register_startup_fonts();
        text_reset();
        ASSERT_EQ(res_load("arvo.res"), 0);
        start_mouse();
    }
    void TearDown() override { test_support::reset_pc(); }
    void script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(headless_load_script_text(text.c_str(), &error)) << error;
    }
    std::string read_file(const std::string& name) const {
        return test_support::read_text(dir_.path / name);
    }
    test_support::ScratchDir dir_;
};
