// The launcher's command line: arguments split at NUL bytes of the input,
// read by the program's own parser, and the launch block address turned into
// a linear address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"showroom"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const CommandLine line = parse_command_line(static_cast<int>(args.size()), argv.data());
    if (line.has_launch_block) (void)launch_block_linear(line.launch_block_address);
    for (const std::string& a : args)
        (void)parse_long(a.c_str());
    return 0;
}
