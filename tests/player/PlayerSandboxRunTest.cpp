// SPDX-License-Identifier: MIT
// A player's session in the scenario runner: the keyboard drives the tank
// through the movement stick, a tap aims and fires, and the runner holds
// keys down and up.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/app/ScenarioRunner.hpp"
#include "engine/core/World.hpp"
#include "player/TankController.hpp"
#include "weapons/Cannon.hpp"

using namespace treadfire;

namespace {

struct SessionRun {
    treadfire::testing::TestDir dir{"player_run"};  // outlives the app
    std::unique_ptr<engine::App> app;
    int code = -1;
    std::string error;
};

SessionRun run(const std::string& script) {
    SessionRun r;
    engine::Options o;
    o.headless = true;
    o.data_dir = r.dir.string();
    o.scene = "sandbox_player";
    engine::GameHooks hooks;  // the game's scenes and layers, none of its set-up
    hooks.register_game = treadfire::register_game;
    r.app = std::make_unique<engine::App>(o, hooks);
    if (!r.app->start(r.error)) return r;
    engine::ScenarioRunner runner;
    if (!runner.load_text(script, r.error)) {
        r.code = 3;
        return r;
    }
    r.code = runner.run(*r.app);
    r.error = runner.error();
    return r;
}

}  // namespace

TEST(PlayerSandboxRunTest, KeysDriveTheTankAndATapFires) {
    SessionRun r =
        run("seconds 1\n"  // the start screen takes its button after a moment
            "click ButtonStartGame\n"
            "frames 5\n"
            "key d down\n"
            "seconds 1\n"
            "key d up\n"
            "frames 3\n"
            "tap 0.5 0.2\n"
            "frames 2\n");
    ASSERT_EQ(r.code, 0) << r.error;
    engine::World& w = r.app->world();
    auto* tank = w.find_object_of_type<TankController>();
    ASSERT_NE(tank, nullptr);
    // About 1 s at full deflection (250 per step x 0.02 s: 5 units/s), from x = 0.
    EXPECT_GT(tank->transform().position().x, 4.0f);
    EXPECT_LT(tank->transform().position().x, 5.5f);
    EXPECT_EQ(tank->body_direction(), glm::vec3(0.0f));  // keys up: stopped
    EXPECT_EQ(tank->cannon->shots_left(), 2);
    EXPECT_NE(w.find("BounceBullet"), nullptr);
}

TEST(PlayerSandboxRunTest, HeldKeyLinesAreChecked) {
    SessionRun r = run("key w sideways\n");
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.error.find("script:1: key"), std::string::npos) << r.error;
}
