#pragma once
// A small arena for the player and weapon tests: a world with input, UI,
// physics and rendering state, a level state machine set to Playing, a
// floor, a camera looking straight down, and an in-memory preference store.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "level/GameButtonEvents.hpp"
#include "level/GameLayers.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"

namespace arena {
using treadfire::GameLayers;

struct ArenaFixture : ::testing::Test {
    engine::PrefStore store{""};
    engine::World world;
    engine::Input& input = world.add_system<engine::Input>();
    engine::PhysicsWorld& physics = world.add_system<engine::PhysicsWorld>();
    engine::UiSystem& ui = world.add_system<engine::UiSystem>(world);
    engine::RenderSystem& render = world.add_system<engine::RenderSystem>(world);
    treadfire::Gameplay* gameplay = nullptr;

    ArenaFixture() {
        GameLayers::install();
        engine::set_prefs(&store);
        treadfire::GameManager::ALL_LIFE_BAR = treadfire::kFullBar;
        treadfire::GameManager::ALL_ARMOR_BAR = 0.0f;
        treadfire::GameManager::IsArmorTank = false;
        treadfire::GameManager::SNAKE_MODE = 0;
        treadfire::GameButtonEvents::Rshowint = 0;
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
    ~ArenaFixture() override { engine::set_prefs(nullptr); }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60.0);
    }
    // Frames of exactly one physics step each.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(0.02);
    }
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
