// SPDX-License-Identifier: MIT
// Falling pieces: straight down with growing speed, tumbling, gone after
// 2 s; and the pieces a crumbled brick and a shattered breakable drop.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "SceneryWorld.hpp"
#include "destruction/BreakableObject.hpp"
#include "destruction/Brick.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/GameLayers.hpp"
#include "scenery/VelocityY.hpp"
#include "templates/DestructibleTemplates.hpp"

using namespace treadfire;

namespace {

std::vector<engine::GameObject*> pieces(engine::World& w) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : w.all_objects())
        if (o->get_component<VelocityY>()) out.push_back(o);
    return out;
}

}  // namespace

TEST(VelocityY, FallsStraightDownTumblesAndGoesAfterTwoSeconds) {
    treadfire::testing::SceneryWorld s;
    auto& o = s.world.create("Piece");
    o.transform().set_position({1, 5, 2});
    o.add_component<engine::BoxCollider>().set_size(glm::vec3(0.2f));
    auto& body = o.add_component<engine::RigidBody>();
    body.set_use_gravity(false);
    body.set_velocity({3, 0, -1});  // thrown sideways: held at 0 from the first frame
    auto& v = o.add_component<VelocityY>();
    v.Body = body;
    engine::Ref<engine::GameObject> ref = o;

    s.frames(60);  // 1 s
    EXPECT_NEAR(v.MovY, -2.8f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().y, -2.8f * 59.0f / 60.0f, 1e-3f);
    const glm::vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 0.06f);  // at most the first step's sideways drift
    EXPECT_NEAR(p.z, 2.0f, 0.03f);
    EXPECT_NEAR(p.y, 5.0f - 1.4f, 0.1f);  // half of 2.8 t²
    // 19 degrees a second about local X and Z: about 26.9 degrees about
    // the diagonal between them.
    const glm::quat q = o.transform().rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 19.0f * std::sqrt(2.0f), 0.5f);
    const glm::vec3 axis = glm::axis(q);
    EXPECT_NEAR(axis.x, axis.z, 0.02f);
    EXPECT_NEAR(axis.y, 0.0f, 0.02f);

    s.frames(58);  // 1.97 s
    EXPECT_TRUE(ref);
    s.frames(4);
    EXPECT_FALSE(ref);
}

TEST(VelocityY, BrokenSceneryDropsPiecesThatGoBeforeTheRest) {
    struct Case {
        const char* what;
        engine::Template t;
        const char* effect;  // what the breaking leaves, outliving the pieces
        std::size_t count;
    };
    const Case cases[] = {
        {"crumbled brick", content::brick_wall_template(1), "BrickDebris", 5},
        {"shattered breakable", content::breakable_template(), "BreakableShatter", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        treadfire::testing::SceneryWorld s;
        s.world.add_system<engine::AnimationSystem>(s.world);
        auto& thing = s.world.spawn(c.t, {2, 0, 3});
        s.frames(1);
        if (auto* brick = thing.get_component<Brick>())
            brick->Add_Damage_Brick(1);
        else
            thing.get_component<BreakableObject>()->StartBreak();
        s.frames(1);
        auto falling = pieces(s.world);
        ASSERT_EQ(falling.size(), c.count);
        for (engine::GameObject* p : falling) {
            EXPECT_EQ(p->layer(), GameLayers::Debris);
            EXPECT_GT(p->transform().position().y, 0.3f);
            auto* body = p->get_component<engine::RigidBody>();
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->use_gravity());  // the fall is VelocityY's alone
            EXPECT_EQ(p->get_component<VelocityY>()->Body.get(), body);
        }
        s.frames(125);
        EXPECT_TRUE(pieces(s.world).empty());
        EXPECT_NE(s.world.find(c.effect), nullptr);
    }
}
