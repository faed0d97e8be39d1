// SPDX-License-Identifier: MIT
#include "destruction/Brick.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace treadfire {

void Brick::on_start() {
    Die_brick = false;
}

void Brick::Add_Damage_Brick(int Pow_Damage) {
    Life_Brick -= Pow_Damage;
    // Hits that take several points skip stages: from 6 down to 2 goes straight to element 4 - 2 =
    // 2. At 5 or more the texture stays as it is.
    if (Life_Brick >= 1 && Life_Brick <= 4) {
        std::size_t stage = static_cast<std::size_t>(4 - Life_Brick);
        if (auto* r = Brick_Obj.get(); r && stage < Brick_Material.size())
            r->material().main_texture = Brick_Material[stage];
    }
    // Die_brick makes the crumbling below run once; a later hit still lowers Life_Brick but
    // returns here.
    if (Life_Brick > 0 || Die_brick) return;
    Die_brick = true;

    auto& w = world();
    if (BrickD) w.destroy(&w.spawn(BrickD, transform().position()), 10.0f);
    RandBonus = random_range(0, 6);
    // An empty bonus list still crumbles; it just has nothing to leave.
    if (RandBonus == 1 && !BonusObj.empty()) {
        randomBonus = random_range(0, static_cast<int>(BonusObj.size()));
        glm::vec3 p = transform().position();
        // The brick itself is moved to height 0.5 and tipped 90 degrees about x, and the bonus
        // copies both. The debris was placed before this move, while the smoke below starts from
        // the new position.
        transform().set_position({p.x, 0.5f, p.z});
        transform().set_rotation(engine::math::euler({90.0f, 0.0f, 0.0f}));
        if (const auto& bonus = BonusObj[static_cast<std::size_t>(randomBonus)])
            w.spawn(bonus, transform().position(), transform().rotation());
    }
    if (Smoke_P) w.destroy(&w.spawn(Smoke_P, transform().position()), 3.0f);
    w.destroy(&game_object());
}

void Brick::inspect(engine::Inspector& in) {
    in.field("Life_Brick", Life_Brick);
    in.field("Die_brick", Die_brick);
    in.field("randomBonus", randomBonus);
    in.field("RandBonus", RandBonus);
}

}  // namespace treadfire
