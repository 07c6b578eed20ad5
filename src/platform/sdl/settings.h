// The window's settings kept between runs: a small text file under the
// user's configuration folder ($XDG_CONFIG_HOME/showroom/window.conf, or
// ~/.config/showroom/window.conf), one `name=value` a line. What the command
// line says wins over it. No SDL here.
#pragma once
#include <optional>
#include <string>

struct WindowSettings {
    int width = 0;  // the window's size when not fullscreen; 0: not known
    int height = 0;
    std::optional<int> x;  // its position on the desktop
    std::optional<int> y;
    bool fullscreen = false;
    bool mute = false;
};

// Where the file lives ("" when neither variable is set).
std::string settings_path();
// Parse the file's text. False, with the first bad line in `error`, when
// anything in it is not understood: then `out` is left at its defaults.
bool settings_parse(const std::string& text, WindowSettings& out, std::string& error);
std::string settings_format(const WindowSettings& s);
// Read the file: a missing file gives the defaults silently; a bad one the
// defaults and one line on standard error.
WindowSettings settings_load(const std::string& path);
// Write it (the folder is created); false with `error` set.
bool settings_save(const std::string& path, const WindowSettings& s, std::string& error);
