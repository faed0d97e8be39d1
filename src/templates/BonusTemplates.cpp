// SPDX-License-Identifier: MIT
#include "templates/BonusTemplates.hpp"

#include <array>
#include <cmath>

#include "art/BonusArt.hpp"
#include "bonuses/BonusBox.hpp"
#include "bonuses/BonusKind.hpp"
#include "bonuses/BonusLabelNear.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "bonuses/PickupLift.hpp"
#include "destruction/DestroyerTimeObject.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "level/GameLayers.hpp"
#include "menus/GameSettings.hpp"
#include "scenery/MoveSamalet.hpp"
#include "scenery/MoveTexture.hpp"
#include "sound/SoundClips.hpp"
#include "templates/DestructibleTemplates.hpp"
#include "templates/EffectTemplates.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "templates/SceneryTemplates.hpp"
#include "weapons/AirBomb.hpp"
#include "weapons/AirStrike.hpp"
#include "weapons/Bonus_Bullet.hpp"

namespace treadfire::content {

namespace {

// What the kinds with an amount in their label (shows_amount) show.
constexpr int shown_amount = 5;

}  // namespace

namespace {

// Builds pickups, the crates that hold them, and the shells, bombs and plane that two of the kinds
// bring. Each template pairs a name with a function that furnishes a root object, and those
// functions fetch the further templates they need: an air strike pickup asks for the strike, and
// the strike for its bomb. Templates are kept in function-local statics, so later calls reuse
// them. Plain and lifted pickups both pass through this one function, which keeps them alike.
void build_pickup(engine::GameObject& root, int kind) {
    engine::World& w = root.world();
    root.set_tag("Bonus");
    root.set_layer(GameLayers::Bonus);
    auto& box = root.add_component<engine::BoxCollider>();
    box.set_size({0.8f, 0.8f, 0.8f});
    // A trigger reports overlaps without blocking, so the pickup does not stop what drives into
    // it.
    box.set_trigger(true);
    add_effect_source(root, sound::Effect::Pickup);

    auto& model = w.create("BoxR", &root);
    model.set_layer(GameLayers::Bonus);
    const bool safe = game_settings().safe_colours;
    art::add_renderer(model, art::bonus_mesh(kind, safe), art::bonus_materials(kind, safe));

    auto& label_object = w.create("TextBonus", &root);
    auto& label = label_object.add_component<engine::TextMesh>();
    label.size = 0.45f;
    // Moves the kind's colour 35% of the way to white: a channel at 0.2 becomes 0.2 * 0.65 + 0.35
    // = 0.48.
    label.color = glm::mix(art::bonus_color(kind, safe), glm::vec4(1.0f), 0.35f);
    // A dark rim keeps the light text readable on snow and sand as on grass.
    label.outline = glm::vec4(0.05f, 0.06f, 0.08f, 0.9f);
    label.text = Bonus_Scr::label_for(kind, shown_amount);

    auto& b = root.add_component<Bonus_Scr>();
    b.TYPE_BONUS = kind;
    b.Num = shown_amount;
    b.number = 10;
    b.Rotate = 90.0f;
    // Only these two kinds are given an Effect here; for the others it keeps its default.
    if (kind == kind_number(BonusKind::Bullets)) b.Effect = bonus_bullets_template();
    if (kind == kind_number(BonusKind::AirStrike)) b.Effect = air_strike_template();
    b.TextBonus = &label;
    root.add_component<BonusLabelNear>().label = &label;
    b.BoxR = &model;
    b.EffectEnd = spawn_effect_template();
    b.Tanks_players = {player_tank_basic(), player_tank_upgraded()};
}

}  // namespace

// Keeps one template per valid kind, made the first time that kind is asked for; an empty slot
// tests false. Any other kind bypasses the cache, since it would index outside the array, and gets
// a new template on each call. The slots are filled without a lock, so call this from one thread.
engine::Template bonus_pickup_template(int kind) {
    static std::array<engine::Template, bonus_kind_count> cache;
    const bool cached = is_bonus_kind(kind);
    if (cached && cache[static_cast<std::size_t>(kind)])
        return cache[static_cast<std::size_t>(kind)];
    // The kind is captured by value because the template keeps the function after this call has
    // returned.
    engine::Template t("Bonus_" + std::to_string(kind),
                       [kind](engine::GameObject& root) { build_pickup(root, kind); });
    if (cached) cache[static_cast<std::size_t>(kind)] = t;
    return t;
}

// Caches like bonus_pickup_template(), but in an array of its own, since the objects differ: kind
// 3 gives a root "BonusHolder_3" with the pickup "Bonus_3" as its child.
engine::Template lifted_bonus_pickup_template(int kind) {
    static std::array<engine::Template, bonus_kind_count> cache;
    const bool cached = is_bonus_kind(kind);
    if (cached && cache[static_cast<std::size_t>(kind)])
        return cache[static_cast<std::size_t>(kind)];
    engine::Template t("BonusHolder_" + std::to_string(kind), [kind](engine::GameObject& root) {
        auto& pickup = root.world().create("Bonus_" + std::to_string(kind), &root);
        build_pickup(pickup, kind);
        // The lift and the timer belong to the holder, not to the pickup below it.
        root.add_component<PickupLift>().height = lifted_pickup_height;
        // The holder goes once its pickup has surely gone (11 s untaken, or
        // 3 s after being taken).
        root.add_component<DestroyerTimeObject>().TimeDd = 14.5f;
    });
    if (cached) cache[static_cast<std::size_t>(kind)] = t;
    return t;
}

// Lists seven kinds in lifted form, each once, so the list itself favours none. The vector is new
// on each call, while its templates come from the cache.
std::vector<engine::Template> brick_bonus_list() {
    std::vector<engine::Template> out;
    for (BonusKind kind :
         {BonusKind::EnergyPlus, BonusKind::Bullets, BonusKind::Upgrade, BonusKind::AirStrike,
          BonusKind::StopTime, BonusKind::Shield, BonusKind::Speed})
        out.push_back(lifted_bonus_pickup_template(kind_number(kind)));
    return out;
}

// The crates' choice: plain pickups without a holder, and no Upgrade, which brick_bonus_list()
// does offer.
std::vector<engine::Template> crate_bonus_list() {
    std::vector<engine::Template> out;
    for (BonusKind kind : {BonusKind::EnergyPlus, BonusKind::Shield, BonusKind::Speed,
                           BonusKind::Bullets, BonusKind::StopTime, BonusKind::AirStrike})
        out.push_back(bonus_pickup_template(kind_number(kind)));
    return out;
}

// Makes a ring of eight shells that start at one point and face outward, 45 degrees apart: shell 3
// is turned by 135 degrees.
engine::Template bonus_bullets_template() {
    static engine::Template t("BonusBullets", [](engine::GameObject& root) {
        engine::World& w = root.world();
        engine::PhysicsMaterial glancing;
        glancing.bounciness = 1.0f;
        glancing.friction = 0.0f;
        // Maximum and Minimum let the shell's values win over the surface it meets: against a wall
        // with bounciness 0.2 and friction 0.6 the contact still gets 1 and 0, so no speed is lost
        // to either.
        glancing.bounce_combine = engine::MaterialCombine::Maximum;
        glancing.friction_combine = engine::MaterialCombine::Minimum;
        for (int i = 0; i < 8; ++i) {
            auto& shell = w.create("Bonus_Bullet", &root);
            shell.set_layer(GameLayers::PlayerBullet);
            shell.transform().set_local_position({0.0f, 0.35f, 0.0f});
            shell.transform().set_local_rotation(engine::math::euler({0.0f, 45.0f * i, 0.0f}));
            // 400 newtons for one step on 0.48 kg: about 16.7 units/s, level.
            auto& rb = shell.add_component<engine::RigidBody>();
            // The launch speed depends on this mass: the same push on 0.96 kg would give half the
            // speed.
            rb.set_mass(0.48f);
            rb.set_use_gravity(false);
            // Turning gravity off is not enough to stay level, as a bounce off a sloping face
            // could still send the shell up or down; freezing Y prevents that.
            rb.set_constraints(engine::RigidBody::FreezePositionY |
                               engine::RigidBody::FreezeRotation);
            auto& col = shell.add_component<engine::SphereCollider>();
            col.set_radius(0.1f);
            col.set_physics_material(glancing);
            art::add_renderer(shell, art::bounce_shell_mesh(), {art::projectile_material(true)})
                .cast_shadows = false;
            add_effect_source(shell, sound::Effect::HitArmor);
            auto& b = shell.add_component<Bonus_Bullet>();
            b.target = Bonus_Bullet::Target::Enemy;
            b.explosionPrefab = small_explosion_template();
            // Armour comes first and bricks second; the source added above starts out with the
            // armour clip.
            b.Hitaudio = {effect_clip(shell.world(), sound::Effect::HitArmor),
                          effect_clip(shell.world(), sound::Effect::HitBricks)};
        }
        // The empty holder outlives its shells by a little.
        root.add_component<DestroyerTimeObject>().TimeDd = 8.5f;
    });
    return t;
}

// One body carries two colliders: a solid box for the impact and a trigger sphere for the blast.
// AirBomb is given the box and the model's renderer, so both must exist before it is set up.
engine::Template air_bomb_template() {
    static engine::Template t("AirBomb", [](engine::GameObject& root) {
        // Bombs are the player's: they pass the player's tank and hit the rest.
        root.set_layer(GameLayers::PlayerBullet);
        bind_blast_volumes(root.world());
        auto& rb = root.add_component<engine::RigidBody>();
        rb.set_mass(2.0f);
        // With rotation locked the bomb falls upright, and its tall box keeps its shape to the
        // ground.
        rb.set_freeze_rotation(true, true, true);
        auto& box = root.add_component<engine::BoxCollider>();
        box.set_size({0.25f, 0.5f, 0.25f});
        // The blast volume, tiny until "explosion_colliderBigExp" grows it.
        auto& blast = root.add_component<engine::SphereCollider>();
        blast.set_trigger(true);
        blast.set_radius(0.02f);
        // The clip is only registered here; unlike the plane's flight below, this function does
        // not play it.
        root.add_component<engine::Animation>().add_clip(
            engine::StandardClips::explosion_collider_big());
        auto& model = art::add_renderer(root, art::air_bomb_mesh(), {art::air_strike_material()});
        add_effect_source(root, sound::Effect::ExplosionLarge);
        auto& b = root.add_component<AirBomb>();
        b.power = 2;
        b.explosionPrefab = large_explosion_template();
        b.airbombmodel = &model;
        b.boxcol = &box;
    });
    return t;
}

engine::Template air_strike_template() {
    static engine::Template t("AirStrike", [](engine::GameObject& root) {
        // The root stands beside the tank and drops the bombs; the plane
        // itself flies low across the camera's view toward the player,
        // nose and spinning propeller first, during the strike's 5 s.
        auto& plane = root.world().create("Bomber", &root);
        // The propeller sits at +Z on the plane, so that end is the nose. The half turn points it
        // toward -Z, the way the flight clip travels.
        plane.transform().set_local_rotation(engine::math::euler({0.0f, 180.0f, 0.0f}));
        art::add_renderer(plane, art::bomber_mesh(), {art::air_strike_material()});
        plane.add_component<MoveSamalet>();
        // One clip is made on first use and shared by the planes. Its positions are relative to
        // the strike's root; only z changes, from 12 to -14, which is 26 units in 5 s or 5.2 a
        // second on average. Change the length and the last key's time together.
        static const engine::AnimationClipPtr flight = [] {
            auto c = std::make_shared<engine::AnimationClip>("fly", 5.0f);
            c->add_track(engine::AnimationClip::Property::Position,
                         {{0.0f, glm::vec3(-16.0f, -10.0f, 12.0f)},
                          {5.0f, glm::vec3(-16.0f, -10.0f, -14.0f)}});
            return c;
        }();
        auto& anim = plane.add_component<engine::Animation>();
        anim.add_clip(flight);
        anim.play("fly");
        auto& prop = root.world().create("Propeller", &plane);
        prop.transform().set_local_position({0.0f, 0.0f, 1.03f});
        auto& disc = art::add_renderer(prop, art::propeller_mesh(), {art::propeller_material()});
        disc.cast_shadows = false;
        prop.add_component<MoveTexture>().Obj = disc;
        root.add_component<AirStrike>().Bombs = air_bomb_template();
    });
    return t;
}

namespace {

// Runs the crate template's build on this same root, so the result is a crate with BonusBox added,
// not a parent holding a crate. Both box templates share this step.
void arm_crate(engine::GameObject& root) {
    crate_template().build(root);
    auto& box = root.add_component<BonusBox>();
    box.BonusActive = 0;
    box.explosionPrefab = small_explosion_template();
    box.PrefabBonus = crate_bonus_list();
}

}  // namespace

engine::Template bonus_box_template() {
    static engine::Template t("BonusBox", [](engine::GameObject& root) { arm_crate(root); });
    return t;
}

// Differs from bonus_box_template() by the body added here, which lets the box fall while staying
// upright. Both roots are named "BonusBox", so the name does not tell them apart.
engine::Template dropped_box_template() {
    static engine::Template t("BonusBox", [](engine::GameObject& root) {
        arm_crate(root);
        auto& rb = root.add_component<engine::RigidBody>();
        rb.set_mass(5.0f);
        rb.set_freeze_rotation(true, true, true);
    });
    return t;
}

}  // namespace treadfire::content
