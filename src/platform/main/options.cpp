// Parser of the platform options.
#include "platform/main/options.h"

#include <charconv>
#include <string_view>

// Printed by main after a parse error and for --help; the ranges it names for --scale, --date and
// --filter are the ones the parser below enforces.
const char* const kUsage =
    "usage: showroom [platform options] [-n<screen>] [-m<launch block address>]\n"
    "platform options:\n"
    "  --headless             no window: virtual time, scripted input\n"
    "  --script FILE          input script for the headless run (implies --headless)\n"
    "  --snapshot FILE        write the screen as a PNG when the run ends (implies --headless)\n"
    "  --speaker-log FILE     log speaker changes with their virtual time (implies --headless)\n"
    "  --launch-memory FILE   the parent's memory image holding the launch block\n"
    "  --printer FILE         printer output: FILE.pdf as PDF pages, lp or lp:QUEUE to CUPS,\n"
    "                         any other FILE the raw bytes (default: a numbered PDF in\n"
    "                         the window, discarded headless)\n"
    "  --date YYYY-MM-DD      the date the program reads from the clock\n"
    "  --key-test             show the key words and key codes of pressed keys\n"
    "  --scale N              window of N times 320x240 (1-16, at most the desktop)\n"
    "  --integer-scale        scale the picture by whole multiples only\n"
    "  --filter F             scaling: nearest, sharp (default) or linear\n"
    "  --fullscreen           start in fullscreen (Alt+Enter or F11 toggles)\n"
    "  --mute                 no sound (Shift+F12 toggles)\n"
    "  --shots DIR            folder for F12 screenshots (default: the working folder)\n"
    "  --record FILE          write what you do as a headless script\n"
    "  --wait-log FILE        the clock's ms each time the program starts waiting for input\n"
    "  --help                 this text\n"
    "  --version              the program's version\n";

// Starts from a fresh PlatformOptions, so defaults such as filter "sharp" hold unless overridden,
// and keeps argv[0] as the first entry of program_args so the program sees a normal argument
// vector.
bool parse_platform_options(int argc, char** argv, PlatformOptions& out, std::string& error) {
    out = PlatformOptions{};
    if (argc > 0) out.program_args.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Anything not starting with "--" passes through to the program in its original order,
        // e.g. "-n2" or a lone "-"; a bare "--" is not a separator here and fails below as an
        // unknown option.
        if (arg.substr(0, 2) != "--") {
            out.program_args.push_back(argv[i]);
            continue;
        }
        std::string_view name = arg;
        std::string_view inline_value;
        bool has_inline = false;
        // Only the first '=' splits: "--printer=a=b.pdf" gives the name "--printer" and the value
        // "a=b.pdf".
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inline_value = arg.substr(eq + 1);
            has_inline = true;
        }
        struct Flag {
            std::string_view name;
            bool* target;
        };
        const Flag flags[] = {
            {"--headless", &out.headless},
            {"--key-test", &out.key_test},
            {"--help", &out.help},
            {"--version", &out.version},
            {"--integer-scale", &out.integer_scale},
            {"--fullscreen", &out.fullscreen},
            {"--mute", &out.mute},
        };
        struct Valued {
            std::string_view name;
            std::string* target;
        };
        const Valued valued[] = {
            {"--script", &out.script},
            {"--snapshot", &out.snapshot},
            {"--launch-memory", &out.launch_memory},
            {"--printer", &out.printer},
            {"--speaker-log", &out.speaker_log},
            {"--filter", &out.filter},
            {"--shots", &out.shots},
            {"--record", &out.record},
            {"--wait-log", &out.wait_log},
        };

        bool known = false;
        for (const Flag& f : flags) {
            if (name == f.name) {
                // A flag with an inline value, such as "--mute=1", is an error rather than being
                // ignored.
                if (has_inline) {
                    error = std::string(name) + " takes no value";
                    return false;
                }
                *f.target = true;
                known = true;
            }
        }
        std::string value;
        // --scale and --date take a value but have no string field; they are converted and checked
        // further down.
        bool needs_value = name == "--scale" || name == "--date";
        for (const Valued& v : valued) {
            if (name == v.name) needs_value = true;
        }
        // Without '=', the next argument is taken as the value whatever it looks like, so
        // "--script --headless" reads a script named "--headless"; an empty value such as
        // "--shots=" is refused.
        if (needs_value) {
            if (has_inline) {
                value = std::string(inline_value);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                error = std::string(name) + " needs a value";
                return false;
            }
            if (value.empty()) {
                error = std::string(name) + " needs a value";
                return false;
            }
            known = true;
            // Repeating a valued option overwrites it, so the last one wins.
            for (const Valued& v : valued) {
                if (name == v.name) *v.target = value;
            }
            if (name == "--date") {
                if (!wall_date_parse(value, out.date)) {
                    error = "--date needs a date YYYY-MM-DD from 1980-01-01 to 2107-12-31";
                    return false;
                }
                out.has_date = true;
            }
            if (name == "--scale") {
                int n = 0;
                // The whole text must be a number: "3x" fails the end check, "+3" fails in
                // from_chars, and "17" fails the 1-16 range.
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 16) {
                    error = "--scale needs a whole number from 1 to 16";
                    return false;
                }
                out.scale = n;
            }
            // The value is already stored in out.filter, but the false return ends the parse, and
            // main then exits before using it.
            if (name == "--filter" && value != "nearest" && value != "sharp" && value != "linear") {
                error = "--filter needs nearest, sharp or linear";
                return false;
            }
        }
        if (!known) {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    // Applied after the loop so option order does not matter; "--record" alone does not imply a
    // headless run.
    if (!out.script.empty() || !out.snapshot.empty() || !out.speaker_log.empty())
        out.headless = true;
    // The null terminator makes program_args.data() an argv-style array; main passes size() - 1 as
    // the count.
    out.program_args.push_back(nullptr);
    return true;
}
