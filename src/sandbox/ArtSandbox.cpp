// SPDX-License-Identifier: MIT
// "sandbox_art", "sandbox_art_winter", "sandbox_art_desert": every tank
// style, projectile and piece of scenery of a location side by side under the
// game camera, for looking at the art.
#include <string>

#include "art/Art.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "sandbox/SandboxScenes.hpp"
#include "templates/SceneryTemplates.hpp"

namespace treadfire::sandbox {

namespace {

using namespace engine;

// Lays out a location's tanks, projectiles and scenery in one still scene, with a looping fire
// beside them. One build function serves four scene names, which differ in location and in how
// near the camera stands. Tanks and loose models are bare renderers put together by the helpers
// here, while ground, borders, crate, trees and rocks are spawned from the content templates.
// Positions are fixed by hand, so a new piece needs a free spot within the camera's view.
GameObject& place(World& w, const char* name, MeshPtr mesh, std::vector<MaterialPtr> mats,
                  glm::vec3 at, float yaw = 0.0f) {
    GameObject& o = w.create(name);
    o.transform().set_position(at);
    o.transform().set_rotation(math::euler({0, yaw, 0}));
    art::add_renderer(o, std::move(mesh), std::move(mats));
    return o;
}

void tank(World& w, const art::TankArt& a, glm::vec3 at, float yaw, float turret_yaw = 0) {
    GameObject& root = w.create("Tank");
    root.transform().set_position(at);
    root.transform().set_rotation(math::euler({0, yaw, 0}));
    auto parts = art::add_tank_parts(root, a);
    // The turret's angle is local, so it adds to the hull's: an enemy at 200 with -25 points its
    // turret to 175.
    parts.turret->transform().set_local_rotation(math::euler({0, turret_yaw, 0}));
}

void build(World& w, Location l, bool close) {
    // Ground and a ring of border blocks around a 24 x 16 field.
    w.spawn(content::ground_template(l, 60.0f));
    for (int x = -13; x <= 13; ++x)
        for (int z : {-8, 9}) w.spawn(content::border_template(l), {x, 0, z});
    // Stops at -7 and 8 because the rows above already hold the corners; going further would put
    // two blocks in one place.
    for (int z = -7; z <= 8; ++z)
        for (int x : {-13, 13}) w.spawn(content::border_template(l), {x, 0, z});

    // Enemy styles: difficulty along x, type along z.
    for (int d = 1; d <= 5; ++d)
        for (int t = 1; t <= 3; ++t)
            tank(w, art::enemy_tank(d, t),
                 {-6.0f + static_cast<float>(d - 1) * 2.6f, 0,
                  7.0f - static_cast<float>(t - 1) * 1.9f},
                 180.0f + 20.0f, -25.0f);
    // The player's two models.
    tank(w, art::player_tank(0), {-10, 0, 1}, 30, 0);
    // Hull at 30 and turret at -30 cancel out, so this turret points straight along z and shows
    // the two parts turning apart.
    tank(w, art::player_tank(1), {-10, 0, -2}, 30, -30);

    // Projectiles on a line.
    place(w, "Shell", art::bounce_shell_mesh(), {art::projectile_material(true)}, {-7, 0.5f, -1},
          90);
    // The same mesh as the shell before it, with the other projectile material, so the two can be
    // compared.
    place(w, "Shell", art::bounce_shell_mesh(), {art::projectile_material(false)},
          {-6.4f, 0.5f, -1}, 90);
    place(w, "Mortar", art::mortar_shell_mesh(), {art::projectile_material(false)},
          {-5.8f, 0.5f, -1}, 90);
    place(w, "Missile", art::missile_mesh(), {art::projectile_material(false)}, {-5.0f, 0.5f, -1},
          90);
    place(w, "Mine", art::mine_mesh(), {art::mine_material()}, {-4.0f, 0.0f, -1});

    // Bricks at every damage stage, then breakable, barrel, crate.
    for (int i = 0; i < 5; ++i) {
        GameObject& b = place(w, "Brick", art::brick_mesh(), {art::brick_material()},
                              {-7.0f + static_cast<float>(i), 0, -3});
        // The first brick keeps its undamaged texture; bricks 1 to 4 take damage textures 0 to 3,
        // so at least four must exist.
        if (i > 0)
            b.get_component<MeshRenderer>()->material().main_texture =
                art::brick_damage_textures()[static_cast<std::size_t>(i - 1)];
    }
    place(w, "Breakable", art::breakable_mesh(), {art::breakable_material()}, {-1, 0, -3});
    place(w, "Barrel", art::barrel_mesh(), {art::barrel_material()}, {0.5f, 0, -3});
    w.spawn(content::crate_template(), {2, 0, -3});

    // Trees and rocks of the location.
    for (int v = 0; v < 3; ++v) {
        // Tree and rock of one variant share an x (4, 5.2, 6.4), the rock two units nearer the
        // camera.
        w.spawn(content::tree_template(l, v), {4.0f + static_cast<float>(v) * 1.2f, 0, -3});
        w.spawn(content::rock_template(l, v), {4.0f + static_cast<float>(v) * 1.2f, 0, -5});
    }
    // Wreck and scorch mark.
    {
        GameObject& root = w.create("Wreck");
        root.transform().set_position({-1, 0, -5.2f});
        auto parts = art::add_tank_parts(root, art::enemy_tank(3, 2));
        // Only body and turret change material; other parts keep the enemy tank's own.
        parts.body->get_component<MeshRenderer>()->set_material(art::wreck_material());
        parts.turret->get_component<MeshRenderer>()->set_material(art::wreck_material());
        // Raised by 0.045 so that the flat mark does not share the plane y = 0, where it could
        // flicker against the ground.
        place(w, "Scorch", art::scorch_mesh(), {art::scorch_material()}, {-1, 0.045f, -5.2f});
    }
    // Set around the first player tank, at the same x and z.
    place(w, "Shield", art::shield_mesh(), {art::shield_material()}, {-10, 0.4f, 1})
        .transform()
        .set_local_scale(glm::vec3(0.75f));

    // A looping fire and smoke so effect materials show up in shots.
    {
        GameObject& fx = w.create("Fire");
        fx.transform().set_position({9, 0.3f, -3});
        // Turns the object's forward axis upward, so the flames rise.
        fx.transform().set_rotation(math::euler({-90, 0, 0}));
        auto& ps = fx.add_component<ParticleSystem>();
        ps.looping = true;
        // At 30 a second and lives of 0.5 to 0.9 s, about 21 particles are alive at once.
        ps.rate_over_time = 30;
        ps.start_lifetime = {0.5f, 0.9f};
        ps.start_speed = {1.0f, 2.0f};
        ps.start_size = {0.5f, 0.9f};
        ps.start_color_min = {1.0f, 0.55f, 0.15f, 1};
        ps.start_color_max = {1.0f, 0.85f, 0.35f, 1};
        // Alpha falls to 0 at the end of life, so particles fade out instead of vanishing.
        ps.color_over_life.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
        ps.material = art::particle_material(art::ParticleKind::Explosion);
    }

    GameObject& cam = w.create("Cameramy");
    cam.set_tag("MainCamera");
    const float pitch = 52.991f;
    // A camera at height h tilted down by the pitch looks at the ground h / tan(pitch) ahead, and
    // standing back by that much aims it. Here 4.5 / 1.327 is about 3.39, so z is 1.61 and the
    // view centres on z = 5; the far camera stands at about -7.67 and centres on z = 1.
    if (close)  // nearer, over the tanks
        cam.transform().set_position({-3, 4.5f, 5.0f - 4.5f / std::tan(glm::radians(pitch))});
    else
        cam.transform().set_position({0, 11.5f, -11.5f / std::tan(glm::radians(pitch)) + 1.0f});
    cam.transform().set_rotation(math::euler({pitch, 0, 0}));
    cam.add_component<Camera>();
    GameObject& sun = w.create("Directional light");
    sun.transform().set_rotation(math::euler({50, 35, 0}));
    sun.add_component<Light>();
    art::apply_location_look(w, l);
}

}  // namespace

void register_art_sandbox() {
    using engine::SceneTable;
    using engine::World;
    // Registering builds nothing yet: build runs on the world passed to the lambda.
    SceneTable::register_global("sandbox_art", [](World& w) { build(w, Location::Forest, false); });
    SceneTable::register_global("sandbox_art_close",
                                [](World& w) { build(w, Location::Forest, true); });
    SceneTable::register_global("sandbox_art_winter",
                                [](World& w) { build(w, Location::Winter, false); });
    SceneTable::register_global("sandbox_art_desert",
                                [](World& w) { build(w, Location::Desert, false); });
}

}  // namespace treadfire::sandbox
