// SPDX-License-Identifier: MIT
// The second player's bot on made-up situations: it leaves its partner
// the last bonus the partner drives for, shoots what comes close to the
// partner, and follows when it has nothing else to do.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bot/LineSight.hpp"
#include "bot/PartnerSense.hpp"

namespace {

using treadfire::bot::BotIntent;
using treadfire::bot::BotView;
using treadfire::bot::LineHit;
using treadfire::bot::LineSight;
using treadfire::bot::Partner;
using treadfire::bot::PartnerSense;

// A field with one wall along x = 5 (z from -1 to 1).
class OneWall : public LineSight {
public:
    // The line is blocked only where the segment from a to b crosses x = 5 within one unit of z =
    // 0. Heights and the third argument play no part.
    bool clear_line(glm::vec3 a, glm::vec3 b, float) const override {
        if ((a.x - 5.0f) * (b.x - 5.0f) >= 0.0f) return true;
        // The ends now lie strictly on opposite sides of x = 5, so the divisor can't be zero. From
        // (0, 0, 0) to (9, 0, 0), t is 5/9 and the crossing is at z = 0, blocked; to (9, 0, 5) it
        // is at z = 2.8, clear.
        const float t = (5.0f - a.x) / (b.x - a.x);
        return std::abs(a.z + (b.z - a.z) * t) > 1.0f;
    }
    std::optional<LineHit> first_hit(glm::vec3, glm::vec3) const override { return std::nullopt; }
};

BotView::Bonus bonus_at(glm::vec3 p) {
    BotView::Bonus b;
    b.position = p;
    return b;
}

BotView::Enemy enemy_at(glm::vec3 p) {
    BotView::Enemy e;
    e.position = p;
    return e;
}

}  // namespace

TEST(PartnerSenseTest, TheLastBonusThePartnerDrivesForIsLeftToIt) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> bonuses;
        Partner partner;
        bool kept;
    };
    const Partner driving_east{{0, 0, 0}, {3, 0, 0}};
    const Case cases[] = {
        {"the last one, ahead of it", {{8, 0, 1}}, driving_east, false},
        {"the last one, behind it", {{-8, 0, 0}}, driving_east, true},
        {"one of two, ahead of it", {{8, 0, 0}, {0, 0, 9}}, driving_east, true},
        {"the last one, a standing partner on it", {{0.5f, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, false},
        {"the last one, a standing partner away", {{8, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotView v;
        // From here the bonus at (8, 0, 1) is about 6.4 away, against 8.1 from the partner, so it
        // must be left even though the bot is nearer.
        v.tank = {4, 0, -4};
        for (glm::vec3 p : c.bonuses) v.bonuses.push_back(bonus_at(p));
        PartnerSense::see(v, c.partner);
        // Comparing counts is enough: the cases that lose a bonus start with a single one, so the
        // list must end up empty.
        EXPECT_EQ(v.bonuses.size(), c.kept ? c.bonuses.size() : c.bonuses.size() - 1);
    }
    BotView alone;
    alone.bonuses.push_back(bonus_at({8, 0, 1}));
    PartnerSense::see(alone, std::nullopt);
    EXPECT_EQ(alone.bonuses.size(), 1u) << "no partner, nothing to leave";
}

TEST(PartnerSenseTest, AnEnemyCloseToThePartnerIsTheOneToShoot) {
    OneWall wall;
    struct Case {
        const char* what;
        std::vector<glm::vec3> enemies;
        std::optional<glm::vec3> shot;
    };
    // The bot at the origin, its partner at (8, 0, 4).
    const Case cases[] = {
        {"the one by the partner, not the one nearer", {{3, 0, 0}, {9, 0, 5}}, glm::vec3(9, 0, 5)},
        {"nearest the partner of two", {{6, 0, 7}, {9, 0, 5}}, glm::vec3(9, 0, 5)},
        {"none near the partner", {{-6, 0, 0}}, std::nullopt},
        {"near the partner but behind the wall", {{9, 0, 0}}, std::nullopt},
        {"near the partner but out of reach", {{13, 0, 4}}, std::nullopt},
    };
    // The enemy at (9, 0, 5) is 1.4 from the partner but 10.3 from the bot; the one at (3, 0, 0)
    // is 6.4 and 3. The line to (13, 0, 4) passes the wall at z = 1.5, in the clear, so its 13.6
    // from the bot has to rule it out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotView v;
        v.sight = &wall;
        for (glm::vec3 p : c.enemies) v.enemies.push_back(enemy_at(p));
        BotIntent intent;
        PartnerSense::cover(intent, v, Partner{{8, 0, 4}, {}});
        // A mismatch ends the test here, because intent.shot is dereferenced below whenever a shot
        // is expected.
        ASSERT_EQ(intent.shot.has_value(), c.shot.has_value());
        if (c.shot) {
            EXPECT_EQ(intent.shot->at, *c.shot);
        }
    }
}

TEST(PartnerSenseTest, ItFollowsOnlyWhenFarAndIdle) {
    const std::vector<glm::vec3> path = {{1, 0, 0}, {2, 0, 1}};
    struct Case {
        const char* what;
        glm::vec3 partner;
        bool has_shot;
        glm::vec3 move;
    };
    const Case cases[] = {
        {"far and idle: along the path", {10, 0, 5}, false, {1, 0, 0}},
        {"near: it stays", {3, 0, 3}, false, {0, 0, 0}},
        {"far but shooting: it stays", {10, 0, 5}, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotView v;
        BotIntent intent;
        // The shot has to be in the intent before follow() runs, since that is how follow() can
        // tell the bot is busy.
        if (c.has_shot) intent.shot = BotIntent::Shot{{-3, 0, 0}, true};
        PartnerSense::follow(intent, v, Partner{c.partner, {}}, path);
        // The expected move has no z part, so it aims at the first path point, (1, 0, 0), and not
        // straight at the partner.
        EXPECT_EQ(intent.move, c.move);
    }
}
