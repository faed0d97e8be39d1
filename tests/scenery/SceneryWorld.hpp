#pragma once
// A world for the scenery tests: input, physics and render state, and a
// frame stepper.
#include <cstdint>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"
#include "level/GameLayers.hpp"

namespace treadfire::testing {

struct SceneryWorld {
    engine::World world{5};
    engine::Input& input = world.add_system<engine::Input>();
    engine::PhysicsWorld& physics = world.add_system<engine::PhysicsWorld>();
    engine::RenderSystem& render = world.add_system<engine::RenderSystem>(world);

    SceneryWorld() { GameLayers::install(); }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

}  // namespace treadfire::testing
