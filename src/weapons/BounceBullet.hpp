// SPDX-License-Identifier: MIT
#pragma once
// A shell pushed forward once. It glances off everything that is not a
// victim, bounces off the arena borders ("Bound") and explodes on the
// bounces-th border contact or on its first victim. Removed after 8 s.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Ref.hpp"
#include "weapons/BaseBullet.hpp"

namespace engine {
class AudioSource;
class RigidBody;
}  // namespace engine

namespace treadfire {

class BounceBullet : public BaseBullet {
public:
    using BaseBullet::StartMove;

    // [0]: hit on a tank or a border; [1]: hit on a brick wall.
    std::vector<engine::AudioClipPtr> Hitaudio;
    engine::Ref<engine::AudioSource> AuSo;  // set at start: own audio source
    int bounces = 2;  // border contacts left; explodes when it reaches exactly 0
    int sound_m = 0;  // "sound_enabled"; hit sounds only when 1

    // Base behaviour, then a force of `speed` along the forward axis for one
    // physics step (gains speed * step / mass).
    void StartMove(Target target) override;

    void on_start() override;
    void on_contact_begin(const engine::Collision& c) override;
    void on_contact_end(const engine::Collision& c) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::RigidBody> RB;
};

}  // namespace treadfire
