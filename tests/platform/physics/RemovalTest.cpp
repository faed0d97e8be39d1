// SPDX-License-Identifier: MIT
// Removing colliders and bodies costs only what they touch, yet leaves
// Bullet's lists (moving bodies, broadphase pairs, contact manifolds) in
// exactly the order Bullet's own removal would, so simulations do not drift.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PhysicsSandbox.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

using namespace sandbox;

namespace {

// A Bullet world built either from Bullet's own parts or with the physics
// layer's body list and pair cache; everything else is the same.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    std::unique_ptr<btOverlappingPairCache> cache;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floor_shape{btVector3(20, 0.5f, 20)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawWorld(bool ours) {
        if (ours)
            cache = std::make_unique<engine::detail::IndexedPairCache>();
        else
            cache = std::make_unique<btHashedOverlappingPairCache>();
        broadphase = std::make_unique<btDbvtBroadphase>(cache.get());
        if (ours)
            world = std::make_unique<engine::detail::SweptWorld>(&dispatcher, broadphase.get(),
                                                                 &solver, &config);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(),
                                                              &solver, &config);
        add(0.0f, {0, -0.5f, 0}, floor_shape);
        // A 6 x 6 pile, two layers high, every box touching several others.
        for (int i = 0; i < 72; ++i)
            add(1.0f, {(i % 6) * 0.98f, 0.5f + (i / 36) * 0.99f, ((i / 6) % 6) * 0.98f}, shape);
    }
    ~RawWorld() {
        for (auto& b : bodies)
            if (b->isInWorld()) world->removeRigidBody(b.get());
    }
    void add(float mass, btVector3 at, btCollisionShape& s) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &s, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto b = std::make_unique<btRigidBody>(info);
        b->setUserIndex(static_cast<int>(bodies.size()));
        world->addRigidBody(b.get());
        bodies.push_back(std::move(b));
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) world->stepSimulation(0.02f, 0, 0.02f);
    }
    // Everything whose order matters, by body number.
    std::vector<int> lists() {
        std::vector<int> out;
        for (int i = 0; i < world->getNonStaticRigidBodies().size(); ++i)
            out.push_back(world->getNonStaticRigidBodies()[i]->getUserIndex());
        out.push_back(-1);
        auto& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            out.push_back(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)
                              ->getUserIndex());
            out.push_back(static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)
                              ->getUserIndex());
        }
        out.push_back(-1);
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            auto* m = dispatcher.getManifoldByIndexInternal(i);
            out.push_back(m->getBody0()->getUserIndex());
            out.push_back(m->getBody1()->getUserIndex());
        }
        return out;
    }
    std::vector<float> poses() {
        std::vector<float> out;
        for (auto& b : bodies) {
            const btVector3& p = b->getWorldTransform().getOrigin();
            out.insert(out.end(), {p.x(), p.y(), p.z()});
        }
        return out;
    }
};

}  // namespace

TEST(Removal, LeavesBulletsListsAsBulletsOwnRemovalDoes) {
    RawWorld bullet(false), ours(true);
    bullet.step(20);
    ours.step(20);
    ASSERT_EQ(ours.lists(), bullet.lists());
    // Out of the middle, the ends and the floor, in an order that moves the
    // last entries of every list around.
    for (int i : {72, 40, 1, 71, 13, 14, 15, 0, 60, 36, 2}) {
        bullet.world->removeRigidBody(bullet.bodies[static_cast<std::size_t>(i)].get());
        ours.world->removeRigidBody(ours.bodies[static_cast<std::size_t>(i)].get());
        ASSERT_EQ(ours.lists(), bullet.lists()) << "after removing " << i;
    }
    bullet.step(30);
    ours.step(30);
    EXPECT_EQ(ours.lists(), bullet.lists());
    EXPECT_EQ(ours.poses(), bullet.poses());
}

// Many touching bodies destroyed in one frame: the floor hears one end for
// each, in the order they went, and the others keep touching it.
TEST(Removal, BodiesDestroyedTogetherEachEndTheirContactOnce) {
    Sandbox s;
    GameObject& floor = s.floor();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
        GameObject& b = s.box("b" + std::to_string(i), {i * 1.5f, 0.5f, 0}, {1, 1, 1});
        s.body(b);
        boxes.push_back(&b);
    }
    s.step(5);
    s.listen(floor);
    s.step(1);
    s.log.clear();
    for (int i : {4, 1, 5}) s.world.destroy(boxes[static_cast<std::size_t>(i)]);
    s.world.frame(0.0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Floor:end:b4", "Floor:end:b1", "Floor:end:b5"}));
    s.log.clear();
    s.step(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Floor:stay:b0", "Floor:stay:b2", "Floor:stay:b3"}));
}
