// SPDX-License-Identifier: MIT
// The arena border: no tank gets over it, not even one lifted onto another
// tank, while bombs that graze its edge still land on the block.
#include <gtest/gtest.h>

#include <algorithm>

#include "../enemies/EnemyArena.hpp"
#include "engine/physics/Collider.hpp"
#include "level/GameLayers.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/EnemyTankTemplates.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "templates/SceneryTemplates.hpp"
#include "weapons/AirBomb.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

namespace {

engine::Bounds post_bounds(engine::GameObject& border) {
    for (engine::Transform* t : border.transform().children())
        if (auto* c = t->game_object().get_component<engine::Collider>()) return c->bounds();
    ADD_FAILURE() << "the border has no post";
    return {};
}

// A border block at x = -9.5 for every z in [-3, 3], as a map's left edge.
void left_border(EnemyArena& a) {
    for (int z = -3; z <= 3; ++z)
        a.world.spawn(content::border_template(Location::Forest), {-9.5f, 0.0f, float(z)});
}

}  // namespace

TEST(Border, NoTankFitsBetweenThePostsOrOverThem) {
    EnemyArena a;
    auto& border = a.world.spawn(content::border_template(Location::Winter), {0, 0, 0});
    const engine::Bounds post = post_bounds(border);
    const float gap = 1.0f - post.size().x;
    std::vector<engine::GameObject*> tanks;
    for (int i = 0; i < 15; ++i)
        tanks.push_back(&a.world.spawn(content::enemy_tank_template(i), {5.0f * i, 5, 20}));
    tanks.push_back(&a.world.spawn(content::player_tank_basic(), {0, 5, 40}));
    tanks.push_back(&a.world.spawn(content::player_tank_upgraded(), {10, 5, 40}));
    a.frames(1);
    float tallest = 0.0f;
    for (engine::GameObject* tank : tanks) {
        engine::Collider* hull = nullptr;
        for (engine::Transform* t : tank->transform().children())
            if (auto* c = t->game_object().get_component<engine::Collider>(); c && !c->is_trigger())
                hull = c;
        ASSERT_NE(hull, nullptr) << tank->name();
        const glm::vec3 size = hull->bounds().size();
        EXPECT_GT(std::min(size.x, size.z), gap) << tank->name() << " slips between two posts";
        tallest = std::max(tallest, size.y);
    }
    // A tank lifted onto the tallest one still meets the post with its hull.
    EXPECT_GT(post.max().y, 2.0f * tallest);
}

TEST(Border, TankLiftedOntoAnotherAndDrivenOutwardStaysInside) {
    EnemyArena a;
    a.box("Floor", {0, -0.5f, 0}, {40, 1, 40}, "Ground", GameLayers::Ground);
    left_border(a);
    // The tank below: its top just above the block's, so the lifted tank
    // clears the block and only the post can hold it.
    a.box("TankBelow", {-8.0f, 0.575f, 0}, {1.4f, 1.15f, 1.45f}, "Enemy", GameLayers::Enemy);
    auto& lifted = a.world.spawn(content::enemy_tank_template(14), {-8.0f, 1.9f, 0});
    auto& rb = *lifted.get_component<engine::RigidBody>();
    lifted.get_component<EnemyAI>()->set_enabled(false);  // the test drives
    float reached = 0.0f;
    for (int i = 0; i < 180; ++i) {
        rb.set_velocity({-3.0f, rb.velocity().y, 0.0f});
        a.world.frame(0.02);
        reached = std::min(reached, lifted.transform().position().x);
    }
    EXPECT_LT(reached, -8.3f) << "it never got over the block";
    EXPECT_GT(reached, -9.0f) << "it got past the post";
}

TEST(Border, BombGrazingTheBlockEdgeLandsOnTheBlock) {
    // Air-strike bombs fall at whole coordinates, -9 among them: the inner
    // face of the left border.
    EnemyArena a;
    a.box("Floor", {0, -0.5f, 0}, {40, 1, 40}, "Ground", GameLayers::Ground);
    left_border(a);
    auto& bomb = a.world.spawn(content::air_bomb_template(), {-9.0f, 15.0f, 0});
    a.frames(150);  // it lands after about 1.7 s
    ASSERT_TRUE(bomb.get_component<AirBomb>()->has_exploded());
    EXPECT_LT(bomb.transform().position().y, 1.6f);  // on the block (1.1), not on the post
}
