// SPDX-License-Identifier: MIT
#include "templates/PlayerTankTemplates.hpp"

#include "art/Art.hpp"
#include "screens/ControlCanvas.hpp"
#include "sound/SoundClips.hpp"
#include "templates/EffectTemplates.hpp"
#include "templates/WeaponTemplates.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "player/AutoFireCannon.hpp"
#include "player/DesktopInput.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"
#include "player/TouchControls.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire::content {

namespace {

engine::MeshPtr turret_mesh(int model, const art::TankArt& look) {
    static engine::MeshPtr cache[2];
    engine::MeshPtr& m = cache[model == 1 ? 1 : 0];
    if (!m) {
        glm::mat4 at_barrel = glm::translate(glm::mat4(1.0f), look.barrel_position);
        m = engine::Mesh::combine({{look.turret, glm::mat4(1.0f)}, {look.barrel, at_barrel}},
                                  false);
        m->name = "PlayerTurret";
    }
    return m;
}

void build_tank(engine::GameObject& root, int model) {
    engine::World& w = root.world();
    const art::TankArt& look = art::player_tank(model);
    root.set_tag("Player");
    root.set_layer(GameLayers::Player);

    // The velocity is written whole every step, so gravity would only fight it.
    auto& rb = root.add_component<engine::RigidBody>();
    rb.set_mass(20.0f);
    rb.set_use_gravity(false);
    rb.set_constraints(engine::RigidBody::FreezePositionY | engine::RigidBody::FreezeRotation);
    // The explosion first: the tank's behaviours take the first source.
    add_effect_source(root, sound::Effect::ExplosionLarge);
    add_engine_sound(root);

    const glm::vec3 ground(0.0f, -player_tank_root_height, 0.0f);
    auto& tracks = w.create("tracks", &root);
    tracks.transform().set_local_position(ground);
    art::add_renderer(tracks, look.tracks, {look.track});

    auto& body = w.create("body", &root);
    body.set_tag("Player");
    body.set_layer(GameLayers::Player);
    body.transform().set_local_position(ground);
    auto& hull = art::add_renderer(body, look.hull, look.body_materials());
    auto& box = body.add_component<engine::BoxCollider>();
    // Clear of the ground: the tank glides, walls and tanks stop it.
    box.set_size(look.body_size - glm::vec3(0.0f, 0.04f, 0.0f));
    box.set_center(look.body_center + glm::vec3(0.0f, 0.02f, 0.0f));

    auto& turret = w.create("Turret", &root);
    turret.transform().set_local_position(ground + look.turret_position);
    // Turret and barrel in one renderer, so hiding the turret of a wreck
    // takes the barrel with it.
    auto& turret_r =
        art::add_renderer(turret, turret_mesh(model, look), {look.paint, look.trim, look.metal});
    CannonSetup setup;
    setup.type = BulletType::BounceBullet;
    setup.target = Target::Enemy;
    if (model == 1) {
        // The upgrade: two barrels side by side, a harder shell, longer bursts.
        setup.power = 2;
        setup.maxShootsInRow = 4;
        glm::vec3 m = look.muzzle_position;
        setup.muzzles = {m + glm::vec3(-0.14f, 0, 0), m + glm::vec3(0.14f, 0, 0)};
    } else {
        setup.muzzles = {look.muzzle_position};
    }
    Cannon& gun = add_cannon(turret, setup);

    auto& shield = w.create("ArrmorSphere", &root);
    shield.transform().set_local_position(ground + glm::vec3(0.0f, 0.45f * look.scale, 0.0f));
    shield.transform().set_local_scale(glm::vec3(1.25f * look.scale));
    auto& shield_r = art::add_renderer(shield, art::shield_mesh(), {art::shield_material()});
    shield_r.cast_shadows = false;
    shield.set_active(false);

    auto& collector = w.create("BonusTriggers", &root);
    collector.set_tag("BonusTriggers");
    collector.set_layer(GameLayers::Player);
    auto& sensor = collector.add_component<engine::SphereCollider>();
    sensor.set_radius(0.9f * look.scale);
    sensor.set_center(ground + glm::vec3(0.0f, 0.4f, 0.0f));
    sensor.set_trigger(true);

    ControlCanvas controls = build_control_canvas(w, &root);

    // Read just before the tank's frame hook, as the sticks and taps stand
    // this frame; the desktop devices act after it, for the next frame.
    auto& touch = root.add_component<TouchControls>();
    touch.move_stick = controls.left;
    touch.aim_stick = controls.right;
    auto& tank = root.add_component<TankController>();
    touch.tank = &tank;
    tank.body = &body;
    tank.cannon = &gun;
    tank.explosionPrefab = large_explosion_template();
    tank.tankMoveSpeed = 250.0f;
    tank.leftJoystick = controls.left;
    tank.rightJoystick = controls.right;
    tank.Decal = scorch_mark_template();
    tank.Body_A = &hull;
    tank.Body_Cannon = &turret_r;
    tank.TankDistrucT = art::wreck_material();
    tank.ArrmorSphere = &shield;
    tank.ControlUI = controls.canvas;
    controls.keys->tank = &tank;

    // Auto-fire: a ray from the muzzle along the turret, at hull height (the
    // root floats over the ground), that sees tanks and scenery but not the
    // player's own parts, shells or pickups.
    auto& autofire = root.add_component<AutoFireCannon>();
    autofire.CannonPlayer = &gun;
    autofire.Py = 0.4f - player_tank_root_height;
    autofire.RayCastPivot = gun.bulletStartPoints.front();
    autofire.sideRayLength = 3;
    autofire.obstacleLayers = engine::Physics::default_raycast_layers &
                              ~((1u << GameLayers::Player) | (1u << GameLayers::PlayerBullet) |
                                (1u << GameLayers::Bonus));
    autofire.CannonRot = &turret;
    // Off unless the option says so (the first start writes it on).
    autofire.AutoFireGet = 0;
    autofire.AutoFireCannonScript = &autofire;
}

}  // namespace

engine::Template player_tank_template(int model) {
    return model == 1 ? player_tank_upgraded() : player_tank_basic();
}

engine::Template player_tank_basic() {
    return engine::Template("PlayerTank", [](engine::GameObject& root) { build_tank(root, 0); });
}

engine::Template player_tank_upgraded() {
    return engine::Template("PlayerTankUpgraded",
                            [](engine::GameObject& root) { build_tank(root, 1); });
}

}  // namespace treadfire::content
