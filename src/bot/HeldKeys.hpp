// SPDX-License-Identifier: MIT
#pragma once
// The keys the bot holds down: a key goes down or up only when that changes,
// as a finger on a keyboard would, and the eight ways of the drive keys.
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.hpp"

namespace engine {
class World;
}

namespace treadfire::bot {

class HeldKeys {
public:
    // The drive keys of `player` (0: W A S D; 1: the arrows).
    explicit HeldKeys(int player = 0);
    void hold(engine::World& w, engine::Key k, bool held);
    // The drive keys for the parts of `direction` past 22.5 degrees.
    void drive(engine::World& w, glm::vec3 direction);
    bool driving() const;

private:
    engine::Key up_, down_, left_, right_;
    std::vector<engine::Key> held_;
};

}  // namespace treadfire::bot
