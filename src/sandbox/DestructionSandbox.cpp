// SPDX-License-Identifier: MIT
// "sandbox_destruction": a brick wall taking a hit every 0.7 s until it has
// crumbled, a barrel that blows up at 2 s beside a crate, a breakable and an
// enemy tank, and the spawner sending tanks with its spawn effect, under
// the game camera. For looking at walls, blasts and spawns.
#include <cmath>

#include "art/Art.hpp"
#include "destruction/Brick.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "level/LevelState.hpp"
#include "sandbox/SandboxScenes.hpp"
#include "templates/DestructibleTemplates.hpp"
#include "templates/EnemyTankTemplates.hpp"
#include "templates/SceneryTemplates.hpp"

namespace treadfire::sandbox {

namespace {

using namespace engine;

// Hits every brick once per period and sets the barrel off at its time.
struct Demolisher : Behaviour {
    float period = 0.7f;
    float barrel_at = 2.0f;
    Ref<ExplosiveBarrel> barrel;
    Sequence run() {
        co_await wait_seconds(0.5);
        bool barrel_done = false;
        double start = world().time().time;
        for (int round = 0; round < 8; ++round) {
            for (Brick* b : world().find_objects_of_type<Brick>()) b->Add_Damage_Brick(1);
            co_await wait_seconds(period);
            if (!barrel_done && world().time().time - start + 0.5 >= barrel_at) {
                if (auto* x = barrel.get()) x->Explode();
                barrel_done = true;
            }
        }
    }
    void on_start() override { start_sequence("run", run()); }
};

void build(World& w, bool close) {
    level_state(w).ENEMY_ALL = 0;
    w.spawn(content::ground_template(Location::Forest, 40.0f));
    for (int x = -9; x <= 9; ++x)
        for (int z : {-6, 7}) w.spawn(content::border_template(Location::Forest), {x, 0, z});

    // A wall with 5 down to 1 hit points, so every stage shows at once.
    for (int i = 0; i < 10; ++i)
        w.spawn(content::brick_wall_template(5 - i % 5), {-6.0f + static_cast<float>(i), 0, 2});

    // The barrel with a neighbour barrel, a breakable and a tank in reach.
    GameObject& barrel = w.spawn(content::explosive_barrel_template(), {0, 0, -2});
    w.spawn(content::explosive_barrel_template(), {-1.3f, 0, -2.4f});
    w.spawn(content::breakable_template(), {1.3f, 0, -2});
    w.spawn(content::crate_template(), {-2.5f, 0, -1.5f});
    GameObject& tank =
        w.spawn(content::enemy_tank_template(7), {0.5f, 0.3f, -3.6f}, math::euler({0, 200, 0}));
    tank.get_component<EnemyAI>()->lifes = 2;

    // The spawner hopping between three points on the right.
    GameObject& spawner = w.create("SpawnEnemy");
    spawner.transform().set_position({6, 0, -2});
    spawner.transform().set_rotation(math::euler({0, 200, 0}));
    std::vector<GameObject*> points;
    for (int i = 0; i < 3; ++i) {
        GameObject& p = w.create("SpawnPoint" + std::to_string(i));
        p.transform().set_position(
            {5.5f + 1.8f * static_cast<float>(i % 2), 0, -3.0f + 2.2f * static_cast<float>(i)});
        points.push_back(&p);
    }
    content::add_enemy_spawner(spawner, 14, 6, 2, points);

    w.create("Demolisher").add_component<Demolisher>().barrel =
        barrel.get_component<ExplosiveBarrel>();

    GameObject& cam = w.create("Cameramy");
    cam.set_tag("MainCamera");
    const float pitch = 55.0f;
    const float height = close ? 5.5f : 10.0f;
    cam.transform().set_position(
        {close ? -1.0f : 0.0f, height,
         -height / std::tan(glm::radians(pitch)) + (close ? 0.0f : -0.5f)});
    cam.transform().set_rotation(math::euler({pitch, 0, 0}));
    cam.add_component<Camera>();
    GameObject& sun = w.create("Directional light");
    sun.transform().set_rotation(math::euler({50, 35, 0}));
    sun.add_component<Light>();
    art::apply_location_look(w, Location::Forest);
}

}  // namespace

void register_destruction_sandbox() {
    using engine::SceneTable;
    using engine::World;
    SceneTable::register_global("sandbox_destruction", [](World& w) { build(w, false); });
    SceneTable::register_global("sandbox_destruction_close", [](World& w) { build(w, true); });
}

}  // namespace treadfire::sandbox
