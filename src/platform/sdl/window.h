// The window backend (SDL2). No SDL type appears here.
#pragma once
#include <string>

#include "platform/sdl/scaler.h"

struct WindowOptions {
    int scale = 0;  // N steps of 320x240; 0: from the settings, else as large as fits
    bool integer_scale = false;
    bool fullscreen = false;  // --fullscreen given
    bool mute = false;        // --mute given
    ScaleFilter filter = ScaleFilter::Sharp;
    std::string shots;   // folder for F12 screenshots ("": the working folder)
    std::string record;  // --record FILE ("": none)
};

struct HostBackend;
// Open the window and the audio device; false with `error` set.
bool window_start(const WindowOptions& options, std::string& error);
const HostBackend& window_backend();
