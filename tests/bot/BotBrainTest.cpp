// SPDX-License-Identifier: MIT
// The bot's decisions on made-up situations: an open field, a few walls
// and barrels standing as boxes, and the enemies, shells and bonuses placed
// by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bot/BotBrain.hpp"
#include "bot/BotEyes.hpp"
#include "bot/LineSight.hpp"
#include "bot/NavGrid.hpp"

namespace {

using treadfire::BonusKind;
using treadfire::BulletType;
using treadfire::bot::BotBrain;
using treadfire::bot::BotEyes;
using treadfire::bot::BotIntent;
using treadfire::bot::BotView;
using treadfire::bot::LineHit;
using treadfire::bot::LineSight;
using treadfire::bot::NavGrid;

// Upright boxes on the ground plane that block shells, as the physics rays
// would see them.
class Boxes : public LineSight {
public:
    struct Box {
        engine::ObjectId id;
        glm::vec3 centre;
        glm::vec2 half;  // x and z
        bool explosive = false;
    };
    std::vector<Box> boxes;

    bool clear_line(glm::vec3 a, glm::vec3 b, float half_width) const override {
        glm::vec3 d(b.x - a.x, 0, b.z - a.z);
        const float len = glm::length(d);
        if (len < 1e-3f) return true;
        d /= len;
        const glm::vec3 side(d.z, 0, -d.x);
        for (float s : {0.0f, -half_width, half_width})
            if (nearest(a + side * s, d, len)) return false;
        return true;
    }
    std::optional<LineHit> first_hit(glm::vec3 a, glm::vec3 b) const override {
        glm::vec3 d(b.x - a.x, 0, b.z - a.z);
        const float len = glm::length(d);
        if (len < 1e-3f) return std::nullopt;
        float at = 0.0f;
        const Box* box = nearest(a, d / len, len + 0.5f, &at);
        if (!box) return std::nullopt;
        return LineHit{box->id, box->centre, at, box->explosive};
    }

private:
    // The first box the segment from p along d for len meets.
    const Box* nearest(glm::vec3 p, glm::vec3 d, float len, float* distance = nullptr) const {
        const Box* best = nullptr;
        float best_t = len;
        for (const Box& box : boxes) {
            float lo = 0.0f, hi = len;
            for (int axis : {0, 2}) {
                const float c = box.centre[axis], h = box.half[axis == 0 ? 0 : 1];
                if (std::abs(d[axis]) < 1e-6f) {
                    if (p[axis] < c - h || p[axis] > c + h) lo = hi + 1.0f;
                    continue;
                }
                float t1 = (c - h - p[axis]) / d[axis], t2 = (c + h - p[axis]) / d[axis];
                if (t1 > t2) std::swap(t1, t2);
                lo = std::max(lo, t1);
                hi = std::min(hi, t2);
            }
            if (lo <= hi && lo < best_t) best_t = lo, best = &box;
        }
        if (best && distance) *distance = best_t;
        return best;
    }
};

// A made-up situation: the tank at the arena's middle on an open field of
// 8 m each way, full of life, at frame 15 (when it looks for bonuses).
struct Situation {
    NavGrid grid{8.0f};
    Boxes sight;
    BotView view;
    Situation() {
        view.frame = 15;
        view.life = view.armour = 100.0f;
        view.shell_speed = 8.0f;
        view.grid = &grid;
        view.sight = &sight;
    }
    BotIntent decide(BotBrain& brain) const { return brain.decide(view); }
};

engine::ObjectId id(std::uint32_t n) {
    return {n, 1};
}

float along(glm::vec3 move, glm::vec3 way) {
    const float l = glm::length(move);
    return l > 1e-4f ? glm::dot(move / l, glm::normalize(way)) : 0.0f;
}

// Which enemy it shoots at, and where: the nearest in the clear first, one
// behind a wall not at all, a moving one where it will be.
TEST(BotBrain, ShootsAtTheNearestThreatItCanHit) {
    const Boxes::Box wall{id(90), {2, 0, 0}, {0.3f, 2.0f}};
    const struct {
        const char* name;
        std::vector<BotView::Enemy> enemies;
        bool walled;                    // a wall across the +x side, 2 m off
        std::optional<glm::vec3> shot;  // none: nothing to fire at
    } cases[] = {
        {"the nearer of two in the clear",
         {{id(1), {0, 0, 9}, 1, BulletType::BounceBullet, {}},
          {id(2), {-5, 0, 0}, 1, BulletType::BounceBullet, {}}},
         false,
         glm::vec3(-5, 0, 0)},
        {"one in the clear before a nearer one behind a wall",
         {{id(1), {4, 0, 0}, 1, BulletType::BounceBullet, {}},
          {id(2), {0, 0, -8}, 1, BulletType::BounceBullet, {}}},
         true,
         glm::vec3(0, 0, -8)},
        {"none while the only one is behind the wall",
         {{id(1), {4, 0, 0}, 1, BulletType::BounceBullet, {}}},
         true,
         std::nullopt},
        {"a moving one where it will be",
         {{id(1), {-6, 0, 0}, 1, BulletType::BounceBullet, glm::vec3(0, 0, 2)}},
         false,
         glm::vec3(-6, 0, 1.5f)},
    };
    for (const auto& c : cases) {
        Situation s;
        s.view.enemies = c.enemies;
        if (c.walled) s.sight.boxes.push_back(wall);
        BotBrain brain(1);
        const BotIntent intent = s.decide(brain);
        ASSERT_EQ(intent.shot.has_value(), c.shot.has_value()) << c.name;
        if (c.shot) {
            EXPECT_LT(glm::length(intent.shot->at - *c.shot), 0.05f) << c.name;
            EXPECT_TRUE(intent.shot->needs_clear_line) << c.name;
        }
        // A turret that turns faces the target meanwhile.
        EXPECT_TRUE(intent.ready.has_value()) << c.name;
    }
}

// A barrel beside an enemy, far enough from the tank: its blast does the work.
TEST(BotBrain, ShootsTheBarrelBesideAnEnemyRatherThanTheEnemy) {
    for (const bool barrel_in_the_way : {false, true}) {
        Situation s;
        s.view.enemies = {{id(1), {7, 0, 1.5f}, 3, BulletType::BounceBullet, {}}};
        s.view.barrels = {{id(50), {6, 0, 0}, false}};
        s.sight.boxes.push_back({id(50), {6, 0, 0}, {0.4f, 0.4f}, true});
        // A brick between the tank and the barrel: the shell would stop there.
        if (barrel_in_the_way) s.sight.boxes.push_back({id(60), {3, 0, 0}, {0.3f, 0.3f}});
        BotBrain brain(1);
        const BotIntent intent = s.decide(brain);
        ASSERT_TRUE(intent.shot) << barrel_in_the_way;
        const bool at_barrel = glm::length(intent.shot->at - glm::vec3(6, 0, 0)) < 0.05f;
        EXPECT_EQ(at_barrel, !barrel_in_the_way);
        EXPECT_EQ(intent.shot->needs_clear_line, barrel_in_the_way);
    }
}

// A shell on course for the tank: it steps aside, never onto blocked ground.
TEST(BotBrain, DodgesAShellOnCourseTowardFreeGround) {
    const struct {
        const char* name;
        glm::vec3 velocity;
        bool left_blocked;  // the ground on the +z side of the tank
    } cases[] = {
        {"straight at it", {8, 0, 0}, false},
        {"straight at it, one side blocked", {8, 0, 0}, true},
        {"flying away", {-8, 0, 0}, false},
    };
    for (const auto& c : cases) {
        Situation s;
        s.view.shells = {{{-5, 0.45f, 0}, c.velocity, false}};
        if (c.left_blocked) s.grid.block_around({0, 0, 0.7f}, 0.3f);
        BotBrain brain(1);
        const glm::vec3 move = s.decide(brain).move;
        if (c.velocity.x < 0.0f) {
            EXPECT_LT(glm::length(move), 0.01f) << c.name << ": it stays put at the middle";
            continue;
        }
        EXPECT_GT(glm::length(move), 0.5f) << c.name;
        if (c.left_blocked)
            EXPECT_LE(move.z, 0.0f) << c.name << ": not into the blocked side";
        else
            EXPECT_GT(along(move, {0, 0, 1}), 0.9f) << c.name;
    }
}

// A bonus it can use within reach draws it; one it cannot use, or one too
// far off, does not.
TEST(BotBrain, GoesForANearBonusItCanUse) {
    const struct {
        const char* name;
        BonusKind kind;
        glm::vec3 at;
        bool speed_running;
        bool goes;
    } cases[] = {
        {"speed, not running", BonusKind::Speed, {4, 0, 0}, false, true},
        {"speed while it runs", BonusKind::Speed, {4, 0, 0}, true, false},
        {"the upgrade", BonusKind::Upgrade, {0, 0, -5}, false, true},
        {"the upgrade, too far", BonusKind::Upgrade, {0, 0, -12}, false, false},
        {"gold", BonusKind::Gold, {4, 0, 0}, false, false},
    };
    for (const auto& c : cases) {
        NavGrid grid(16.0f);
        Situation s;
        s.view.grid = &grid;
        s.view.speed_bonus = c.speed_running;
        s.view.bonuses = {{id(7), c.at, treadfire::kind_number(c.kind)}};
        BotBrain brain(1);
        const glm::vec3 move = s.decide(brain).move;
        EXPECT_EQ(brain.pickup() == id(7), c.goes) << c.name;
        if (c.goes)
            EXPECT_GT(along(move, c.at), 0.9f) << c.name;
        else
            EXPECT_LT(glm::length(move), 0.01f) << c.name << ": it waits at the middle";
    }
}

// On its way to the middle, the path goes round a spawn point, where new
// enemies come out, rather than over it.
TEST(BotBrain, KeepsOffASpawnPoint) {
    const glm::vec3 spawn(-3.5f, 0, 0);
    for (const bool marked : {false, true}) {
        Situation s;
        s.view.tank = {-7, 0, 0};
        if (marked) BotEyes::mark_spawn(s.grid, spawn);
        BotBrain brain(1);
        s.decide(brain);
        const auto& path = brain.path();
        ASSERT_FALSE(path.empty());
        float nearest = 1e9f;
        for (glm::vec3 p : path) nearest = std::min(nearest, glm::length(p - spawn));
        if (marked)
            EXPECT_GT(nearest, 2.0f);
        else
            EXPECT_LT(nearest, 0.5f) << "the straight way passes over it";
    }
}

}  // namespace
