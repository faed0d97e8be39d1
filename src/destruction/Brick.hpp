#pragma once
// A brick wall block (tag "Bricks"). It takes Life_Brick hits, shows a more
// damaged texture at each of its last four hit points, and on its last hit
// crumbles into debris and smoke; one time in six it leaves a random bonus
// lying flat where it stood.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Template.hpp"
#include "platform/render/Texture.hpp"

namespace engine {
class MeshRenderer;
}

namespace treadfire {

class Brick : public engine::Behaviour {
public:
    int Life_Brick = 0;  // remaining hit points
    // Damage textures: elements 0..3 at 4, 3, 2 and 1 hit points left.
    std::vector<engine::TexturePtr> Brick_Material;
    engine::Ref<engine::MeshRenderer> Brick_Obj;  // its private material's texture is replaced
    engine::Template Smoke_P;                     // smoke puff, removed after 3 s
    engine::Template BrickD;                      // debris, removed after 10 s

private:
    bool Die_brick = false;
    [[maybe_unused]] float moveY = 0.0f;  // not used

public:
    // Bonus pickups a crumbling brick may leave. An empty list drops nothing.
    std::vector<engine::Template> BonusObj;
    int randomBonus = 0;  // index of the bonus drawn at the last drop
    int RandBonus = 0;    // last one-in-six draw (a drop when 1)

    // Takes Pow_Damage hit points; crumbles once at 0 or below. Damage to a
    // crumbled brick does nothing.
    void Add_Damage_Brick(int Pow_Damage);
    bool crumbled() const { return Die_brick; }

    void on_start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
