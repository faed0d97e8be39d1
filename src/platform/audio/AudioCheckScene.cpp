// SPDX-License-Identifier: MIT
#include "platform/audio/AudioCheckScene.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Synthesizes a sine tone with faded ends and registers a scene that plays it. The clip is built
// when the scene's callback runs, not at registration. The length is cut to whole frames, and a
// negative duration gives an empty clip.
AudioClipPtr make_check_tone(double seconds, double hz, int sample_rate) {
    auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * sample_rate);
    std::vector<float> pcm(frames);
    const double fade = 0.01 * sample_rate;  // 10 ms ramps, so the edges do not click
    for (std::size_t i = 0; i < frames; ++i) {
        // The nearer edge sets the level: at 44100 Hz fade is 441, so frame 220 gets about 0.5 and
        // the first and last frames 0.
        double ramp = std::min({1.0, i / fade, (frames - 1 - i) / fade});
        pcm[i] = static_cast<float>(0.5 * ramp *
                                    std::sin(2.0 * std::numbers::pi * hz * i / sample_rate));
    }
    return AudioClip::from_float("check_tone", pcm, 1, sample_rate);
}

void register_audio_check_scene() {
    SceneTable::register_global(audio_check_scene, [](World& w) {
        GameObject& o = w.create("AudioCheck");
        auto& source = o.add_component<AudioSource>(make_check_tone());
        source.play_on_awake = true;
    });
}

}  // namespace engine
