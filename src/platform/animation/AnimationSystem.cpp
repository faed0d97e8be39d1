// SPDX-License-Identifier: MIT
#include "engine/animation/AnimationSystem.hpp"

#include <algorithm>

#include "engine/animation/Animation.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Keeps a list of plain pointers to the attached animations and moves the playing ones on each
// update. Animation adds itself on attach and removes itself on detach.
void AnimationSystem::add(Animation& a) {
    animations_.push_back(&a);
}

void AnimationSystem::remove(Animation& a) {
    animations_.erase(std::remove(animations_.begin(), animations_.end(), &a), animations_.end());
}

void AnimationSystem::update() {
    const Time& t = world_.time();
    // A copy: a clip's setter may add or remove animations.
    std::vector<Animation*> now = animations_;
    for (Animation* a : now) {
        // Compares the pointer before using it, since an animation removed earlier in this pass
        // may already be destroyed. One added during the pass waits for the next update.
        if (std::find(animations_.begin(), animations_.end(), a) == animations_.end()) continue;
        if (!a->is_playing() || !a->is_active_and_enabled()) continue;
        a->advance(a->use_unscaled_time ? t.unscaled_delta_time : t.delta_time);
    }
}

}  // namespace engine
