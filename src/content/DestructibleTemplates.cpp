/*
 * Makes the templates for brick walls, breakables and explosive barrels, each a name plus a
 * function that fits out a root object with its tag, layer, colliders, mesh and behaviour. Walls
 * get a new template per call, because hit points and bonuses differ; the other two build one
 * static template and return it each time. The barrel also registers how an animated volume size
 * reaches trigger colliders, which its explosion clip depends on.
 */
#include "content/DestructibleTemplates.hpp"

#include <algorithm>

#include "content/EffectTemplates.hpp"
#include "content/SoundClips.hpp"
#include "content/art/Art.hpp"
#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/StandardClips.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace treadfire::content {

void bind_blast_volumes(engine::World& world) {
    auto* animations = world.system<engine::AnimationSystem>();
    // A binding already in place is kept, so each barrel can call this freely; without an
    // animation system it does nothing.
    if (!animations || animations->volume_size_binding()) return;
    animations->set_volume_size_binding([](engine::GameObject& target, glm::vec3 size) {
        for (auto* c : target.get_components<engine::Collider>()) {
            // Solid colliders keep their size: on a barrel this skips the box and resizes just the
            // blast sphere.
            if (!c->is_trigger()) continue;
            // A sphere takes half the largest side, so a size of (2, 1, 3) gives radius 1.5; a box
            // takes the size as it is.
            if (auto* s = dynamic_cast<engine::SphereCollider*>(c))
                s->set_radius(0.5f * std::max({size.x, size.y, size.z}));
            else if (auto* b = dynamic_cast<engine::BoxCollider*>(c))
                b->set_size(size);
        }
    });
}

engine::Template brick_wall_template(int hit_points, std::vector<engine::Template> bonuses) {
    // The lambda keeps its own copies of both arguments, so the template can build walls after
    // this call has returned.
    return engine::Template(
        "BrickWall" + std::to_string(hit_points), [hit_points, bonuses](engine::GameObject& root) {
            root.set_tag("Bricks");
            root.set_layer(engine::Layers::Scenery);
            auto& box = root.add_component<engine::BoxCollider>();
            box.set_size({1.0f, 0.9f, 1.0f});
            // Half the height, so the box's lower face lies at the root's own level: 0.45 - 0.9 /
            // 2 = 0. The other two templates do the same.
            box.set_center({0.0f, 0.45f, 0.0f});
            auto& r = art::add_renderer(root, art::brick_mesh(), {art::brick_material()});
            auto& brick = root.add_component<Brick>();
            brick.Life_Brick = hit_points;
            const auto& textures = art::brick_damage_textures();
            brick.Brick_Material.assign(textures.begin(), textures.end());
            brick.Brick_Obj = r;
            brick.Smoke_P = smoke_puff_template();
            brick.BrickD = brick_debris_template();
            brick.BonusObj = bonuses;
        });
}

engine::Template breakable_template() {
    static engine::Template t("Breakable", [](engine::GameObject& root) {
        root.set_tag("Breakable");
        root.set_layer(engine::Layers::Scenery);
        art::add_renderer(root, art::breakable_mesh(), {art::breakable_material()});
        auto& box = root.add_component<engine::BoxCollider>();
        box.set_size({0.8f, 0.8f, 0.8f});
        box.set_center({0.0f, 0.4f, 0.0f});
        root.add_component<BreakableObject>().explosionPrefab = small_explosion_template();
    });
    return t;
}

engine::Template explosive_barrel_template() {
    static engine::Template t("ExplosiveBarrel", [](engine::GameObject& root) {
        // The binding lives in the world's animation system, so it is made here, where the root
        // tells which world that is.
        bind_blast_volumes(root.world());
        root.set_tag("Explosive");
        root.set_layer(engine::Layers::Scenery);
        art::add_renderer(root, art::barrel_mesh(), {art::barrel_material()});
        auto& box = root.add_component<engine::BoxCollider>();
        box.set_size({0.5f, 0.7f, 0.5f});
        box.set_center({0.0f, 0.35f, 0.0f});
        // The blast volume, tiny until "explosion_collider" grows it.
        auto& blast = root.add_component<engine::SphereCollider>();
        // The trigger flag is how the binding recognises this collider; without it the sphere
        // would stay at its starting radius.
        blast.set_trigger(true);
        blast.set_radius(0.02f);
        blast.set_center({0.0f, 0.35f, 0.0f});
        root.add_component<engine::Animation>().add_clip(
            engine::StandardClips::explosion_collider());
        auto& boom =
            root.add_component<engine::AudioSource>(effect_clip(sound::Effect::ExplosionLarge));
        boom.spatial_blend = 1.0f;
        auto& barrel = root.add_component<ExplosiveBarrel>();
        barrel.explosionPrefab = large_explosion_template();
        barrel.power = 3;
    });
    return t;
}

}  // namespace treadfire::content
