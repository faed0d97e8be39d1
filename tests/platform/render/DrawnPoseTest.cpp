// SPDX-License-Identifier: MIT
// Where the renderer draws a moving body between physics steps: evenly
// spaced along its path at any frame rate, its children with it, while game
// code still reads the pose of the last step; a pose set by game code is
// drawn at once and never smeared along the jump.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/RenderSystem.hpp"

using namespace engine;

namespace {

constexpr float kSpeed = 5.0f;                                  // units/s along +X
constexpr float kStepLength = kSpeed * Time::fixed_delta_time;  // 0.1 units

// A tank-like body gliding at constant speed (no gravity, nothing to touch)
// with a turret one unit above it.
struct Glide {
    World world;
    PhysicsWorld& physics = world.add_system<PhysicsWorld>();
    RenderSystem& rs = world.add_system<RenderSystem>(world);
    GameObject& tank = world.create("Tank");
    GameObject& turret = world.create("Turret", &tank);

    Glide() {
        tank.add_component<SphereCollider>().set_radius(0.5f);
        auto& rb = tank.add_component<RigidBody>();
        rb.set_use_gravity(false);
        rb.set_velocity({kSpeed, 0, 0});
        turret.transform().set_local_position({0, 1, 0});
    }
    // Runs a frame and takes the drawn poses as the renderer does before it
    // draws; returns the tank's drawn position.
    glm::vec3 frame(double dt) {
        world.frame(dt);
        rs.update_drawn_poses();
        return rs.drawn_position(tank.transform());
    }
};

}  // namespace

TEST(DrawnPose, ConstantSpeedDrawsEvenlySpacedAtAnyFrameRate) {
    for (double hz : {60.0, 144.0}) {
        SCOPED_TRACE(hz);
        Glide g;
        const double dt = 1.0 / hz;
        for (int i = 0; i < 10; ++i) g.frame(dt);  // past the step that starts the motion
        glm::vec3 drawn = g.frame(dt);
        float read = g.tank.transform().position().x;
        for (int i = 0; i < static_cast<int>(hz); ++i) {
            glm::vec3 next = g.frame(dt);
            EXPECT_NEAR(next.x - drawn.x, kSpeed * dt, 1e-4) << "frame " << i;
            drawn = next;
            // The turret is drawn on the drawn tank.
            glm::vec3 turret = g.rs.drawn_position(g.turret.transform());
            EXPECT_NEAR(glm::distance(turret, drawn + glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
            // Game code reads the pose of the last step: it moves by whole
            // steps, and the drawn tank trails it by less than one.
            const float now = g.tank.transform().position().x;
            const float steps = (now - read) / kStepLength;
            EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "frame " << i;
            EXPECT_GE(now - drawn.x, -1e-4f);
            EXPECT_LT(now - drawn.x, kStepLength + 1e-4f);
            read = now;
        }
    }
}

TEST(DrawnPose, TeleportIsDrawnWhereItWasPutNotSmeared) {
    Glide g;
    const double dt = 1.0 / 144.0;
    for (int i = 0; i < 20; ++i) g.frame(dt);
    // Game code puts the tank far ahead between two steps.
    g.tank.transform().set_position({100, 0, 0});
    g.rs.update_drawn_poses();
    EXPECT_FLOAT_EQ(g.rs.drawn_position(g.tank.transform()).x, 100.0f);
    EXPECT_FLOAT_EQ(g.rs.drawn_position(g.turret.transform()).y, 1.0f);
    // From there it glides on at its speed; no frame shows it anywhere
    // between the old place and the new one.
    std::vector<float> xs;
    for (int i = 0; i < 72; ++i) {
        float x = g.frame(dt).x;
        EXPECT_GE(x, 100.0f - 1e-4f) << "frame " << i;
        EXPECT_LE(x, 100.0f + kSpeed * dt * (i + 1) + 1e-4f) << "frame " << i;
        xs.push_back(x);
    }
    for (std::size_t i = 10; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], kSpeed * dt, 1e-4) << "frame " << i;

    // The same when game code brings the jump into the physics world at
    // once, so that its queries see it.
    g.tank.transform().set_position({-50, 0, 0});
    g.physics.sync_transforms();
    g.rs.update_drawn_poses();
    EXPECT_FLOAT_EQ(g.rs.drawn_position(g.tank.transform()).x, -50.0f);
}

TEST(DrawnPose, TurnInPlaceShowsAtOnceAndKeepsGliding) {
    Glide g;
    const double dt = 1.0 / 144.0;
    for (int i = 0; i < 20; ++i) g.frame(dt);
    const float before = g.frame(dt).x;
    // Game code turns the tank to face +Z, as a shell faces its rebound.
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    g.tank.transform().set_rotation(facing);
    g.rs.update_drawn_poses();
    EXPECT_NEAR(g.rs.drawn_position(g.tank.transform()).x, before, 1e-5f) << "no hop forward";
    // The drawn tank faces the new way.
    const glm::mat4 drawn = g.rs.drawn_matrix(g.tank.transform());
    EXPECT_NEAR(glm::length(glm::vec3(drawn[2]) - facing * glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    for (int i = 0; i < 10; ++i) {
        const float x = g.frame(dt).x;
        EXPECT_GT(x, before);
    }
}
