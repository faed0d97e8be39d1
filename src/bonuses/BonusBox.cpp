// SPDX-License-Identifier: MIT
#include "bonuses/BonusBox.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "weapons/BaseBullet.hpp"
#include "weapons/Bonus_Bullet.hpp"

namespace treadfire {

// Counts a crate's life down as shells touch it and, once none is left, puts a pickup and an
// explosion in its place. The contact handler only lowers LIFE; a later late-frame check finds it
// used up and calls CreateBonusess, so the crate does not break inside the collision callback. The
// random pickup number is drawn once at start, not at the moment of breaking.
void BonusBox::on_start() {
    LIFE = 1;
    RandomB = random_range(0, 6);
}

void BonusBox::AddDamageB() {
    LIFE = LIFE - 1;
    if (LIFE < 0) LIFE = 0;
}

void BonusBox::on_late_frame() {
    if (time().frame_count % 20 == 0 && LIFE <= 0) CreateBonusess();
}

void BonusBox::on_contact_begin(const engine::Collision& c) {
    // Shells of the player's side open crates; enemy shells only glance off.
    engine::GameObject* other = c.game_object;
    if (!other) return;
    // The second test also runs for a BaseBullet of another side, yet an object matching both
    // costs one life per contact.
    if (auto* b = other->get_component<BaseBullet>(); b && b->side() == Target::Enemy)
        AddDamageB();
    else if (auto* bb = other->get_component<Bonus_Bullet>();
             bb && bb->target == Bonus_Bullet::Target::Enemy)
        AddDamageB();
}

void BonusBox::CreateBonusess() {
    // broken_ is never reset, so a repeated call leaves no second pickup or explosion.
    if (broken_) return;
    broken_ = true;
    engine::World& w = world();
    const glm::vec3 at = transform().position();
    const int index = BonusActive == 0 ? RandomB : NumBonus;
    // BonusActive 1 with NumBonus 7 fails the range test, and a short list or an empty template
    // fails the later ones. No pickup comes then, but the crate still breaks.
    if ((BonusActive == 0 || BonusActive == 1) && index >= 0 && index <= 5 &&
        static_cast<std::size_t>(index) < PrefabBonus.size() &&
        PrefabBonus[static_cast<std::size_t>(index)])
        w.spawn(PrefabBonus[static_cast<std::size_t>(index)], {at.x, 0.5f, at.z},
                engine::math::euler({90.0f, 0.0f, 0.0f}));
    if (auto* r = game_object().get_component<engine::MeshRenderer>()) r->set_enabled(false);
    if (auto* col = game_object().get_component<engine::Collider>()) col->set_enabled(false);
    if (explosionPrefab) {
        glm::quat rot = transform().rotation() * engine::math::euler({90.0f, 0.0f, 0.0f});
        w.destroy(&w.spawn(explosionPrefab, at, rot), 5.0f);
    }
    w.destroy(&game_object());
}

void BonusBox::inspect(engine::Inspector& in) {
    in.field("BonusActive", BonusActive);
    in.field("RandomB", RandomB);
    in.field("NumBonus", NumBonus);
    in.field("LIFE", LIFE);
}

}  // namespace treadfire
