// Parser of the headless input script.
//
// A line whose first non-blank character is '#' is a comment, and so is
// anything from a '#' that begins a word after a command's arguments
// ("key Enter  # confirm"). The exceptions are `type`, whose text runs to the
// end of the line, and `key #`, the '#' key itself.
#include "platform/headless/script.h"

#include <charconv>
#include <cstdio>

#include "platform/headless/key_names.h"
#include "platform/keyboard/cp437.h"

namespace {

// Splits on spaces and tabs only. A run of blanks counts as one gap, so no word is ever empty, and
// drop_comment relies on that when it reads front().
std::vector<std::string_view> split_words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Drop a trailing comment: the first word (after `keep`) that begins with '#'.
void drop_comment(std::vector<std::string_view>& words, size_t keep) {
    // The loop starts at `keep` so that the first word of a `key` line may itself be "#": "key #"
    // keeps it, while "key Enter # confirm" is cut to "Enter".
    for (size_t i = keep; i < words.size(); ++i) {
        if (words[i].front() == '#') {
            words.resize(i);
            return;
        }
    }
}

// Only plain decimal digits spanning the whole word, from 0 to max, pass. from_chars takes no '+',
// "-5" parses but fails the range, "12x" fails the end check, and an overflowing value sets ec.
bool parse_number(std::string_view s, long long max, long long& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0 && out <= max;
}

// Parse one non-comment line into `out` (appends). Returns the reason for a
// bad line or an empty string.
std::string parse_line(std::string_view line, int number, std::vector<ScriptCommand>& out) {
    // The caller must pass a line that holds a non-blank byte, because substr(npos) would throw.
    // Only one blank after the command is dropped from args, so "type  a" types a space before the
    // a.
    size_t first = line.find_first_not_of(" \t");
    std::string_view rest = line.substr(first);
    size_t cmd_end = rest.find_first_of(" \t");
    std::string_view cmd = rest.substr(0, cmd_end);
    std::string_view args =
        cmd_end == std::string_view::npos ? std::string_view{} : rest.substr(cmd_end + 1);

    // One record is reused for every command the line yields. Fields the op does not set keep
    // their defaults, and each record carries the line number.
    ScriptCommand c;
    c.line = number;
    // The text of `type` is neither split nor stripped of '#', so every byte up to the end of the
    // line counts. Each code point becomes its own Key command. A tab is refused with "character
    // cannot be typed", and commands pushed before such a failure stay in out.
    if (cmd == "type") {
        if (args.empty()) return "type needs a text";
        while (!args.empty()) {
            int length = 0;
            auto cp = utf8_decode(args, length);
            if (!cp) return "text is not valid UTF-8";
            auto byte = cp437_from_unicode(*cp);
            auto key = byte ? key_from_char(*byte) : std::nullopt;
            if (!key) return "character cannot be typed";
            c.op = ScriptOp::Key;
            c.character = key->character;
            c.scan = key->scan;
            out.push_back(c);
            args.remove_prefix(static_cast<size_t>(length));
        }
        return {};
    }

    auto words = split_words(args);
    // Comments are dropped before the words are counted, so "wait 100 # settle" has one argument.
    drop_comment(words, cmd == "key" ? 1 : 0);
    if (cmd == "key") {
        if (words.size() != 1) return "key needs one key name";
        auto key = key_from_name(words[0]);
        if (!key) return "unknown key name";
        c.op = ScriptOp::Key;
        c.character = key->character;
        c.scan = key->scan;
        out.push_back(c);
        return {};
    }
    if (cmd == "click" || cmd == "press" || cmd == "release" || cmd == "move") {
        long long x = 0;
        long long y = 0;
        if (words.size() != 2 || !parse_number(words[0], 32767, x) ||
            !parse_number(words[1], 32767, y))
            return cmd == "click" ? "click needs X and Y (whole numbers from 0)"
                                  : std::string(cmd) + " needs X and Y (whole numbers from 0)";
        c.x = static_cast<int>(x);
        c.y = static_cast<int>(y);
        // click becomes a Press followed by a Release at the same point, so one line yields two
        // commands.
        if (cmd == "click") {
            c.op = ScriptOp::Press;
            out.push_back(c);
            c.op = ScriptOp::Release;
        } else {
            c.op = cmd == "press"     ? ScriptOp::Press
                   : cmd == "release" ? ScriptOp::Release
                                      : ScriptOp::Move;
        }
        out.push_back(c);
        return {};
    }
    if (cmd == "wait") {
        long long ms = 0;
        // The cap of 1000000000 fits the uint32_t ms field.
        if (words.size() != 1 || !parse_number(words[0], 1000000000, ms))
            return "wait needs milliseconds (a whole number from 0)";
        c.op = ScriptOp::Wait;
        c.ms = static_cast<uint32_t>(ms);
        out.push_back(c);
        return {};
    }
    if (cmd == "snap") {
        if (words.size() != 1) return "snap needs one file name";
        c.op = ScriptOp::Snap;
        c.file = std::string(words[0]);
        out.push_back(c);
        return {};
    }
    if (cmd == "printer") {
        constexpr const char* kPrinterUsage =
            "printer needs ready, offline, paper-out or paper-out-after N";
        c.op = ScriptOp::Printer;
        // paper-out-after is tested before the one-word rule because it alone takes two words. It
        // sets Ready with paper_left = N, while the other forms leave paper_left at -1.
        if (!words.empty() && words[0] == "paper-out-after") {
            long long n = 0;
            if (words.size() != 2 || !parse_number(words[1], 1000000000, n))
                return "paper-out-after needs a byte count (a whole number from 0)";
            c.printer = PrinterState::Ready;
            c.paper_left = n;
            out.push_back(c);
            return {};
        }
        if (words.size() != 1) return kPrinterUsage;
        if (words[0] == "ready") {
            c.printer = PrinterState::Ready;
        } else if (words[0] == "offline") {
            c.printer = PrinterState::Offline;
        } else if (words[0] == "paper-out") {
            c.printer = PrinterState::PaperOut;
        } else {
            return kPrinterUsage;
        }
        out.push_back(c);
        return {};
    }
    if (cmd == "disk") {
        constexpr const char* kDiskUsage =
            "disk needs ready, not-ready, write-protected or read-error";
        if (words.size() != 1) return kDiskUsage;
        c.op = ScriptOp::Disk;
        if (words[0] == "ready") {
            c.disk = DiskState::Ready;
        } else if (words[0] == "not-ready") {
            c.disk = DiskState::NotReady;
        } else if (words[0] == "write-protected") {
            c.disk = DiskState::WriteProtected;
        } else if (words[0] == "read-error") {
            c.disk = DiskState::ReadError;
        } else {
            return kDiskUsage;
        }
        out.push_back(c);
        return {};
    }
    return "unknown command";
}

// What is wrong with a line as a whole (comment lines included): its length
// or a control character in it. Empty when nothing is.
std::string line_fault(std::string_view line) {
    // parse_script applies this before its comment test, so comment lines are held to it too. Tab
    // is the only control byte allowed; byte 01h gives "control character 01h in the line".
    if (line.size() > kScriptLineMax)
        return "line of " + std::to_string(line.size()) + " bytes (at most " +
               std::to_string(kScriptLineMax) + ")";
    for (unsigned char c : line) {
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02Xh", c);
            return std::string("control character ") + hex + " in the line";
        }
    }
    return {};
}

// A line as an error message shows it: control characters as \xNN, a long
// line cut after 60 characters.
std::string shown(std::string_view line) {
    constexpr size_t kShown = 60;
    std::string out;
    // Each control byte becomes four characters, for example 1Bh shows as \x1B, and "..." is added
    // only when the line is longer than 60 bytes.
    for (size_t i = 0; i < line.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (line.size() > kShown) out += "...";
    return out;
}

}  // namespace

bool parse_script(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    // Blank and comment lines are counted as well, so the numbers in error messages match the
    // file.
    int number = 0;
    while (!text.empty()) {
        ++number;
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A final newline leaves text empty and ends the loop, so it adds no extra empty line.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // One trailing CR is dropped so that CRLF files parse; a CR anywhere else still fails
        // line_fault.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string reason = line_fault(line);
        if (reason.empty()) {
            size_t first = line.find_first_not_of(" \t");
            // Skipping blank lines here also guarantees parse_line a line with a non-blank byte.
            if (first == std::string_view::npos || line[first] == '#') continue;
            reason = parse_line(line, number, out);
        }
        if (!reason.empty()) {
            // Parsing stops at the first bad line, and out keeps whatever earlier lines added.
            error = "script line " + std::to_string(number) + ": " + shown(line) + ": " + reason;
            return false;
        }
    }
    return true;
}
