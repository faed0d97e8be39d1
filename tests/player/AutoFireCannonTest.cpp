// SPDX-License-Identifier: MIT
// Auto-fire on the real player tank: what the ray sees, the option, the lock.
#include <gtest/gtest.h>

#include "../weapons/ArenaFixture.hpp"
#include "level/GameLayers.hpp"
#include "level/PrefKeys.hpp"
#include "player/AutoFireCannon.hpp"
#include "player/TankController.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "weapons/Cannon.hpp"

using namespace treadfire;

namespace {

struct AutoFireTest : arena::ArenaFixture {
    TankController* tank = nullptr;
    glm::vec3 muzzle{0.0f};

    void make_tank(int option) {
        store.set_int(keys::AutoFireGet, option);
        auto& o =
            world.spawn(content::player_tank_basic(), {0, content::player_tank_root_height, 0});
        tank = o.get_component<TankController>();
        frame(2);
        muzzle = tank->cannon->bulletStartPoints.front()->transform().position();
    }
    // Shots the gun accepted so far in this burst.
    int shots() const { return 3 - tank->cannon->shots_left(); }
};

TEST_F(AutoFireTest, FiresAtEnemiesWithinRayLengthOnly) {
    struct Case {
        float ahead;
        int option;
        bool wall;
        int shots;
    } cases[] = {
        {2.9f, 1, false, 1},  // within 3 units of the muzzle
        {3.3f, 1, false, 0},  // beyond
        {2.9f, 0, false, 0},  // option off
        {2.9f, 1, true, 0},   // a wall in between blocks the ray
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead * 100 + c.option * 10 + c.wall);
        make_tank(c.option);
        // The enemy's near face stands `ahead` units in front of the muzzle.
        auto& e = wall("EnemyHull", "Enemy", muzzle + glm::vec3(0, 0, c.ahead + 0.5f), {1, 1, 1});
        e.set_layer(GameLayers::Enemy);
        e.transform().set_position({muzzle.x, 0.4f, muzzle.z + c.ahead + 0.5f});
        engine::GameObject* block = nullptr;
        if (c.wall) block = &wall("Wall", "Bound", {muzzle.x, 0.4f, muzzle.z + 1.0f}, {2, 1, 0.2f});
        step(3);
        EXPECT_EQ(shots(), c.shots);
        EXPECT_EQ(tank->game_object().get_component<AutoFireCannon>() != nullptr, c.option == 1);
        world.destroy(&tank->game_object());
        world.destroy(&e);
        if (block) world.destroy(block);
        frame(2);
        seconds(1.0);  // reload pause over
    }
}

TEST_F(AutoFireTest, LockHoldsRequestsForATenthOfASecond) {
    make_tank(1);
    auto& e = wall("EnemyHull", "Enemy", {muzzle.x, 0.4f, muzzle.z + 1.5f}, {1, 1, 1});
    e.set_layer(GameLayers::Enemy);
    step(3);  // detected, fired in the next frame
    EXPECT_EQ(shots(), 1);
    step(3);  // 0.06 s: still locked, nothing queued
    EXPECT_EQ(shots(), 1);
    step(4);
    EXPECT_EQ(shots(), 2);
}

}  // namespace
