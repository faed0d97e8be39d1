// SPDX-License-Identifier: MIT
// When the bot fights where it stands and when it looks for cover.
#include <gtest/gtest.h>

#include <vector>

#include "bot/Cover.hpp"

namespace {

using treadfire::bot::exposed;
using treadfire::bot::fight_in_the_open;
using treadfire::bot::GunAt;

// Two guns either side of the place, one far beyond sight; a wall at x = 2
// hides the one to the east when there is a wall.
TEST(Cover, ExposedCountsTheGunsThatSeeThePlace) {
    const engine::ObjectId east{1, 1}, west{2, 1}, far{3, 1}, nobody{};
    const std::vector<GunAt> guns = {{east, {5, 0, 0}}, {west, {-5, 0, 0}}, {far, {0, 0, 40}}};
    auto open = [](glm::vec3, glm::vec3) { return true; };
    auto wall = [](glm::vec3 c, glm::vec3 gun) { return (c.x - 2.0f) * (gun.x - 2.0f) > 0.0f; };
    const struct {
        const char* name;
        bool walled;
        engine::ObjectId except;
        int most;
        bool expected;
    } cases[] = {
        {"both near guns see it", false, nobody, 1, true},
        {"two seeing is within two", false, nobody, 2, false},
        {"the wall hides one", true, nobody, 1, false},
        {"the other still sees it", true, nobody, 0, true},
        {"the target left out", true, west, 0, false},
        {"the target left out, in the open", false, west, 0, true},
    };
    for (const auto& c : cases) {
        const bool got = c.walled ? exposed({0, 0, 0}, guns, c.except, c.most, 25.0f, wall)
                                  : exposed({0, 0, 0}, guns, c.except, c.most, 25.0f, open);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Cover, FightsInTheOpenOnlyInADuelWithTheTargetInSight) {
    const struct {
        const char* name;
        bool fetching, in_sight;
        float distance;
        int seen_by;
        bool expected;
    } cases[] = {
        {"a duel in sight", false, true, 8.0f, 1, true},
        {"nobody else looking", false, true, 8.0f, 0, true},
        {"a crossfire: to cover", false, true, 8.0f, 2, false},
        {"fetching a bonus", true, true, 8.0f, 0, false},
        {"the target out of sight", false, false, 8.0f, 0, false},
        {"the target far off", false, true, 11.0f, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fight_in_the_open(c.fetching, c.in_sight, c.distance, c.seen_by), c.expected)
            << c.name;
}

}  // namespace
