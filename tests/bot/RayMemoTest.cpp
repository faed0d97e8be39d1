// SPDX-License-Identifier: MIT
// A kept ray answer must be the one a new ray gives, also when the world
// changed in between without a step (an object destroyed, added, moved,
// switched off or put on another layer in the same frame).
#include <gtest/gtest.h>

#include <vector>

#include "bot/ObstacleChanges.hpp"
#include "bot/RayMemo.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Physics.hpp"
#include "level/GameLayers.hpp"
#include "platform/physics/PhysicsSandbox.hpp"

using namespace sandbox;
using treadfire::bot::RayMemo;

namespace {

struct Ray {
    glm::vec3 origin, direction;
    float length;
    std::uint32_t mask;
};

}  // namespace

TEST(RayMemo, AnswersAsANewRayWhateverChanged) {
    Sandbox s;
    s.floor();
    Random r(11);
    std::vector<Ref<GameObject>> boxes;
    auto brick = [&](glm::vec3 at) {
        boxes.push_back(
            s.box("Brick", at, {1, 0.9f, 1}, r.range(0, 2) ? treadfire::GameLayers::Scenery : 0));
    };
    for (int i = 0; i < 25; ++i) brick({r.range(-7.0f, 7.0f), 0.45f, r.range(-7.0f, 7.0f)});
    s.step(1);
    // Rays that differ in one thing only each: where from, which way, how
    // far, which layers.
    std::vector<Ray> rays;
    const std::uint32_t scenery = 1u << treadfire::GameLayers::Scenery;
    for (int i = 0; i < 40; ++i) {
        const float a = r.range(0.0f, 6.2831853f);
        const Ray ray{{r.range(-7.0f, 7.0f), 0.45f, r.range(-7.0f, 7.0f)},
                      {std::sin(a), 0.0f, std::cos(a)},
                      r.range(1.0f, 10.0f),
                      r.range(0, 2) ? scenery : scenery | 1u};
        rays.push_back(ray);
        rays.push_back({ray.origin + glm::vec3(0.05f, 0, 0), ray.direction, ray.length, ray.mask});
        rays.push_back({ray.origin, -ray.direction, ray.length, ray.mask});
        rays.push_back({ray.origin, ray.direction, ray.length * 0.5f, ray.mask});
        rays.push_back({ray.origin, ray.direction, ray.length, ray.mask ^ 1u});
    }
    RayMemo memo;
    for (int round = 0; round < 30; ++round) {
        for (int pass = 0; pass < 2; ++pass)  // the second pass reads kept answers
            for (std::size_t i = 0; i < rays.size(); ++i) {
                const Ray& q = rays[i];
                RaycastHit fresh, kept;
                const bool hit = Physics::raycast(q.origin, q.direction, q.length, q.mask, fresh);
                ASSERT_EQ(memo.raycast(q.origin, q.direction, q.length, q.mask, kept), hit)
                    << "round " << round << " ray " << i;
                if (!hit) continue;
                EXPECT_EQ(kept.game_object, fresh.game_object) << "round " << round << " ray " << i;
                EXPECT_EQ(kept.distance, fresh.distance) << "round " << round << " ray " << i;
            }
        if (r.range(0, 6) == 0)
            s.step(1);
        else
            treadfire::bot::testing::change_a_brick(s, r, boxes, brick);
    }
}
