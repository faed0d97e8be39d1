// SPDX-License-Identifier: MIT
#include "bot/HeldKeys.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace treadfire::bot {

// Turns wanted key states into key events: drive() reduces a direction to four wanted states, and
// hold() compares each with held_ and pushes an event only where they differ.
HeldKeys::HeldKeys(int player)
    : up_(player == 1 ? engine::Key::Up : engine::Key::W),
      down_(player == 1 ? engine::Key::Down : engine::Key::S),
      left_(player == 1 ? engine::Key::Left : engine::Key::A),
      right_(player == 1 ? engine::Key::Right : engine::Key::D) {}

void HeldKeys::hold(engine::World& w, engine::Key k, bool held) {
    auto at = std::find(held_.begin(), held_.end(), k);
    if (held == (at != held_.end())) return;
    w.system<engine::Input>()->push_key(k, held);
    if (held)
        held_.push_back(k);
    else
        held_.erase(at);
}

void HeldKeys::drive(engine::World& w, glm::vec3 d) {
    constexpr float kPart = 0.3827f;  // sin 22.5 degrees
    // A direction of (0.9, 0, 0.43) holds right and up together, (0.95, 0, 0.31) right alone. A
    // zero direction passes no test, so it releases all four.
    hold(w, right_, d.x > kPart);
    hold(w, left_, d.x < -kPart);
    hold(w, up_, d.z > kPart);
    hold(w, down_, d.z < -kPart);
}

bool HeldKeys::driving() const {
    return std::any_of(held_.begin(), held_.end(), [this](engine::Key k) {
        return k == up_ || k == left_ || k == down_ || k == right_;
    });
}

}  // namespace treadfire::bot
