// SPDX-License-Identifier: MIT
#include "templates/WeaponTemplates.hpp"

#include <string>

#include "art/Art.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "sound/SoundClips.hpp"
#include "templates/EffectTemplates.hpp"
#include "weapons/BounceBullet.hpp"
#include "weapons/Cannon.hpp"
#include "weapons/HomingMissile.hpp"
#include "weapons/Mine.hpp"
#include "weapons/MortarBomb.hpp"

namespace treadfire::content {

namespace {

// Builds the templates for projectiles, the muzzle flash and the scorch mark, and mounts a Cannon
// on a turret. A projectile template captures its arguments by value and, when run on a root, adds
// the body, the collider, the looks and last the weapon behaviour, through the small helpers
// shared here. projectile_template turns a BulletType into one of these, and add_cannon calls it
// when the setup brings no bullet of its own. The side passed along is the one that gets hurt, so
// Target::Enemy means a shot fired by the player, and materials are picked by that reading.
bool by_player(Target side) {
    return side == Target::Enemy;
}

void add_trail(engine::GameObject& root, Target side, float width, float time) {
    auto& trail = root.add_component<engine::TrailRenderer>();
    trail.material = art::trail_material(by_player(side));
    trail.width = width;
    trail.end_width = 0.0f;
    trail.time = time;
    trail.min_vertex_distance = 0.08f;
}

void add_body_mesh(engine::GameObject& root, engine::MeshPtr mesh, engine::MaterialPtr material) {
    auto& r = art::add_renderer(root, std::move(mesh), {std::move(material)});
    r.cast_shadows = false;
}

// Rotation is frozen on all three axes, so contacts cannot spin a projectile. The body is returned
// so that a caller can tighten it further, as the bounce shell does with its height.
engine::RigidBody& add_body(engine::GameObject& root, float mass, bool gravity) {
    auto& rb = root.add_component<engine::RigidBody>();
    rb.set_mass(mass);
    rb.set_use_gravity(gravity);
    rb.set_freeze_rotation(true, true, true);
    return rb;
}

// The projectile's behaviour with the fields every kind shares.
template <class Kind>
Kind& arm(engine::GameObject& root, int power) {
    // The concrete Kind is returned, not a base type, so callers can go on to set fields that only
    // their kind has, such as speed or Hitaudio.
    auto& b = root.add_component<Kind>();
    b.power = power;
    b.explosionPrefab = small_explosion_template();
    return b;
}

// Shells glance off walls: no friction, full bounce, whatever the wall says.
engine::PhysicsMaterial glancing() {
    engine::PhysicsMaterial m;
    m.bounciness = 1.0f;
    m.friction = 0.0f;
    // The combine modes let the shell's extremes win. Against a wall with bounciness 0.2 and
    // friction 0.6, the contact gets max(1, 0.2) = 1 and min(0, 0.6) = 0.
    m.bounce_combine = engine::MaterialCombine::Maximum;
    m.friction_combine = engine::MaterialCombine::Minimum;
    return m;
}

}  // namespace

engine::Template bounce_bullet_template(int power, int speed, Target side) {
    return engine::Template("BounceBullet", [=](engine::GameObject& root) {
        // 100 newtons for one 0.02 s step: about 16.7 units/s, level.
        add_body(root, 0.12f, false)
            .set_constraints(engine::RigidBody::FreezePositionY |
                             engine::RigidBody::FreezeRotation);
        auto& col = root.add_component<engine::SphereCollider>();
        col.set_radius(0.1f);
        col.set_physics_material(glancing());
        add_body_mesh(root, art::bounce_shell_mesh(), art::projectile_material(by_player(side)));
        add_trail(root, side, 0.2f, 0.35f);
        add_effect_source(root, sound::Effect::HitArmor);
        auto& b = arm<BounceBullet>(root, power);
        b.Hitaudio = {effect_clip(root.world(), sound::Effect::HitArmor),
                      effect_clip(root.world(), sound::Effect::HitBricks)};
        // Zero or a negative speed leaves the value BounceBullet starts with, which is what
        // projectile_template relies on when it passes 0.
        if (speed > 0) b.speed = speed;
    });
}

engine::Template mortar_bomb_template(int power, Target side) {
    return engine::Template("MortarBomb", [=](engine::GameObject& root) {
        // Gravity is on and no position axis is locked, so the bomb can fly an arc, unlike the
        // shell, which is held at its height.
        add_body(root, 1.0f, true);
        root.add_component<engine::SphereCollider>().set_radius(0.12f);
        add_body_mesh(root, art::mortar_shell_mesh(), art::projectile_material(by_player(side)));
        add_trail(root, side, 0.24f, 0.5f);
        arm<MortarBomb>(root, power);
    });
}

engine::Template homing_missile_template(int power, int speed, Target side) {
    return engine::Template("HomingMissile", [=](engine::GameObject& root) {
        // Turned by the missile's own steering only.
        add_body(root, 0.3f, false);
        root.add_component<engine::SphereCollider>().set_radius(0.11f);
        add_body_mesh(root, art::missile_mesh(), art::projectile_material(by_player(side)));
        add_trail(root, side, 0.18f, 0.6f);
        // The fallback for zero or a negative speed is written here, whereas the bounce shell
        // falls back to its component's own value.
        arm<HomingMissile>(root, power).speed = speed > 0 ? speed : 550;  // 11 units/s
    });
}

engine::Template mine_template(int power, Target side) {
    return engine::Template("Mine", [=](engine::GameObject& root) {
        add_body(root, 3.0f, true);
        auto& col = root.add_component<engine::BoxCollider>();
        col.set_size({0.36f, 0.12f, 0.36f});
        // Half the box's height, so the collider spans y = 0 to 0.12 and the mine rests with its
        // root at ground level.
        col.set_center({0.0f, 0.06f, 0.0f});
        add_body_mesh(root, art::mine_mesh(), art::mine_material());
        (void)side;  // mines look the same for both sides
        arm<Mine>(root, power);
    });
}

engine::Template projectile_template(BulletType type, int power, Target side) {
    switch (type) {
        case BulletType::MortarBomb:
            return mortar_bomb_template(power, side);
        case BulletType::HomingMissile:
            return homing_missile_template(power, 0, side);
        case BulletType::Mine:
            return mine_template(power, side);
        // Leaves the switch for the shared return below, so a value outside the enumerators also
        // yields a bounce shell. With no default label, compilers that check enum switches can
        // point out a newly added kind that has no case.
        case BulletType::BounceBullet:
            break;
    }
    return bounce_bullet_template(power, 0, side);
}

engine::Template muzzle_flash_template() {
    return engine::Template("MuzzleFlash", [](engine::GameObject& root) {
        auto& p = root.add_component<engine::ParticleSystem>();
        p.duration = 0.1f;
        p.rate_over_time = 0.0f;
        // With the steady rate at zero, particles come only from this burst: ten at time 0, each
        // living 0.06 to 0.14 s while it shrinks to 0.3 of its size.
        p.bursts = {{0.0f, 10}};
        p.start_lifetime = {0.06f, 0.14f};
        p.start_speed = {1.5f, 4.0f};
        p.start_size = {0.25f, 0.5f};
        p.start_color_min = {1.0f, 0.75f, 0.3f, 1.0f};
        p.start_color_max = {1.0f, 0.95f, 0.6f, 1.0f};
        p.shape_angle = 18.0f;
        p.size_over_life.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
        p.material = art::particle_material(art::ParticleKind::MuzzleFlash);
    });
}

engine::Template scorch_mark_template() {
    return engine::Template("ScorchMark", [](engine::GameObject& root) {
        auto& decal = root.world().create("Decal", &root);
        // The lift keeps the disc from flickering against ground at the root's height. It sits on
        // a child, so whoever spawns the mark can place the root without losing the offset or the
        // scale.
        decal.transform().set_local_position({0.0f, 0.02f, 0.0f});
        decal.transform().set_local_scale(glm::vec3(1.4f));
        auto& r = art::add_renderer(decal, art::scorch_mesh(), {art::scorch_material()});
        r.cast_shadows = false;
    });
}

engine::MaterialPtr bullet_trail_material(Target side) {
    return art::trail_material(by_player(side));
}

// Each muzzle position gives one start point and one flash point at the same index, so the two
// lists stay equal in length and order. The upgraded player tank's muzzles at x offsets -0.14 and
// +0.14 become points 0 and 1. build_tank takes the front start point for its auto-fire ray, so a
// setup used there needs at least one muzzle.
Cannon& add_cannon(engine::GameObject& turret, const CannonSetup& setup) {
    engine::World& w = turret.world();
    sound::Effect report = sound::Effect::Shot;
    switch (setup.type) {
        case BulletType::MortarBomb:
            report = sound::Effect::MortarThump;
            break;
        case BulletType::HomingMissile:
            report = sound::Effect::MissileLaunch;
            break;
        case BulletType::Mine:
            report = sound::Effect::MineBeep;
            break;
        case BulletType::BounceBullet:
            break;
    }
    add_effect_source(turret, report);
    auto& gun = turret.add_component<Cannon>();
    gun.target = setup.target;
    gun.bulletType = setup.type;
    // A bullet supplied by the setup replaces the whole projectile, so setup.power then has no
    // effect here. The type still sets bulletType and the shot sound, and the target still picks
    // the trail material, so keep them in step with a custom bullet.
    gun.bulletPrefab =
        setup.bullet ? setup.bullet : projectile_template(setup.type, setup.power, setup.target);
    gun.bulletTrailMaterial = bullet_trail_material(setup.target);
    gun.flashPrefab = setup.flash ? setup.flash : muzzle_flash_template();
    gun.maxShootsInRow = setup.maxShootsInRow;
    gun.reloadTime = setup.reloadTime;
    for (std::size_t i = 0; i < setup.muzzles.size(); ++i) {
        auto& muzzle = w.create("BulletStartPoint" + std::to_string(i), &turret);
        muzzle.transform().set_local_position(setup.muzzles[i]);
        gun.bulletStartPoints.emplace_back(&muzzle);
        auto& flash = w.create("FlashPoint" + std::to_string(i), &turret);
        flash.transform().set_local_position(setup.muzzles[i]);
        gun.flashPoints.emplace_back(&flash);
    }
    return gun;
}

}  // namespace treadfire::content
