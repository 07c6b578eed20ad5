// The demo content the build makes in build/content, for the tests that run
// screens or the whole program on it. A test that needs it fails when it is
// not there: the content is part of every build.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

inline std::filesystem::path built_content() {
    return std::filesystem::path(SHOWROOM_BINARY_DIR) / "content";
}

// Links every file of the built content into dir, except those named in
// `leave_out`.
inline ::testing::AssertionResult link_content(const std::filesystem::path& dir,
                                               const std::vector<std::string>& leave_out = {}) {
    namespace fs = std::filesystem;
    const fs::path content = built_content();
    if (!fs::exists(content / "arvo.glb")) {
        return ::testing::AssertionFailure()
               << "no demo content in " << content << ": build the `content` target";
    }
    for (const auto& entry : fs::directory_iterator(content)) {
        const std::string name = entry.path().filename().string();
        bool skip = false;
        for (const auto& l : leave_out)
            skip = skip || l == name;
        if (!skip) fs::create_symlink(entry.path(), dir / name);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace test_support
