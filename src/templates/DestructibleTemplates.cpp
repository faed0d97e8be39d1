// SPDX-License-Identifier: MIT
#include "templates/DestructibleTemplates.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/Art.hpp"
#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "scenery/VelocityY.hpp"
#include "sound/SoundClips.hpp"
#include "templates/EffectTemplates.hpp"

namespace treadfire::content {

// Builds the arena's destructible blocks: each template fills a root object with its solid box,
// mesh and behaviour component, and hands that component the effect to leave behind when it
// breaks. The break effects for bricks and breakables build a shared effect into the root first,
// then add falling pieces to the same root. Templates without parameters are function statics,
// while a brick wall gets a new template per call because it carries its own hit points and
// bonuses. Barrels also need the animation system to resize their blast trigger, and this function
// installs that binding once per world.
void bind_blast_volumes(engine::World& world) {
    auto* animations = world.system<engine::AnimationSystem>();
    // The first binding is kept, so each barrel can call this while it is built. A world without
    // an animation system is left as it is.
    if (!animations || animations->volume_size_binding()) return;
    animations->set_volume_size_binding([](engine::GameObject& target, glm::vec3 size) {
        for (auto* c : target.get_components<engine::Collider>()) {
            // A barrel has a solid box and a trigger sphere on one object; without this test the
            // blast clip would stretch the solid box too.
            if (!c->is_trigger()) continue;
            // The size is a full extent, so the sphere takes half of it: a size of (2, 1, 3) gives
            // a radius of 1.5.
            if (auto* s = dynamic_cast<engine::SphereCollider*>(c))
                s->set_radius(0.5f * std::max({size.x, size.y, size.z}));
            else if (auto* b = dynamic_cast<engine::BoxCollider*>(c))
                b->set_size(size);
        }
    });
}

namespace {

// Pieces that drop from where the object stood, tumbling, and go after 2 s
// (VelocityY). They lie in a fixed spiral, `top` the highest, so breaking
// things draws nothing from the game's random source. On "Debris" they
// touch only the ground and walls; the fall is VelocityY's alone.
void add_falling_pieces(engine::GameObject& root, int count, float top,
                        const engine::MaterialPtr& material) {
    engine::World& w = root.world();
    for (int i = 0; i < count; ++i) {
        const float f = static_cast<float>(i);
        // Steps of 137.5 degrees keep neighbours apart: pieces 0 to 4 lie at 0, 137.5, 275, 52.5
        // and 190 degrees.
        const float turn = glm::radians(137.5f * f);
        // The distance cycles through 0.18, 0.30 and 0.42, which stays inside the 0.5 half width
        // of a brick wall.
        const float out = 0.18f + 0.12f * static_cast<float>(i % 3);
        auto& piece = w.create("FallingPiece" + std::to_string(i), &root);
        piece.set_layer(GameLayers::Debris);
        // Height drops by 12 per cent of top per piece and starts over after four: with top 0.85
        // the heights are 0.85, 0.748, 0.646, 0.544, then 0.85 again.
        piece.transform().set_local_position({std::cos(turn) * out,
                                              top * (1.0f - 0.12f * static_cast<float>(i % 4)),
                                              std::sin(turn) * out});
        piece.transform().set_local_rotation(
            engine::math::euler({f * 37.0f, f * 71.0f, f * 23.0f}));
        piece.transform().set_local_scale(glm::vec3(0.8f + 0.1f * static_cast<float>(i % 3)));
        art::add_renderer(piece, art::debris_mesh(), {material});
        piece.add_component<engine::BoxCollider>().set_size(glm::vec3(0.2f));
        auto& body = piece.add_component<engine::RigidBody>();
        body.set_mass(0.2f);
        body.set_use_gravity(false);
        body.set_freeze_rotation(true, true, true);
        piece.add_component<VelocityY>().Body = body;
    }
}

// A crumbled brick: the flying chunks and dust of the debris effect, and
// pieces falling off the wall's top.
engine::Template brick_crumble_template() {
    static const engine::Template t("BrickDebris", [](engine::GameObject& root) {
        brick_debris_template().build(root);
        add_effect_sound(root, sound::Effect::BrickCrumble);
        add_falling_pieces(root, 5, 0.85f, art::debris_material());
    });
    return t;
}

// A shattered breakable: the burst of fire and sparks, and planks falling.
engine::Template breakable_shatter_template() {
    static const engine::Template t("BreakableShatter", [](engine::GameObject& root) {
        small_explosion_template().build(root);
        add_falling_pieces(root, 4, 0.75f, art::breakable_material());
    });
    return t;
}

}  // namespace

engine::Template brick_wall_template(int hit_points, std::vector<engine::Template> bonuses) {
    // The lambda captures both arguments by copy, so the template stays usable after this call
    // returns and walls of different strength can coexist.
    return engine::Template(
        "BrickWall" + std::to_string(hit_points), [hit_points, bonuses](engine::GameObject& root) {
            root.set_tag("Bricks");
            root.set_layer(GameLayers::Scenery);
            auto& box = root.add_component<engine::BoxCollider>();
            box.set_size({1.0f, 0.9f, 1.0f});
            // Half the box height, so the collider's underside rests on y = 0; change it together
            // with the size.
            box.set_center({0.0f, 0.45f, 0.0f});
            auto& r = art::add_renderer(root, art::brick_mesh(), {art::brick_material()});
            auto& brick = root.add_component<Brick>();
            brick.Life_Brick = hit_points;
            const auto& textures = art::brick_damage_textures();
            brick.Brick_Material.assign(textures.begin(), textures.end());
            brick.Brick_Obj = r;
            brick.Smoke_P = smoke_puff_template();
            brick.BrickD = brick_crumble_template();
            brick.BonusObj = bonuses;
        });
}

engine::Template breakable_template() {
    static const engine::Template t("Breakable", [](engine::GameObject& root) {
        root.set_tag("Breakable");
        root.set_layer(GameLayers::Scenery);
        art::add_renderer(root, art::breakable_mesh(), {art::breakable_material()});
        auto& box = root.add_component<engine::BoxCollider>();
        box.set_size({0.8f, 0.8f, 0.8f});
        box.set_center({0.0f, 0.4f, 0.0f});
        root.add_component<BreakableObject>().explosionPrefab = breakable_shatter_template();
    });
    return t;
}

engine::Template explosive_barrel_template() {
    static const engine::Template t("ExplosiveBarrel", [](engine::GameObject& root) {
        // Done at build time because the static template belongs to no world; the world is known
        // only from the root.
        bind_blast_volumes(root.world());
        root.set_tag("Explosive");
        root.set_layer(GameLayers::Scenery);
        art::add_renderer(root, art::barrel_mesh(), {art::barrel_material()});
        auto& box = root.add_component<engine::BoxCollider>();
        box.set_size({0.5f, 0.7f, 0.5f});
        box.set_center({0.0f, 0.35f, 0.0f});
        // The blast volume, tiny until "explosion_collider" grows it.
        auto& blast = root.add_component<engine::SphereCollider>();
        blast.set_trigger(true);
        blast.set_radius(0.02f);
        // Same centre as the solid box, so the blast grows evenly from the barrel's middle.
        blast.set_center({0.0f, 0.35f, 0.0f});
        root.add_component<engine::Animation>().add_clip(
            engine::StandardClips::explosion_collider());
        add_effect_source(root, sound::Effect::ExplosionLarge);
        auto& barrel = root.add_component<ExplosiveBarrel>();
        barrel.explosionPrefab = large_explosion_template();
        barrel.power = 3;
    });
    return t;
}

}  // namespace treadfire::content
