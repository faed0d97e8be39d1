// SPDX-License-Identifier: MIT
#pragma once
// Desktop play: keyboard, mouse and game pad as a producer of the player's
// actions (PlayerActions), beside the touch controls.
//
// Driving: the bound drive keys (WASD by default), the arrow keys and the
// bound pad buttons (the D-pad) drive at full speed in their direction (a
// diagonal is the unit diagonal); with none of them held, the pad's left
// stick drives at its own deflection (after a dead zone). The movement
// stick's knob shows that direction without being held. While a finger or
// the mouse holds the stick, all of these wait until it lets go.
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
// Input reports it as a touch, which the touch controls read as a tap.
//
// Before the level starts (state None) the fire key, Enter and the pad's A
// press the start button, as a tap on it would; a press that starts the
// level, or presses any other button, never fires; and the fire key, held
// or pressed, is noted to the UI, so a panel that comes up under it is not
// pressed by a shot meant for the battle.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "player/InputBindings.hpp"

namespace treadfire {

class Gameplay;
class InputBindings;
class Joystick;
class TankController;

class DesktopInput : public engine::Behaviour {
public:
    // Stick deflection below this reads as rest; above, it is rescaled to 0..1.
    static constexpr float pad_dead_zone = 0.2f;
    static constexpr float trigger_fire_level = 0.5f;
    static constexpr float turret_key_speed = 120.0f;  // degrees per second

    enum class Aim { Touch, Mouse, Keys, Pad };

    engine::Ref<Joystick> stick;       // the movement stick, which shows the drive
    engine::Ref<TankController> tank;  // receives the actions
    // With two players the devices are split: each player has their own
    // set of keys (InputBindings::current(player)) and the pad in their
    // place (the first pad plugged in for the first player); the arrows
    // are no longer the first player's, and the mouse is only theirs.
    int player = 0;
    bool split = false;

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
    void inspect(engine::Inspector& in) override;

private:
    void drive(glm::vec2 direction);
    void choose_aim();
    void request_aim(glm::vec2 drive_keys);
    bool start_level();
    // The player's own keys and pad (every pad and the arrows for one player).
    const InputBindings& bindings() const;
    bool held(engine::Input& in, Action a) const;
    bool pressed(engine::Input& in, Action a) const;
    float axis(engine::Input& in, engine::PadAxis a) const;
    bool pad_down(engine::Input& in, engine::PadButton b) const;

    engine::Ref<Gameplay> gameplay_;
    Aim aim_ = Aim::Touch;
    bool holding_ = false;  // the keys or the pad drive now
    float last_trigger_ = 0.0f;
};

}  // namespace treadfire
