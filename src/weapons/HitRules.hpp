// SPDX-License-Identifier: MIT
#pragma once
// What a shell does to what it touched, by the struck object's tag: the side
// it hurts takes damage, bricks lose a hit point, breakables shatter, barrels
// blow up. Shared by the gun's shells and the bonus shells, whose rules are
// the same.
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.hpp"

#include "weapons/Target.hpp"

namespace engine {
class AudioSource;
class GameObject;
class RigidBody;
class Transform;
}  // namespace engine

namespace treadfire {

// `explode` is called first whenever the shell goes off; with `destroyAnyway`
// it also goes off on anything else (or on nothing).
void apply_hit_rules(engine::GameObject* other, Target side, int power, bool destroyAnyway,
                     const std::function<void()>& explode);

// Bouncing shells: plays the hit sound for what was struck (clip 0 on tanks
// and borders, clip 1 on bricks) when sound is on.
void play_hit_sound(engine::AudioSource* source, bool sound_on, const engine::GameObject& other,
                    const std::vector<engine::AudioClipPtr>& clips);

// Bouncing shells: after leaving a border, face along the rebound.
void face_rebound(engine::Transform& shell, const engine::RigidBody* body);

}  // namespace treadfire
