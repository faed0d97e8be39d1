// SPDX-License-Identifier: MIT
#include "art/Art.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"

namespace treadfire::art {

// Puts the shared art to work on live objects and worlds: it hangs a tank's parts under a root,
// recolours a world's lights and camera backgrounds for a location, and fills the art caches. The
// tank builder goes through add_renderer for each part. Meshes and materials are passed as shared
// pointers, so tanks built from one style draw from the same objects.
engine::MeshRenderer& add_renderer(engine::GameObject& object, MeshPtr mesh,
                                   std::vector<MaterialPtr> materials) {
    return object.add_component<engine::MeshRenderer>(std::move(mesh), std::move(materials));
}

TankParts add_tank_parts(engine::GameObject& root, const TankArt& art) {
    engine::World& w = root.world();
    TankParts p;
    p.tracks = &w.create("tracks", &root);
    add_renderer(*p.tracks, art.tracks, {art.track});
    p.body = &w.create("body", &root);
    add_renderer(*p.body, art.hull, art.body_materials());
    p.turret = &w.create("turret", &root);
    p.turret->transform().set_local_position(art.turret_position);
    add_renderer(*p.turret, art.turret, art.body_materials());
    // Parented to the turret rather than the root, so turning the turret carries the barrel along;
    // its position is an offset in the turret's frame.
    p.barrel = &w.create("barrel", p.turret);
    p.barrel->transform().set_local_position(art.barrel_position);
    add_renderer(*p.barrel, art.barrel, {art.metal});
    return p;
}

void apply_location_look(engine::World& world, Location location) {
    auto* rs = world.system<engine::RenderSystem>();
    if (!rs) return;
    const Palette& p = palette(location);
    auto& s = rs->settings();
    s.ambient_sky = p.ambient;
    // Light from below is halfway between the ambient and ground colours, then dimmed: channels of
    // 0.6 and 0.4 mix to 0.5 and end as 0.4.
    s.ambient_ground = glm::mix(p.ambient, glm::vec3(p.ground), 0.5f) * 0.8f;
    // Reaches each light the render system lists at this moment; one added later is untouched
    // until the next call.
    for (auto* l : rs->lights()) {
        l->color = p.sun_color;
        l->intensity = p.sun_intensity;
    }
    for (auto* c : rs->cameras()) c->clear_color = p.sky;
}

void warm_up() {
    for (int m = 0; m < 2; ++m) player_tank(m);
    enemy_tank(1, 1);
    wreck_material();
    bounce_shell_mesh();
    mortar_shell_mesh();
    missile_mesh();
    mine_mesh();
    for (bool p : {false, true}) {
        projectile_material(p);
        trail_material(p);
    }
    mine_material();
    brick_mesh();
    brick_material();
    brick_damage_textures();
    debris_mesh();
    debris_material();
    for (Location l : {Location::Forest, Location::Winter, Location::Desert}) {
        border_mesh(l);
        border_materials(l);
        ground_material(l);
        tree_materials(l);
        rock_material(l);
        for (int v = 0; v < 3; ++v) {
            tree_mesh(l, v);
            rock_mesh(l, v);
        }
    }
    breakable_mesh();
    breakable_material();
    barrel_mesh();
    barrel_material();
    crate_mesh();
    crate_material();
    scorch_mesh();
    scorch_material();
    // The bound is the last enumerator, so a kind added after Debris would be left out until the
    // bound moves; the sprite loop below depends on Star in the same way.
    for (int k = 0; k <= static_cast<int>(ParticleKind::Debris); ++k)
        particle_material(static_cast<ParticleKind>(k));
    shield_mesh();
    shield_material();
    for (int s = 0; s <= static_cast<int>(Sprite::Star); ++s) sprite(static_cast<Sprite>(s));
}

}  // namespace treadfire::art
