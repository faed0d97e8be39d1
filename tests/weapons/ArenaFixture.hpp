// SPDX-License-Identifier: MIT
#pragma once
// A small arena for the player and weapon tests, on the game's headless
// world: a level state machine set to Playing, a floor, and a camera looking
// straight down.
#include <string>

#include <gtest/gtest.h>

#include "GameWorld.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "level/GameButtonEvents.hpp"
#include "level/GameLayers.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"

namespace arena {
using treadfire::GameLayers;

struct ArenaFixture : ::testing::Test, treadfire::testing::GameWorld {
    // The world's in-memory store, by reference: the arena tests read and write it directly.
    engine::PrefStore& store = *GameWorld::store;
    engine::Input& input = *world.system<engine::Input>();
    engine::PhysicsWorld& physics = *world.system<engine::PhysicsWorld>();
    engine::UiSystem& ui = *world.system<engine::UiSystem>();
    engine::RenderSystem& render = *world.system<engine::RenderSystem>();
    treadfire::Gameplay* gameplay = nullptr;

    ArenaFixture() {
        player_state().ALL_LIFE_BAR = treadfire::kFullBar;
        player_state().ALL_ARMOR_BAR = 0.0f;
        player_state().IsArmorTank = false;
        level_state().SNAKE_MODE = 0;
        level_state().Rshowint = 0;
        treadfire::game_settings().PEREVOD = 0;  // English, whatever the last test chose
        gameplay = &world.create("Manager").add_component<treadfire::Gameplay>();
        world.time().time_scale = 1.0f;  // the level holds time at its start screen
        gameplay->SetGameState(treadfire::GameState::Playing);

        auto& floor = world.create("Floor");
        floor.set_layer(GameLayers::Ground);
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::BoxCollider>().set_size({60, 1, 60});

        // Straight down from 20 units: the screen centre is the world origin.
        auto& cam = world.create("Cameramy");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 20, 0});
        cam.transform().set_rotation(engine::math::euler({90, 0, 0}));
        cam.add_component<engine::Camera>();
    }
    // Frames of exactly one physics step each.
    void step(int n = 1) { frames(n, 0.02); }
    void seconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.02) world.frame(0.02);
    }
    int count_named(const std::string& name) const {
        int n = 0;
        for (auto* o : world.all_objects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }
    engine::GameObject& wall(std::string name, std::string tag, glm::vec3 pos, glm::vec3 size) {
        auto& o = world.create(std::move(name));
        o.set_tag(std::move(tag));
        o.set_layer(GameLayers::Scenery);
        o.transform().set_position(pos);
        o.add_component<engine::BoxCollider>().set_size(size);
        return o;
    }
};

}  // namespace arena
