/*
 * Splits a tool's command line into a subcommand and its arguments, checks them against that
 * subcommand's entry in the tool's table, and runs it, turning failures into exit code 1 or 2.
 * run_tool has to run first: it stores the tool in g_tool, which every message function reads for
 * the name prefix and the usage text. split sorts each argument into the positional, value or flag
 * parts of ToolArgs. The number helpers parse those parts with one range rule and one refusal
 * wording. An exception that escapes a subcommand is caught in run_tool and becomes exit code 1.
 */
#include "subcommands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <new>

namespace {

// Stays null until run_tool; until then messages use the name "tool" and print no usage.
const Tool* g_tool = nullptr;

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Splits the arguments after the subcommand; false after a usage error.
bool split(const Subcommand& command, int argc, char** argv, ToolArgs& out) {
    bool options_end = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // Anything that is not "--" followed by at least one more character is positional. So
        // "-x", "-" and a bare "--" come here, and so does every argument after the first bare
        // "--".
        if (options_end || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (!options_end && arg == "--") {
                options_end = true;
                continue;
            }
            out.positional.push_back(arg);
            continue;
        }
        // For "--count=5" the name is "--count". Without '=', substr with npos keeps the whole
        // argument as the name.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (listed(command.flag_options, name)) {
            if (eq != std::string::npos) {
                tool_usage_error(name + " takes no value");
                return false;
            }
            out.flags.insert(name);
        } else if (listed(command.value_options, name)) {
            if (eq != std::string::npos) {
                // "--name=" stores an empty value.
                out.values[name] = arg.substr(eq + 1);
            } else if (i + 1 < argc) {
                // The next argument is taken as the value even if it begins with "--", and the
                // loop skips past it. A repeated value option keeps its last value, and a repeated
                // flag is stored once.
                out.values[name] = argv[++i];
            } else {
                tool_usage_error(name + " needs a value");
                return false;
            }
        } else {
            tool_usage_error(std::string("unknown option ") + name + " for " + command.name);
            return false;
        }
    }
    return true;
}

std::string plural(size_t n, const char* word) {
    // plural(1, "argument") gives "1 argument", and plural(3, "argument") gives "3 arguments".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

const std::string* ToolArgs::value(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

const char* tool_name() {
    return g_tool ? g_tool->name : "tool";
}

int tool_fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", tool_name(), message.c_str());
    return kExitFailure;
}

int tool_fail_file(const std::string& path, const std::string& reason) {
    return tool_fail(path + ": " + reason);
}

int tool_usage_error(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", tool_name(), message.c_str());
    if (g_tool) std::fputs(g_tool->usage, stderr);
    return kExitUsage;
}

bool parse_whole_number(const std::string& text, long long low, long long high, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // A leading '+' is skipped here, while a '-' is left for from_chars to read as the sign.
    if (begin != end && *begin == '+') ++begin;
    long long value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // The whole text must be consumed. "12x" stops at 'x' and is refused, empty text and "+" alone
    // are refused, and an overflow sets ec. On refusal, out is left untouched.
    if (begin == end || ec != std::errc() || stop != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

std::string number_refusal(const std::string& what, long long low, long long high,
                           const std::string& text) {
    return what + " takes a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + " (not '" + text + "')";
}

bool option_number(const ToolArgs& args, const std::string& name, long long low, long long high,
                   long long& out) {
    const std::string* text = args.value(name);
    // An absent option counts as success, so out keeps the caller's default.
    if (text == nullptr) return true;
    if (parse_whole_number(*text, low, high, out)) return true;
    tool_usage_error(number_refusal(name, low, high, *text));
    return false;
}

bool positional_number(const ToolArgs& args, size_t index, const std::string& what, long long low,
                       long long high, long long& out) {
    // at() throws if index is past the positional arguments; run_tool's std::exception handler
    // turns that into exit code 1.
    const std::string& text = args.positional.at(index);
    if (parse_whole_number(text, low, high, out)) return true;
    tool_usage_error(number_refusal(what, low, high, text));
    return false;
}

int run_tool(const Tool& tool, int argc, char** argv) {
    g_tool = &tool;
    // argc includes the program name, so a subcommand needs at least two entries.
    if (argc < 2) return tool_usage_error("no subcommand given");
    const std::string name = argv[1];
    // Help is recognised only in the subcommand position; after a subcommand, "--help" is an
    // unknown option.
    if (name == "--help" || name == "-h") {
        std::fputs(tool.usage, stdout);
        return 0;
    }
    const auto command = std::find_if(tool.commands.begin(), tool.commands.end(),
                                      [&](const Subcommand& c) { return name == c.name; });
    if (command == tool.commands.end())
        return tool_usage_error("unknown subcommand '" + name + "'");
    ToolArgs args;
    // Only the arguments after the program name and the subcommand are split.
    if (!split(*command, argc - 2, argv + 2, args)) return kExitUsage;
    const size_t n = args.positional.size();
    if (n < command->min_args || n > command->max_args) {
        // With min_args 1, max_args 3 and 4 given, the message reads "NAME takes 1 to 3 arguments,
        // 4 given".
        const std::string wanted = command->min_args == command->max_args
                                       ? plural(command->min_args, "argument")
                                       : std::to_string(command->min_args) + " to " +
                                             plural(command->max_args, "argument");
        return tool_usage_error(name + " takes " + wanted + ", " + std::to_string(n) + " given");
    }
    // Whatever a subcommand does not catch itself still ends with a message
    // and exit 1, never an abort.
    try {
        return command->run(args);
    } catch (const std::bad_alloc&) {
        // This handler comes before the std::exception one because bad_alloc derives from
        // std::exception and would otherwise be caught there with its library wording.
        return tool_fail(name + ": out of memory");
    } catch (const std::exception& e) {
        return tool_fail(name + ": " + e.what());
    }
}
