// SPDX-License-Identifier: MIT
// The level camera's smoothed follow and the chase camera's heading.
#include <gtest/gtest.h>

#include "GameWorld.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "player/CameraFollow.hpp"
#include "player/LooK_AT_PLAYER.hpp"

using namespace treadfire;

namespace {

struct CameraTest : ::testing::Test, treadfire::testing::GameWorld {
    engine::GameObject& tank = world.create("Tank");
    engine::GameObject& cam = world.create("Cameramy");
};

}  // namespace

TEST_F(CameraTest, LevelCameraSettlesBehindTheTankWithoutOvershoot) {
    cam.transform().set_position({0.0f, 12.0f, -8.5f});
    auto& look = cam.add_component<LooK_AT_PLAYER>();
    look.Player = &tank;
    frame();  // start: PosCam 0 + 8.5
    EXPECT_FLOAT_EQ(look.PosCam, 8.5f);

    tank.transform().set_position({10.0f, 0.0f, 0.0f});
    struct Mark {
        int frames;
        float x;
    };
    // 0.1 s, 0.25 s and 0.5 s at 60 frames per second.
    int done = 0;
    for (Mark m : {Mark{6, 3.8f}, Mark{15, 8.4f}, Mark{30, 9.9f}}) {
        frame(m.frames - done);
        done = m.frames;
        EXPECT_NEAR(cam.transform().position().x, m.x, 0.06f) << "after " << m.frames << " frames";
        EXPECT_LE(cam.transform().position().x, 10.0f);
    }
    EXPECT_FLOAT_EQ(cam.transform().position().y, 12.0f);  // height is never touched
    EXPECT_NEAR(cam.transform().position().z, -8.5f, 1e-4f);

    // Paused: the camera stands still.
    tank.transform().set_position({-10.0f, 0.0f, 0.0f});
    world.time().time_scale = 0.0f;
    float x = cam.transform().position().x;
    frame(20);
    EXPECT_FLOAT_EQ(cam.transform().position().x, x);
}

TEST_F(CameraTest, LevelCameraStopsWhenTheTankIsGone) {
    auto& look = cam.add_component<LooK_AT_PLAYER>();
    look.Player = &tank;
    frame();
    world.destroy(&tank);
    frame();
    glm::vec3 p = cam.transform().position();
    frame(10);
    EXPECT_EQ(cam.transform().position(), p);
}

TEST_F(CameraTest, ChaseCameraTurnsTheShortWayRound) {
    tank.transform().set_euler_angles({0.0f, 10.0f, 0.0f});
    cam.transform().set_euler_angles({0.0f, 350.0f, 0.0f});
    auto& follow = cam.add_component<CameraFollow>();
    follow.target = &tank;
    frame();
    // 3 per second over one 1/60 s frame: 5 % of the 20 degree arc.
    float yaw = cam.transform().euler_angles().y;
    EXPECT_NEAR(engine::math::delta_angle(350.0f, yaw), 1.0f, 0.05f);
    frame(240);
    EXPECT_NEAR(engine::math::delta_angle(cam.transform().euler_angles().y, 10.0f), 0.0f, 0.1f);
    // Behind the target along its heading, at its height above it.
    glm::vec3 back = engine::math::euler({0, 10, 0}) * glm::vec3(0, 0, -10);
    EXPECT_NEAR(glm::distance(cam.transform().position(), back + glm::vec3(0, 5, 0)), 0.0f, 0.05f);
}
