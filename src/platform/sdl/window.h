// The window backend (SDL2). No SDL type appears here.
#pragma once
#include <string>

struct WindowOptions {
    int scale = 0;  // 0: the largest whole multiple that fits the desktop
    bool integer_scale = false;
    bool fullscreen = false;
    bool mute = false;
};

struct HostBackend;
// Open the window and the audio device; false with `error` set.
bool window_start(const WindowOptions& options, std::string& error);
const HostBackend& window_backend();
