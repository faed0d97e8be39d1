// SPDX-License-Identifier: MIT
#include "templates/EnemyTankTemplates.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "art/Art.hpp"
#include "art/LifeBarArt.hpp"
#include "art/MakeAll.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/EnemyHitFlash.hpp"
#include "enemies/EnemyLifeBar.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "menus/GameSettings.hpp"
#include "sound/SoundClips.hpp"
#include "templates/EffectTemplates.hpp"
#include "templates/WeaponTemplates.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire::content {

namespace {
constexpr BulletType kShell = BulletType::BounceBullet;
constexpr BulletType kMortar = BulletType::MortarBomb;
constexpr BulletType kMissile = BulletType::HomingMissile;
constexpr BulletType kMine = BulletType::Mine;
}  // namespace

// Type 1 is light and quick, 2 the gunner, 3 heavy and slow. Each step up in
// difficulty gives more life, more speed, faster and longer bursts and a
// nastier gun; from difficulty 3 the light tanks chase a player they see.
const std::array<EnemyTankStats, 15>& enemy_tank_table() {
    // clang-format off
    static const std::array<EnemyTankStats, 15> table{{
        // D  T  gun      pow life speed body cannon minFire maxFire burst reload chase
        {1, 1, kShell,   1, 1,  100, 8.0f,  10.0f, 2.5f, 4.0f, 1, 1.2f, false},
        {1, 2, kShell,   1, 2,   90, 7.0f,  12.0f, 2.2f, 3.6f, 2, 1.2f, false},
        {1, 3, kMortar,  1, 3,   70, 5.0f,   8.0f, 3.0f, 4.5f, 1, 1.5f, false},
        {2, 1, kShell,   1, 2,  110, 8.5f,  11.0f, 2.2f, 3.5f, 2, 1.1f, false},
        {2, 2, kMine,    1, 3,  100, 7.5f,  12.0f, 2.0f, 3.2f, 2, 1.0f, false},
        {2, 3, kMortar,  1, 4,   75, 5.5f,   9.0f, 2.6f, 4.0f, 2, 1.4f, false},
        {3, 1, kShell,   1, 3,  120, 9.0f,  12.0f, 1.8f, 3.0f, 2, 1.0f, true},
        {3, 2, kMissile, 1, 4,  105, 8.0f,  13.0f, 2.0f, 3.2f, 2, 1.0f, false},
        {3, 3, kMortar,  2, 5,   80, 6.0f,  10.0f, 2.4f, 3.6f, 2, 1.2f, false},
        {4, 1, kMine,    2, 4,  130, 9.5f,  13.0f, 1.5f, 2.6f, 3, 0.9f, true},
        {4, 2, kMissile, 2, 5,  110, 8.5f,  14.0f, 1.6f, 2.8f, 3, 0.9f, false},
        {4, 3, kShell,   2, 6,   85, 6.5f,  11.0f, 1.3f, 2.4f, 3, 0.8f, false},
        {5, 1, kMissile, 2, 5,  140, 10.0f, 15.0f, 1.2f, 2.2f, 3, 0.8f, true},
        {5, 2, kShell,   2, 6,  120, 9.0f,  16.0f, 1.0f, 2.0f, 3, 0.7f, true},
        {5, 3, kMortar,  3, 8,   90, 7.0f,  12.0f, 1.4f, 2.4f, 3, 0.7f, false},
    }};
    // clang-format on
    return table;
}

namespace {

// Hull with tracks, and turret with barrel, each as one renderer: the wreck
// material then covers the whole hull, and hiding Cannon_A hides the whole
// gun. The hull mesh is lowered so the "body" object sits at the hull's
// middle, where the sight and way-point rays start.
struct EnemyMeshes {
    engine::MeshPtr hull, turret;
    std::vector<engine::MaterialPtr> hull_materials, turret_materials;
};

EnemyMeshes make_enemy_meshes(int index, bool safe) {
    const auto& stats = enemy_tank_table()[static_cast<std::size_t>(index)];
    const art::TankArt& a = art::enemy_tank(stats.difficulty, stats.type, safe);
    glm::mat4 lower = glm::translate(glm::mat4(1.0f), -a.body_center);
    EnemyMeshes m;
    m.hull = engine::Mesh::combine({{a.hull, lower}, {a.tracks, lower}}, false);
    m.hull_materials = {a.paint, a.trim, a.track};
    m.turret =
        engine::Mesh::combine({{a.turret, glm::mat4(1.0f)},
                               {a.barrel, glm::translate(glm::mat4(1.0f), a.barrel_position)}},
                              false);
    m.turret_materials = {a.paint, a.trim, a.metal};
    return m;
}

// Every tank in both palettes, made together on first use: the art behind
// them is made that way too.
const EnemyMeshes& enemy_meshes(int index, bool safe) {
    static const auto all = art::make_all<30>(
        [](std::size_t i) { return make_enemy_meshes(static_cast<int>(i % 15), i >= 15); });
    return all[static_cast<std::size_t>(index + (safe ? 15 : 0))];
}

void build_enemy(engine::GameObject& root, int index) {
    const EnemyTankStats& stats = enemy_tank_table()[static_cast<std::size_t>(index)];
    // The look follows the palette in force when the tank comes.
    const bool safe = game_settings().safe_colours;
    const art::TankArt& a = art::enemy_tank(stats.difficulty, stats.type, safe);
    const EnemyMeshes& meshes = enemy_meshes(index, safe);
    auto& w = root.world();

    root.set_tag("Enemy");
    root.set_layer(GameLayers::Enemy);
    auto& rb = root.add_component<engine::RigidBody>();
    rb.set_mass(20.0f);
    rb.set_freeze_rotation(true, true, true);
    add_effect_source(root, sound::Effect::ExplosionLarge);

    auto& body = w.create("body", &root);
    body.set_tag("Enemy");
    body.set_layer(GameLayers::Enemy);
    // The root's origin is the hull's middle (the hull mesh is lowered to
    // match), so way points, the arrival test and the rays share one height.
    auto& box = body.add_component<engine::BoxCollider>();
    box.set_size(a.body_size);
    // No grip: the brain sets the velocity only every tenth frame, and the
    // tank must glide on between.
    box.set_physics_material(
        {0.0f, 0.0f, engine::MaterialCombine::Average, engine::MaterialCombine::Minimum});
    auto& hull = body.add_component<engine::MeshRenderer>(meshes.hull, meshes.hull_materials);

    auto& turret = w.create("Turret", &root);
    turret.transform().set_local_position(a.turret_position - a.body_center);
    auto& gun_look =
        turret.add_component<engine::MeshRenderer>(meshes.turret, meshes.turret_materials);
    CannonSetup gun;
    gun.type = stats.gun;
    gun.target = Target::Player;
    gun.power = stats.power;
    gun.maxShootsInRow = stats.maxShootsInRow;
    gun.reloadTime = stats.reloadTime;
    gun.muzzles = {a.muzzle_position + glm::vec3(0.0f, 0.0f, 0.05f)};
    Cannon& cannon = add_cannon(turret, gun);

    auto& ai = root.add_component<EnemyAI>();
    ai.DecalsPrefab = scorch_mark_template();
    ai.Body_A = hull;
    ai.Cannon_A = gun_look;
    ai.TankDistrucT = art::wreck_material();
    ai.body = body;
    ai.cannon = cannon;
    ai.explosionPrefab = kill_explosion_template();
    ai.lifes = stats.lifes;
    ai.minMoveDistance = 1.0f;
    ai.maxMoveDistance = 15.0f;
    ai.enemyMoveSpeed = stats.enemyMoveSpeed;
    ai.bodyRotationSpeed = stats.bodyRotationSpeed;
    ai.cannonRotationSpeed = stats.cannonRotationSpeed;
    ai.minFireRate = stats.minFireRate;
    ai.maxFireRate = stats.maxFireRate;
    ai.chasePlayer = stats.chasePlayer;
    root.add_component<EnemyHitFlash>();
    auto& bar = root.add_component<EnemyLifeBar>();
    bar.quad = art::life_bar_quad();
    bar.back = art::life_bar_back_material();
    bar.high = art::life_bar_fill_material(2, safe);
    bar.mid = art::life_bar_fill_material(1, safe);
    bar.low = art::life_bar_fill_material(0, safe);
}

}  // namespace

engine::Template enemy_tank_template(int index) {
    static const std::array<engine::Template, 15> templates = [] {
        std::array<engine::Template, 15> out;
        for (int i = 0; i < 15; ++i) {
            const auto& s = enemy_tank_table()[static_cast<std::size_t>(i)];
            out[static_cast<std::size_t>(i)] = engine::Template(
                "EnemyTank" + std::to_string(s.difficulty) + "_" + std::to_string(s.type),
                [i](engine::GameObject& root) { build_enemy(root, i); });
        }
        return out;
    }();
    return templates[static_cast<std::size_t>(std::clamp(index, 0, 14))];
}

std::vector<engine::Template> enemy_tank_templates() {
    std::vector<engine::Template> out;
    for (int i = 0; i < 15; ++i) out.push_back(enemy_tank_template(i));
    return out;
}

SpawnEnemy& add_enemy_spawner(engine::GameObject& spawner, int TYPE_TANKS, int ALLLEVEL,
                              int ENEMY_ALL_TANKS,
                              const std::vector<engine::GameObject*>& spawn_points) {
    auto& s = spawner.add_component<SpawnEnemy>();
    s.TYPE_TANKS = TYPE_TANKS;
    s.ALLLEVEL = ALLLEVEL;
    s.ENEMY_ALL_TANKS = ENEMY_ALL_TANKS;
    for (auto* p : spawn_points) s.SPAWN_POS.emplace_back(p);
    s.PrefabTank = enemy_tank_templates();
    s.PrefabEffect = spawn_effect_template();
    return s;
}

}  // namespace treadfire::content
