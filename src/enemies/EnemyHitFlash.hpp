// SPDX-License-Identifier: MIT
#pragma once
// Turns an enemy tank white for a few frames whenever its lifes drop and it
// lives on, whatever dealt the hit (shells, bombs, barrels). The killing hit
// is left to the wreck and its explosion.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"

namespace engine {
class MeshRenderer;
class World;
}  // namespace engine

namespace treadfire {

class EnemyAI;

class EnemyHitFlash : public engine::Behaviour {
public:
    int flashFrames = 5;  // frames drawn white after a hit

    // The white look standing in for a material during a flash (one per
    // material in a world, shared by every tank there that uses it); `soft`,
    // only a lighter shade of the material, for players bothered by white flashes.
    static engine::MaterialPtr flash_of(engine::World& world, const engine::MaterialPtr& material,
                                        bool soft = false);
    bool flashing() const { return frames_left_ > 0; }

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    void begin();
    void end();

    struct Look {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<engine::MaterialPtr> own, white;
    };
    engine::Ref<EnemyAI> ai_;
    std::vector<Look> looks_;
    int lifes_seen_ = 0;
    int frames_left_ = 0;
};

}  // namespace treadfire
