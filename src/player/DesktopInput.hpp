// SPDX-License-Identifier: MIT
#pragma once
// Desktop play: keyboard, mouse and game pad drive the tank through the same
// Joystick and the same aim and fire requests a finger makes, so the touch
// rules stay the only game rules.
//
// Driving: the bound drive keys (WASD by default), the arrow keys and the
// bound pad buttons (the D-pad) press the movement stick's knob onto its rim
// in their direction (a diagonal is the unit diagonal, like a finger on the
// rim); with none of them held, the pad's left stick places the knob at its
// own deflection (after a dead zone). While a finger or the mouse holds the
// stick, all of these wait until it lets go.
//
// Aiming follows whichever device was used last:
//   mouse   the cursor moved with no button held: the turret looks at the
//           ground point under the cursor at once (a tap's aiming rule);
//   keys    the turret keys turn it at turret_key_speed; without them it
//           turns toward the hull's heading while the tank is driven;
//   pad     the right stick turns it toward its direction as the aiming
//           stick does; idle, it keeps its heading;
//   touch   a finger touched the screen: nothing here, the tank's own rules.
// Driving keys do not take the aim from the mouse (mouse and keys together).
// Firing: the fire key or pad button, or the right trigger pulled past half,
// asks for one shot along the turret. A left click needs nothing here:
// Input reports it as a touch, which the tank reads as a tap at the cursor.
//
// Before the level starts (state None) the fire key, Enter and the pad's A
// press the start button, as a tap on it would; a press that starts the
// level, or presses any other button, never fires; and the fire key, held
// or pressed, is noted to the UI, so a panel that comes up under it is not
// pressed by a shot meant for the battle.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class Gameplay;
class Joystick;
class TankController;

class DesktopInput : public engine::Behaviour {
public:
    // Pointer id of the keyboard's and pad's virtual finger (no device or
    // script uses it).
    static constexpr int keyboard_pointer_id = 1000;
    // Stick deflection below this reads as rest; above, it is rescaled to 0..1.
    static constexpr float pad_dead_zone = 0.2f;
    static constexpr float trigger_fire_level = 0.5f;
    static constexpr float turret_key_speed = 120.0f;  // degrees per second

    enum class Aim { Touch, Mouse, Keys, Pad };

    engine::Ref<Joystick> stick;       // the movement stick
    engine::Ref<TankController> tank;  // receives the aim and fire requests

    // Direction the held drive keys and buttons ask for, x right, y up; zero
    // when none (or opposite ones cancel).
    glm::vec2 key_direction() const;
    // The left stick past the dead zone, x right, y up, length 0..1.
    glm::vec2 pad_direction() const;
    Aim aim() const { return aim_; }

    // A stick reading (x right, y down) past the dead zone, y turned up.
    static glm::vec2 dead_zone(glm::vec2 stick);

    void on_start() override;
    void on_frame() override;
    void on_disable() override;
    void inspect(engine::Inspector& in) override;

private:
    void drive(glm::vec2 direction);
    void release();
    void choose_aim();
    void request_aim(glm::vec2 drive_keys);
    bool start_level();

    engine::Ref<Gameplay> gameplay_;
    Aim aim_ = Aim::Touch;
    bool holding_ = false;
    glm::vec2 last_{0.0f};
    float last_trigger_ = 0.0f;
};

}  // namespace treadfire
