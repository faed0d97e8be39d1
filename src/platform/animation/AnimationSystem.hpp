#pragma once
// Advances every playing Animation on an active object once per frame, in
// update (after the frame hooks, before the sequences), by the frame's
// scaled time (or unscaled, per animation). Animations advance in the order
// they were attached.
#include <vector>

#include "platform/core/Subsystem.hpp"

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

private:
    World& world_;
    std::vector<Animation*> animations_;
};

}  // namespace engine
