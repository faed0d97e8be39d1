// SPDX-License-Identifier: MIT
#pragma once
// A small life bar over an enemy tank that can take more than one hit:
// shown once it is damaged, hidden at full health and on the wreck. It
// hangs over the tank in the world and faces the camera.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace treadfire {

class EnemyAI;

class EnemyLifeBar : public engine::Behaviour {
public:
    // A quad in the XY plane from x = 0 to 1 and y = -0.5 to 0.5.
    engine::MeshPtr quad;
    engine::MaterialPtr back;            // the dark frame behind the fill
    engine::MaterialPtr high, mid, low;  // fill above 2/3, above 1/3, below
    float height = 1.3f;                 // over the tank's origin, world units
    float width = 1.0f;
    float thickness = 0.15f;

    // Whether a tank with `lifes` of `full` shows its bar.
    static bool shows(int lifes, int full, bool alive);
    // The fill's look for the fraction of life left.
    const engine::MaterialPtr& fill_for(float fraction) const;

    bool shown() const;
    float fraction() const { return fraction_; }

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<EnemyAI> ai_;
    engine::Ref<engine::GameObject> holder_;
    engine::Ref<engine::GameObject> fill_object_;
    engine::Ref<engine::MeshRenderer> fill_;
    int full_ = 0;
    float fraction_ = 1.0f;
};

}  // namespace treadfire
