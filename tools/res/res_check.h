// The author's check of a resource file: line ends, sizes, node names,
// commands and nested-script references, reported with line numbers.
#pragma once
#include <string>
#include <vector>

struct CheckReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    int nodes = 0;
};

CheckReport res_check_text(const std::string& file_name, const std::string& bytes);
