// SPDX-License-Identifier: MIT
#pragma once
// The game's headless world for the scenery tests, with its input, physics
// and render state at hand.
#include "GameWorld.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"

namespace treadfire::testing {

struct SceneryWorld : GameWorld {
    engine::Input& input = *world.system<engine::Input>();
    engine::PhysicsWorld& physics = *world.system<engine::PhysicsWorld>();
    engine::RenderSystem& render = *world.system<engine::RenderSystem>();

    SceneryWorld() : GameWorld(5) {}
};

}  // namespace treadfire::testing
