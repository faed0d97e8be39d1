// SPDX-License-Identifier: MIT
// The bot steps out of the way of shells that would hit it, and only those.
#include <gtest/gtest.h>

#include <optional>

#include "bot/ShellDodge.hpp"

namespace {

using treadfire::bot::shell_dodge;
using treadfire::bot::ShellSeen;

constexpr float kGravity = -9.81f;

TEST(ShellDodge, StepsAsideFromShellsThatWouldHitAndIgnoresThoseThatMiss) {
    const glm::vec3 tank(0.0f, 0.45f, 0.0f);
    const struct {
        const char* name;
        ShellSeen shell;
        // The way the tank should step; none: the shell misses, stay put.
        std::optional<glm::vec3> away;
    } cases[] = {
        {"straight at the tank", {{-5, 0.45f, 0}, {8, 0, 0}}, glm::vec3(0, 0, 1)},
        {"a little to one side", {{-5, 0.45f, 0.4f}, {8, 0, 0}}, glm::vec3(0, 0, -1)},
        {"at it along a diagonal", {{4, 0.45f, 4.3f}, {-6, 0, -6}}, glm::vec3(0.7f, 0, -0.7f)},
        {"passing three metres off", {{-5, 0.45f, 3}, {8, 0, 0}}, std::nullopt},
        {"flying away", {{5, 0.45f, 0}, {8, 0, 0}}, std::nullopt},
        {"too far off to matter yet", {{-20, 0.45f, 0}, {8, 0, 0}}, std::nullopt},
        {"a mine beside it", {{0.6f, 0.1f, 0}, {0, 0, 0}}, glm::vec3(-1, 0, 0)},
        {"a mine well away", {{3, 0.1f, 0}, {0, 0, 0}}, std::nullopt},
        {"a mortar coming down short of it", {{-2, 3, 0}, {2, 0, 0}, true}, glm::vec3(1, 0, 0)},
        {"a mortar coming down far past it", {{-2, 3, 0}, {8, 0, 0}, true}, std::nullopt},
    };
    for (const auto& c : cases) {
        const glm::vec3 step = shell_dodge(tank, c.shell, kGravity);
        EXPECT_EQ(step.y, 0.0f) << c.name;
        if (!c.away) {
            EXPECT_EQ(step, glm::vec3(0.0f)) << c.name;
            continue;
        }
        ASSERT_GT(glm::length(step), 0.1f) << c.name;
        EXPECT_GT(glm::dot(glm::normalize(step), glm::normalize(*c.away)), 0.95f) << c.name;
    }
}

// The nearer the line and the sooner the hit, the harder the step.
TEST(ShellDodge, StepsHarderFromTheCloserThreat) {
    const glm::vec3 tank(0.0f);
    auto step = [&](glm::vec3 from) {
        return glm::length(shell_dodge(tank, {from, {8, 0, 0}}, kGravity));
    };
    EXPECT_GT(step({-2, 0, 0.1f}), step({-2, 0, 0.8f}));
    EXPECT_GT(step({-2, 0, 0.3f}), step({-9, 0, 0.3f}));
}

}  // namespace
