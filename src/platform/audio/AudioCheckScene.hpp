// SPDX-License-Identifier: MIT
#pragma once
// A scene for checking the sound output by ear or by recording: one object,
// "AudioCheck", whose source plays a one-second 440 Hz tone (mono, 44.1 kHz,
// amplitude 0.5) once as the scene starts.
//   TREADFIRE_AUDIO=device ALSOFT_CONF=wave.conf
//       build/treadfire --headless --scene audio_check --frames 90
#include "engine/audio/AudioClip.hpp"

namespace engine {

inline constexpr const char* audio_check_scene = "audio_check";

// The tone the scene plays (a fresh clip on each call).
AudioClipPtr make_check_tone(double seconds = 1.0, double hz = 440.0, int sample_rate = 44100);
// Adds the scene to the scenes every world starts with.
void register_audio_check_scene();

}  // namespace engine
