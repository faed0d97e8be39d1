// SPDX-License-Identifier: MIT
#pragma once
// A small physics arena for the enemy and destruction tests, on the game's
// headless world: a Gameplay set to Playing, and builders for walls, a
// stand-in player tank and plain enemy tanks.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "GameWorld.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/GameLayers.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire::testing {

struct EnemyArena : GameWorld {
    engine::PhysicsWorld& physics = *world.system<engine::PhysicsWorld>();
    engine::AnimationSystem& animation = *world.system<engine::AnimationSystem>();
    Gameplay* gameplay = nullptr;

    explicit EnemyArena(bool with_gameplay = true) : GameWorld(7) {
        level_state().ENEMY_ALL = 0;
        level_state().ALLLEVEL_STATIC = 0;
        level_state().FinishLevel = 0;
        if (with_gameplay) {
            gameplay = &world.create("Manager").add_component<Gameplay>();
            play();
        }
    }
    // Playing at time scale 1 (Gameplay starts the level frozen at None).
    void play() {
        world.time().time_scale = 1.0f;
        gameplay->SetGameState(GameState::Playing);
    }

    // Runs frames until the frame counter is a multiple of `m`.
    void until_multiple(std::uint64_t m) {
        do frames(1);
        while (world.time().frame_count % m != 0);
    }

    engine::GameObject& box(std::string name, glm::vec3 pos, glm::vec3 size,
                            std::string tag = "Untagged", int layer = engine::Layers::Default) {
        auto& o = world.create(std::move(name));
        o.transform().set_position(pos);
        o.set_tag(std::move(tag));
        o.set_layer(layer);
        o.add_component<engine::BoxCollider>().set_size(size);
        return o;
    }
    engine::GameObject& wall(glm::vec3 pos, glm::vec3 size = {1, 2, 1}) {
        return box("Wall", pos, size, "Bound");
    }
    // Root "Player" and its hull collider, both tagged "Player", as the real tank.
    engine::GameObject& player(glm::vec3 pos) {
        auto& root = world.create("PlayerTank");
        root.set_tag("Player");
        root.set_layer(GameLayers::Player);
        root.transform().set_position(pos);
        auto& hull = world.create("body", &root);
        hull.set_tag("Player");
        hull.set_layer(GameLayers::Player);
        hull.add_component<engine::BoxCollider>().set_size({1, 0.5f, 1});
        return root;
    }

    // A plain enemy: root with a gravity-free body and the brain, hull
    // "body" (box of hull_size, tag "Enemy"), a turret with a Cannon.
    EnemyAI& enemy(glm::vec3 pos, const std::function<void(EnemyAI&)>& configure = {},
                   glm::vec3 hull_size = {1, 0.5f, 1}) {
        auto& root = world.create("Enemy");
        root.set_tag("Enemy");
        root.set_layer(GameLayers::Enemy);
        root.transform().set_position(pos);
        auto& rb = root.add_component<engine::RigidBody>();
        rb.set_use_gravity(false);
        rb.set_freeze_rotation(true, true, true);
        auto& body = world.create("body", &root);
        body.set_tag("Enemy");
        body.set_layer(GameLayers::Enemy);
        body.add_component<engine::BoxCollider>().set_size(hull_size);
        auto& turret = world.create("Turret", &root);
        auto& cannon = turret.add_component<Cannon>();
        auto& ai = root.add_component<EnemyAI>();
        ai.body = body;
        ai.cannon = cannon;
        if (configure) configure(ai);
        return ai;
    }
};

}  // namespace treadfire::testing
