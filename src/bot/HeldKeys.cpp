// SPDX-License-Identifier: MIT
#include "bot/HeldKeys.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace treadfire::bot {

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
    hold(w, engine::Key::D, d.x > kPart);
    hold(w, engine::Key::A, d.x < -kPart);
    hold(w, engine::Key::W, d.z > kPart);
    hold(w, engine::Key::S, d.z < -kPart);
}

bool HeldKeys::driving() const {
    return std::any_of(held_.begin(), held_.end(), [](engine::Key k) {
        return k == engine::Key::W || k == engine::Key::A || k == engine::Key::S ||
               k == engine::Key::D;
    });
}

}  // namespace treadfire::bot
