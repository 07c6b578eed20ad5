// The window's settings file (see settings.h).
#include "platform/sdl/settings.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace {

// The whole text must be a decimal number within [lo, hi]; spaces and a leading '+' fail. On a
// range failure `out` has already been written.
bool parse_int(std::string_view v, int lo, int hi, int& out) {
    if (v.empty()) return false;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && out >= lo && out <= hi;
}

}  // namespace

std::string settings_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise HOME is used.
    if (xdg && *xdg == '/') return std::string(xdg) + "/showroom/window.conf";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/showroom/window.conf";
    return {};
}

bool settings_parse(const std::string& text, WindowSettings& out, std::string& error) {
    // Parsing goes into a local copy, so `out` changes only when the whole text is accepted.
    WindowSettings s;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Removes a trailing CR, so files with CRLF line endings parse too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank and '#' lines are skipped but still counted, so the line numbers in `error` match
        // the file.
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        const std::string_view name = std::string_view(line).substr(0, eq);
        const std::string_view value =
            eq == std::string::npos ? std::string_view{} : std::string_view(line).substr(eq + 1);
        int v = 0;
        bool ok = eq != std::string::npos;
        if (!ok) {
        } else if (name == "width") {
            ok = parse_int(value, 1, 65535, s.width);
        } else if (name == "height") {
            ok = parse_int(value, 1, 65535, s.height);
        } else if (name == "x" || name == "y") {
            ok = parse_int(value, -65535, 65535, v);
            (name == "x" ? s.x : s.y) = v;
        } else if (name == "fullscreen" || name == "mute") {
            // Only 0 and 1 are accepted.
            ok = parse_int(value, 0, 1, v);
            (name == "fullscreen" ? s.fullscreen : s.mute) = v == 1;
        } else {
            // An unknown name, or a line without '=', rejects the whole file.
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    out = s;
    return true;
}

std::string settings_format(const WindowSettings& s) {
    std::string out = "# showroom window settings, written when the window closes\n";
    // Size and position are each written only as complete pairs, matching what settings_parse
    // accepts back.
    if (s.width > 0 && s.height > 0) {
        out += "width=" + std::to_string(s.width) + "\n";
        out += "height=" + std::to_string(s.height) + "\n";
    }
    if (s.x && s.y) {
        out += "x=" + std::to_string(*s.x) + "\n";
        out += "y=" + std::to_string(*s.y) + "\n";
    }
    out += std::string("fullscreen=") + (s.fullscreen ? "1" : "0") + "\n";
    out += std::string("mute=") + (s.mute ? "1" : "0") + "\n";
    return out;
}

WindowSettings settings_load(const std::string& path) {
    WindowSettings s;
    if (path.empty()) return s;
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives the defaults with no message.
    if (!in) return s;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // Text longer than 4096 bytes is rejected before parsing. `error` is then still empty, so "too
    // long" is reported.
    if (text.str().size() > 4096 || !settings_parse(text.str(), s, error)) {
        if (error.empty()) error = "too long";
        std::fprintf(stderr, "showroom: ignoring the window settings in %s (%s)\n", path.c_str(),
                     error.c_str());
        return WindowSettings{};
    }
    return s;
}

bool settings_save(const std::string& path, const WindowSettings& s, std::string& error) {
    if (path.empty()) {
        error = "no configuration folder (HOME is not set)";
        return false;
    }
    std::error_code ec;
    // A failure to create the folder is not reported here; it surfaces as the write failure below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The text is written to `path.new` first and then renamed over the file, so the old file is
    // replaced only after the new text has been written in full.
    const std::string tmp = path + ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << settings_format(s);
        // Flushing before the check makes write errors show in the stream state.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        return false;
    }
    return true;
}
