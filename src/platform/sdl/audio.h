// The speaker through an SDL audio device (pull callback).
#pragma once
#include <string>

// Open the device and listen to the speaker; false with `error` set (the
// run then goes on without sound).
bool speaker_audio_start(std::string& error);
void speaker_audio_stop();  // closes the device (sound off)
