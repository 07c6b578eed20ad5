// Running the built programs (the showroom, the authoring tools, the
// launcher) and other commands as a user would, with what they print kept.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/files.h"

namespace test_support {

struct RunResult {
    int code;         // exit code; -1 when the command did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
    // Both, for looking for a message whichever stream carries it.
    std::string all() const { return out + err; }
};

// A program of the build ("showroom", "clip", "velocimo", ...).
inline std::string built_program(const std::string& name) {
    return (fs::path(SHOWROOM_BINARY_DIR) / name).string();
}

// Runs a shell command line with no input, in `dir` when one is given.
inline RunResult run_command(const std::string& command, const fs::path& dir = {}) {
    char out_name[] = "/tmp/showroom_test_out_XXXXXX";
    char err_name[] = "/tmp/showroom_test_err_XXXXXX";
    const int out_fd = mkstemp(out_name);
    const int err_fd = mkstemp(err_name);
    if (out_fd >= 0) close(out_fd);
    if (err_fd >= 0) close(err_fd);
    std::string line = dir.empty() ? "" : "cd '" + dir.string() + "' && ";
    line += "(" + command + ") >'" + out_name + "' 2>'" + err_name + "' </dev/null";
    const int status = std::system(line.c_str());
    RunResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(out_name),
                read_text(err_name)};
    fs::remove(out_name);
    fs::remove(err_name);
    return r;
}

// Runs a built program with the arguments (a shell word list) in `dir`.
inline RunResult run_built(const std::string& name, const std::string& args,
                           const fs::path& dir = {}) {
    return run_command(std::string("'").append(built_program(name)).append("' ").append(args), dir);
}

inline bool have_program(const std::string& name) {
    return run_command("command -v " + name).code == 0;
}

}  // namespace test_support
