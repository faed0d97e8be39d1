// SPDX-License-Identifier: MIT
// The bot's grid, kept up to date by asking only about cells near what
// changed, must read exactly as a grid asked about every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bot/NavGrid.hpp"
#include "bot/ObstacleChanges.hpp"
#include "engine/core/Random.hpp"
#include "level/GameLayers.hpp"
#include "platform/physics/PhysicsSandbox.hpp"

using namespace sandbox;
using treadfire::bot::NavGrid;

namespace {

constexpr std::uint32_t kObstacles = 1u << treadfire::GameLayers::Scenery;
constexpr float kExtent = 8.0f;

void expect_same(const NavGrid& updated, std::uint32_t mask, int round) {
    NavGrid fresh(kExtent);
    fresh.rebuild(mask, 0.62f, 0.95f);
    const auto& a = updated.cells();
    const auto& b = fresh.cells();
    ASSERT_EQ(a.size(), b.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0u) << "round " << round;
}

}  // namespace

// Bricks crumble, new ones appear, walls move, colliders switch off and on,
// objects change layer and a pushed crate slides across the arena.
TEST(NavGrid, UpdateReadsAsARebuildWhateverChanged) {
    Sandbox s;
    s.floor();
    Random r(5);
    std::vector<Ref<GameObject>> boxes;
    auto brick = [&](glm::vec3 at) {
        GameObject& b = s.box("Brick", at, {1, 0.9f, 1}, treadfire::GameLayers::Scenery);
        b.set_tag(r.range(0, 3) ? "Bricks" : "Bound");
        boxes.push_back(b);
    };
    for (int i = 0; i < 30; ++i) brick({r.range(-7.0f, 7.0f), 0.45f, r.range(-7.0f, 7.0f)});
    GameObject& crate =
        s.box("Crate", {-6, 0.5f, 0}, {0.8f, 0.8f, 0.8f}, treadfire::GameLayers::Scenery);
    s.body(crate).set_velocity({3, 0, 0.5f});
    s.step(2);

    NavGrid grid(kExtent);
    grid.update(kObstacles, 0.62f, 0.95f);  // the first time: every cell
    expect_same(grid, kObstacles, -1);
    for (int round = 0; round < 25; ++round) {
        for (int k = 0; k < 3; ++k) treadfire::bot::testing::change_a_brick(s, r, boxes, brick);
        s.step(3);
        grid.update(kObstacles, 0.62f, 0.95f);
        expect_same(grid, kObstacles, round);
    }
}

// A grid over an arena off the origin, wide and shallow, finds its way
// across; a costly disc on the straight line makes the path go round it.
TEST(NavGrid, OffCentreArenaAndPlacesToKeepAwayFrom) {
    Sandbox s;
    s.floor();
    s.step(1);
    const glm::vec3 from{4.0f, 0.0f, -7.0f}, to{28.0f, 0.0f, -7.0f}, hot{16.0f, 0.0f, -7.0f};
    for (bool keep_away : {false, true}) {
        NavGrid grid(glm::vec2(2.0f, -10.0f), glm::vec2(30.0f, -4.0f));
        grid.update(kObstacles, 0.62f, 0.95f);
        ASSERT_EQ(grid.cells().size(), 56u * 12u);
        if (keep_away) grid.add_cost_around(hot, 1.5f, 40);
        auto path = grid.path_to(from, [&](glm::vec3 c) { return glm::length(c - to) < 0.5f; });
        ASSERT_FALSE(path.empty()) << "keep away " << keep_away;
        float nearest = 1e9f;
        for (glm::vec3 p : path) nearest = std::min(nearest, glm::length(p - hot));
        if (keep_away)
            EXPECT_GT(nearest, 1.5f);
        else
            EXPECT_LT(nearest, 0.5f);
    }
}

// A tank in a walled pocket whose one way out is a gap it fits through, but
// narrower than the room paths keep from walls: only a squeezing search
// leads out. A crate resting on the tank's roof blocks nothing on the ground.
TEST(NavGrid, WaysOutOfAPocketAndCratesOnARoof) {
    Sandbox s;
    s.floor();
    constexpr int kScenery = treadfire::GameLayers::Scenery;
    const float gap = 1.1f, mid = 0.25f;  // the gap's cells are 0.55 from both sides
    s.box("Left", {-2, 0.5f, 0}, {1, 1, 5}, kScenery);
    s.box("Right", {2, 0.5f, 0}, {1, 1, 5}, kScenery);
    s.box("Back", {0, 0.5f, -2}, {5, 1, 1}, kScenery);
    const float left_end = mid - gap / 2, right_end = mid + gap / 2;
    s.box("FrontLeft", {(left_end - 2.5f) / 2, 0.5f, 2}, {left_end + 2.5f, 1, 1}, kScenery);
    s.box("FrontRight", {(right_end + 2.5f) / 2, 0.5f, 2}, {2.5f - right_end, 1, 1}, kScenery);
    const glm::vec3 tank{0.25f, 0.0f, 0.25f}, out{0.25f, 0.0f, 5.0f};
    auto outside = [&](glm::vec3 c) { return glm::length(c - out) < 0.5f; };

    const struct {
        const char* what;
        float tight;
        bool squeeze;
        bool way_out;
    } cases[] = {
        {"roomy only", 0.45f, false, false},
        {"squeezing", 0.45f, true, true},
        {"squeezing, but no squeezes asked about", 0.0f, true, false},
        {"squeezing where not even the hull fits", 0.6f, true, false},
    };
    for (const auto& c : cases) {
        // A crate on the tank's roof, and one on the ground in the pocket's corner.
        for (float bottom : {0.94f, 0.0f}) {
            GameObject& crate = s.box(
                "Crate", {bottom > 0 ? tank.x : -1.0f, bottom + 0.35f, bottom > 0 ? tank.z : -1.0f},
                {0.7f, 0.7f, 0.7f}, kScenery);
            s.step(1);
            NavGrid grid(kExtent);
            grid.update(kObstacles, 0.62f, 0.95f, c.tight);
            const bool way_out = !grid.path_to(tank, outside, 6000, c.squeeze).empty();
            EXPECT_EQ(way_out, c.way_out) << c.what << ", crate bottom " << bottom;
            const glm::vec3 at = crate.transform().position();
            EXPECT_EQ(grid.free({at.x, 0, at.z}), bottom > 0.0f)
                << c.what << ", crate bottom " << bottom;
            s.world.destroy(&crate);
            s.step(1);
        }
    }
}
