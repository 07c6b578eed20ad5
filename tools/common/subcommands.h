// The command line shared by the authoring tools: one subcommand dispatcher
// and one exit-code rule.
//
//   0  done
//   1  a failure: "TOOL: FILE: reason" (or "TOOL: reason" when no file is
//      involved) on standard error
//   2  a usage error: "TOOL: reason" and the usage on standard error
//
// `TOOL --help` (or -h) prints the usage on standard output and exits 0.
// Options are `--name VALUE`, `--name=VALUE` or `--name`; they may stand
// anywhere after the subcommand, and `--` ends them (what follows is taken
// as it is, so a text may begin with "--"). Numbers are parsed whole and
// range-checked; a refusal says the range.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A subcommand's arguments, split by the dispatcher.
struct ToolArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // --name VALUE
    std::set<std::string> flags;                // --name

    bool has(const std::string& name) const { return values.count(name) || flags.count(name); }
    // The value of a value option, or nullptr when it was not given.
    const std::string* value(const std::string& name) const;
};

struct Subcommand {
    const char* name;
    size_t min_args;  // positional arguments
    size_t max_args;
    std::vector<std::string> value_options;  // e.g. "--count"
    std::vector<std::string> flag_options;   // e.g. "--no-block"
    int (*run)(const ToolArgs& args);
};

struct Tool {
    const char* name;
    const char* usage;
    std::vector<Subcommand> commands;
};

// Parses the subcommand and its arguments, runs it and returns the exit code.
int run_tool(const Tool& tool, int argc, char** argv);

// Messages, prefixed with the name of the running tool. Each returns the
// exit code that goes with it.
int tool_fail(const std::string& message);                               // 1
int tool_fail_file(const std::string& path, const std::string& reason);  // 1, "FILE: reason"
int tool_usage_error(const std::string& message);                        // 2, with the usage
// The running tool's name ("tool" before run_tool).
const char* tool_name();

// Parses `text` whole as a decimal number in [low, high] (an optional sign,
// digits only). False for anything else, out of range included.
bool parse_whole_number(const std::string& text, long long low, long long high, long long& out);
// The refusal of a bad number: "WHAT takes a whole number from LOW to HIGH
// (not 'TEXT')".
std::string number_refusal(const std::string& what, long long low, long long high,
                           const std::string& text);
// A number given to option `name` (as "--count"); `out` is left as it is when
// the option is absent. False after a usage error was reported.
bool option_number(const ToolArgs& args, const std::string& name, long long low, long long high,
                   long long& out);
// A number as positional argument `index`, called `what` in a refusal.
bool positional_number(const ToolArgs& args, size_t index, const std::string& what, long long low,
                       long long high, long long& out);
