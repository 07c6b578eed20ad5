// Readable names for value-parameterised cases: "Right on the last item
// wraps" becomes RightOnTheLastItemWraps in the test's full name.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test_support {

inline std::string case_name(std::string_view what) {
    std::string name;
    bool word_start = true;
    for (char c : what) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\'') continue;  // "block's" reads as one word
        if (std::isalnum(u)) {
            name += word_start ? static_cast<char>(std::toupper(u)) : c;
            word_start = false;
        } else {
            word_start = true;
        }
    }
    return name.empty() ? "Case" : name;
}

// Name generator for cases that carry a `what` description.
struct NamedByWhat {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return case_name(info.param.what);
    }
};

}  // namespace test_support
