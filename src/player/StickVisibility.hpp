// SPDX-License-Identifier: MIT
#pragma once
// Draws the on-screen sticks only while they are the player's controls: when
// touch was the last device used, or while a pointer (the mouse) holds one.
// With keys or a pad the sticks are still there and still driven (the keys
// move the movement stick's knob); they are only not drawn. Hiding clears
// the images' alpha and nothing else, so presses and hit tests are the same
// either way.
#include <array>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
}

namespace treadfire {

class Joystick;

class StickVisibility : public engine::Behaviour {
public:
    std::array<engine::Ref<Joystick>, 2> sticks;

    // Whether the stick is drawn now.
    bool shown(const Joystick& stick) const;

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    struct Look {
        engine::Ref<engine::Image> base, knob;
        float base_alpha = 1.0f, knob_alpha = 1.0f;
    };
    std::array<Look, 2> looks_;
    bool touch_ = true;
};

}  // namespace treadfire
