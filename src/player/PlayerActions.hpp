// SPDX-License-Identifier: MIT
#pragma once
// What one player asks of their tank this frame, whichever device asked.
// The producers (TouchControls for the sticks and taps, DesktopInput for the
// keys, a pad and the mouse) fill it before the tank's frame hook; the tank
// reads nothing else and clears it after each frame. Directions are in the
// ground plane: x is screen right (world +X), y screen up (world +Z).
#include <optional>

#include <glm/glm.hpp>

namespace treadfire {

struct PlayerActions {
    // Driving direction, length 0..1; zero at rest.
    glm::vec2 move{0.0f};

    // The turret: look along `direction` at once, or turn toward it at the
    // turret's rate. A zero direction changes nothing.
    struct Aim {
        glm::vec3 direction{0.0f};
        bool at_once = false;
    };
    std::optional<Aim> aim;

    // One shot along the turret.
    bool fire = false;

    // A tap on the battlefield, as the ground point under it: a shot (a
    // mortar's lands there), and with the tap-aiming controls the turret
    // looks there first. It wins over `fire` and over an aim that frame.
    std::optional<glm::vec3> tap;
};

}  // namespace treadfire
