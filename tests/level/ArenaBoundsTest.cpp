// SPDX-License-Identifier: MIT
// A tank found outside the level's bounds (over the border, through the
// ground) is destroyed as if killed: an enemy with its kill counted, so the
// level can still be won; the player's tank as a loss.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <limits>
#include <string>

#include "../weapons/ArenaFixture.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "level/ArenaBounds.hpp"
#include "level/LevelState.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "templates/EnemyTankTemplates.hpp"
#include "templates/PlayerTankTemplates.hpp"

using namespace treadfire;

namespace {

struct Place {
    const char* name;
    glm::vec3 offset;  // from a tank's usual resting place at the arena's middle
    bool outside;
};
// Test listings name a case by its name; the default prints its bytes, a
// pointer among them, which differ from run to run.
void PrintTo(const Place& c, std::ostream* os) {
    *os << c.name;
}

const Place kPlaces[] = {
    {"inside near the border", {9.0f, 0.0f, -9.0f}, false},
    {"past the border's middle on +x", {9.6f, 0.0f, 0.0f}, true},
    {"past the border's middle on -z", {0.0f, 0.0f, -9.6f}, true},
    {"out on the ground beyond", {14.0f, 0.0f, 14.0f}, true},
    {"under the ground", {0.0f, -3.0f, 0.0f}, true},
    {"nowhere (NaN)", {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, true},
};

struct ArenaGuardTest : arena::ArenaFixture, ::testing::WithParamInterface<Place> {
    ArenaGuardTest() {
        auto& bounds = world.create("Arena").add_component<ArenaBounds>();
        bounds.min = {-9.5f, -9.5f};
        bounds.max = {9.5f, 9.5f};
        level_state().ENEMY_ALL = 0;
        level_state().FinishLevel = 0;
    }
};

struct NoArenaTest : arena::ArenaFixture {};

}  // namespace

TEST_P(ArenaGuardTest, EnemyOutsideIsKilledAndItsKillCounts) {
    const Place& p = GetParam();
    level_state().ALLLEVEL_STATIC = 1;  // this kill closes the quota
    auto& tank = world.spawn(content::enemy_tank_template(0),
                             glm::vec3(0, SpawnEnemy::spawn_height, 0) + p.offset);
    auto& ai = *tank.get_component<EnemyAI>();
    step(3);
    EXPECT_EQ(ai.isEnemyAlive(), !p.outside);
    EXPECT_EQ(level_state().ENEMY_ALL, p.outside ? 0 : 1);
    EXPECT_EQ(level_state().ALLLEVEL_STATIC, p.outside ? 0 : 1);
    EXPECT_EQ(level_state().FinishLevel, p.outside ? 1 : 0);
    EXPECT_EQ(gameplay->isEnded(), p.outside) << "the level is won";
}

TEST_P(ArenaGuardTest, PlayerOutsideIsDestroyedAndTheLevelLost) {
    const Place& p = GetParam();
    player_state().ALL_ARMOR_BAR = 30.0f;
    player_state().IsArmorTank = true;
    auto& root = world.spawn(content::player_tank_basic(),
                             glm::vec3(0, content::player_tank_root_height, 0) + p.offset);
    auto& tank = *root.get_component<TankController>();
    step(3);
    EXPECT_EQ(tank.alive(), !p.outside);
    EXPECT_EQ(gameplay->isEnded(), p.outside);
    EXPECT_EQ(player_state().ALL_LIFE_BAR, p.outside ? 0.0f : 30.0f);
    EXPECT_EQ(player_state().IsArmorTank, !p.outside);
}

INSTANTIATE_TEST_SUITE_P(Places, ArenaGuardTest, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST_F(NoArenaTest, TanksAreLeftAloneWithoutBounds) {
    // Test yards and sandboxes have no arena: nothing is judged there.
    level_state().ENEMY_ALL = 0;
    auto& ai = *world.spawn(content::enemy_tank_template(0), {40.0f, SpawnEnemy::spawn_height, 0})
                    .get_component<EnemyAI>();
    step(3);
    EXPECT_TRUE(ai.isEnemyAlive());
}
