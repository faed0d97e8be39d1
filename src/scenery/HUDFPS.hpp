// SPDX-License-Identifier: MIT
#pragma once
// The measured frame rate in the text widget on its own object, as
// "59.87 FPS", refreshed every updateInterval seconds of scaled time. Each
// frame adds time scale / frame time, which is the real rate whatever the
// time scale; frames at time scale 0 (no time passes) add nothing, so the
// last value stays up while the game is frozen.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace treadfire {

class HUDFPS : public engine::Behaviour {
public:
    float updateInterval = 0.5f;  // seconds between refreshes
    engine::Ref<engine::Text> text;
    float accum = 0.0f;  // sum of the per-frame rates since the last refresh
    int frames = 0;      // frames counted since the last refresh
    float timeleft = 0.0f;

    // "{rate:.2f} FPS".
    static std::string format(float rate);

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
