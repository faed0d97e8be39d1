// SPDX-License-Identifier: MIT
#pragma once
// Advances every playing Animation on an active object once per frame, in
// update (after the frame hooks, before the sequences), by the frame's
// scaled time (or unscaled, per animation). Animations advance in the order
// they were attached.
//
// It also holds how this world's VolumeSize tracks set a blast volume's size
// (whoever builds blast volumes binds it to their colliders); unbound, the
// tracks scale the target's transform.
#include <vector>

#include "engine/animation/AnimationClip.hpp"
#include "engine/core/Subsystem.hpp"

namespace engine {

class Animation;
class World;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    void update() override;

    void add(Animation& animation);
    void remove(Animation& animation);
    std::size_t count() const { return animations_.size(); }

    void set_volume_size_binding(AnimationClip::Vec3Setter setter) {
        volume_size_ = std::move(setter);
    }
    const AnimationClip::Vec3Setter& volume_size_binding() const { return volume_size_; }

private:
    World& world_;
    std::vector<Animation*> animations_;
    AnimationClip::Vec3Setter volume_size_;
};

}  // namespace engine
