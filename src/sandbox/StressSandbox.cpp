// SPDX-License-Identifier: MIT
#include "sandbox/StressSandbox.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "enemies/EnemyAI.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "level/GameBehaviour.hpp"
#include "level/GameLayers.hpp"
#include "level/GameManager.hpp"
#include "level/LevelState.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "templates/EffectTemplates.hpp"
#include "templates/EnemyTankTemplates.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"
#include "templates/WeaponTemplates.hpp"
#include "weapons/BaseBullet.hpp"

namespace treadfire::sandbox {

namespace {

constexpr float kKeepClear = 3.0f;       // nothing appears this close to the player's tank
constexpr float kTankSpacing = 1.8f;     // a new enemy keeps this far from every other tank
constexpr float kDebrisSeconds = 10.0f;  // as the game removes brick chunks

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Rigid bodies on the Debris layer, oldest first.
std::vector<engine::GameObject*> debris_list(engine::World& world) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : world.objects_on_layer(GameLayers::Debris))
        if (o->get_component<engine::RigidBody>()) out.push_back(o);
    return out;
}

bool live_shell(BaseBullet& b) {
    // An exploded shell has switched its collider off and waits for removal.
    auto* c = b.game_object().get_component<engine::Collider>();
    return c && c->enabled();
}

class StressLoad : public GameBehaviour {
public:
    StressCounts counts;
    std::vector<glm::vec3> cells;  // open cells of the map, on the ground

    void on_start() override {
        // No quota to use up: the level never ends as a win.
        level_state().ALLLEVEL_STATIC = 1 << 30;
        for (int side = 0; side < 2; ++side)
            for (int kind = 0; kind < 4; ++kind)
                shells_[static_cast<std::size_t>(side * 4 + kind)] = content::projectile_template(
                    static_cast<BulletType>(kind), 1, static_cast<Target>(side));
        enemies_ = content::enemy_tank_templates();
        debris_ = content::brick_debris_template();
        top_up();
    }
    // The player's life is refilled before every step's hits, so no volley
    // can end the level.
    void on_physics_step() override { player_state().ALL_LIFE_BAR = kFullBar; }
    void on_late_frame() override { top_up(); }

private:
    void top_up() {
        player_state().ALL_LIFE_BAR = kFullBar;
        if (cells.empty()) return;
        player_ = player_position();
        top_up_enemies();
        top_up_shells();
        top_up_debris();
    }

    glm::vec3 player_position() {
        if (!player_tank_.get()) player_tank_ = world().find_object_of_type<TankController>();
        if (auto* tank = player_tank_.get()) return tank->transform().position();
        if (auto* marker = world().find("StartPlayerPosition"))
            return marker->transform().position();
        return glm::vec3(0.0f);
    }

    // A random open cell clear of the player; `ok` may ask more of it.
    template <class Ok>
    const glm::vec3* pick_cell(Ok ok) {
        for (int tries = 0; tries < 24; ++tries) {
            const glm::vec3& c =
                cells[static_cast<std::size_t>(random_.range(0, static_cast<int>(cells.size())))];
            if (glm::length(flat(c - player_)) >= kKeepClear && ok(c)) return &c;
        }
        return nullptr;
    }

    float random_yaw() { return random_.range(0.0f, 360.0f); }

    void top_up_enemies() {
        auto& w = world();
        std::erase_if(tanks_,
                      [](const engine::Ref<EnemyAI>& e) { return !e.get() || !e->isEnemyAlive(); });
        std::vector<glm::vec3> taken{player_};
        for (const auto& e : tanks_) taken.push_back(e->transform().position());
        while (static_cast<int>(tanks_.size()) < counts.enemies) {
            const glm::vec3* cell = pick_cell([&](glm::vec3 c) {
                return std::all_of(taken.begin(), taken.end(), [&](glm::vec3 t) {
                    return glm::length(flat(c - t)) >= kTankSpacing;
                });
            });
            if (!cell) return;  // crowded: try again next frame
            const auto& t = enemies_[static_cast<std::size_t>(next_enemy_++) % enemies_.size()];
            engine::GameObject& tank =
                w.spawn(t, *cell, engine::math::euler({0.0f, random_yaw(), 0.0f}));
            tanks_.emplace_back(tank.get_component<EnemyAI>());
            taken.push_back(*cell);
        }
    }

    void top_up_shells() {
        auto& w = world();
        // Only its own shells: what the tanks fire comes on top.
        std::erase_if(shots_, [](const engine::Ref<engine::Collider>& c) {
            return !c.get() || !c->enabled();
        });
        while (static_cast<int>(shots_.size()) < counts.shells) {
            const int n = next_shell_++;
            const auto kind = static_cast<BulletType>(n % 4);
            const auto side = static_cast<Target>((n / 4) % 2);
            const glm::vec3* cell = pick_cell([](glm::vec3) { return true; });
            if (!cell) return;
            const float height = kind == BulletType::Mine ? 0.3f : 0.6f;
            engine::GameObject& shot =
                w.spawn(shells_[static_cast<std::size_t>(n % 8)], *cell + glm::vec3(0, height, 0),
                        engine::math::euler({0.0f, random_yaw(), 0.0f}));
            if (kind != BulletType::Mine)
                if (auto* trail = shot.get_component_in_children<engine::TrailRenderer>(true))
                    trail->material = content::bullet_trail_material(side);
            auto* bullet = shot.get_component<BaseBullet>();
            auto* collider = shot.get_component<engine::Collider>();
            if (!bullet || !collider) return;  // not a shell: never loop on it
            shots_.emplace_back(collider);
            if (kind == BulletType::MortarBomb) {
                const glm::vec3* aim = pick_cell([](glm::vec3) { return true; });
                bullet->StartMove(side, aim ? *aim : *cell);
            } else
                bullet->StartMove(side);
        }
    }

    // Shells break the arena's own bricks, whose chunks count too: the
    // oldest beyond the count go, so the arena holds its count of debris
    // bodies whatever is hit.
    void top_up_debris() {
        auto& w = world();
        const std::vector<engine::GameObject*> chunks = debris_list(w);
        const auto want = static_cast<std::size_t>(std::max(counts.debris, 0));
        for (std::size_t i = 0; i + want < chunks.size(); ++i) w.destroy(chunks[i]);
        std::size_t have = std::min(chunks.size(), want);
        while (have < want) {
            const glm::vec3* cell = pick_cell([](glm::vec3) { return true; });
            if (!cell) return;
            // A brick's chunks stay together; the next look trims the oldest.
            engine::GameObject& copy = w.spawn(debris_, *cell);
            w.destroy(&copy, kDebrisSeconds);
            for (engine::Transform* chunk : copy.transform().children())
                if (chunk->game_object().get_component<engine::RigidBody>()) ++have;
        }
    }

    engine::Random random_{20260};
    glm::vec3 player_{0.0f};
    std::array<engine::Template, 8> shells_;
    std::vector<engine::Template> enemies_;
    engine::Template debris_;
    engine::Ref<TankController> player_tank_;
    std::vector<engine::Ref<EnemyAI>> tanks_;
    std::vector<engine::Ref<engine::Collider>> shots_;
    int next_enemy_ = 0;
    int next_shell_ = 0;
};

}  // namespace

StressCounts StressCounts::scaled(double factor) const {
    auto times = [factor](int n) { return static_cast<int>(std::lround(n * factor)); };
    return {times(enemies), times(shells), times(debris)};
}

void build_stress_sandbox(engine::World& world, const StressCounts& counts) {
    std::string error;
    auto map = LevelMap::load(LevelMap::path_for(kStressMap), error);
    if (!map) {
        engine::log_error(std::string(kStressScene) + ": " + error);
        return;
    }
    // The load brings its own enemies: no spawner and no spawn points.
    for (auto& row : map->rows)
        for (char& c : row)
            if (c == 'S' || c == 'a' || c == 'b' || c == 'c') c = '.';
    content::build_level_scene(world, *map);

    auto& load = world.create("StressLoad").add_component<StressLoad>();
    load.counts = counts;
    for (const glm::ivec2 cell : map->find_all('.'))
        load.cells.push_back(map->cell_position(cell.x, cell.y));
}

void register_stress_sandbox() {
    engine::SceneTable::register_global(kStressScene, [](engine::World& w) {
        build_stress_sandbox(w, w.state<StressSettings>().counts);
    });
}

bool plays_itself(const std::string& scene) {
    return scene == kStressScene;
}

int living_enemies(engine::World& world) {
    int n = 0;
    for (auto* e : world.find_objects_of_type<EnemyAI>()) n += e->isEnemyAlive() ? 1 : 0;
    return n;
}

int live_shells(engine::World& world) {
    int n = 0;
    for (auto* b : world.find_objects_of_type<BaseBullet>()) n += live_shell(*b) ? 1 : 0;
    return n;
}

int debris_bodies(engine::World& world) {
    return static_cast<int>(debris_list(world).size());
}

}  // namespace treadfire::sandbox
