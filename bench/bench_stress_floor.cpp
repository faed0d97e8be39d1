// SPDX-License-Identifier: MIT
// What Bullet alone costs per step in the stress arena, beside what our
// physics step and the whole frame cost, in one run.
//
// The arena (`--scene sandbox_stress`) runs headless in this process with
// the bot, as `treadfire --headless --autoplay --stats` runs it. After a
// warm-up, blocks of recorded frames alternate with snapshots. Recorded:
//   - the whole frame: the main thread's CPU time of App::step, as --stats
//     counts it;
//   - our step: PhysicsWorld::fixed_step in the scene, which brings changes
//     in, steps Bullet, writes poses back and delivers the contact hooks
//     (the game's own hooks included). A probe behaviour that is registered
//     again every frame, so it runs after every other physics-step hook,
//     starts the clock; a subsystem added after all the engine's stops it in
//     its own fixed step (PhysicsWorld is the only system with one before it);
//   - raw Bullet: at each snapshot every collision object of the scene's
//     Bullet world is copied into a new btDiscreteDynamicsWorld (shapes,
//     compound children, mass, inertia, damping, sleeping thresholds,
//     factors, friction, restitution, CCD settings, filter group and mask,
//     velocities, pose, activation state, gravity), in the same order, with
//     the same broadphase (dynamic AABB tree, plain hashed pair cache),
//     solver, solver settings, no speculative contacts, no forced AABB
//     updates and the same fixed step, stepSimulation(dt, 0, dt). Its pair
//     filter follows the engine's rules (layers; static and kinematic solids
//     never meet). Bullet's material callbacks are process-wide, so the copy
//     combines friction and bounce as the game does; its shapes name no
//     collider, so the engine's compound-child filter lets every child pair
//     through (the pair and manifold counts printed show what each side met).
//     Two copies are made of each snapshot: one stepped back to back, its
//     data hot in the caches, the best case; one stepped once after each of
//     the next scene frames, so the game's work runs between its steps as
//     it does between ours. Those frames are not recorded.
// Both broadphase trees are measured too (leaf depth, node area over the
// root's), so a gap between the two steps can be told from a worse tree.
// The copying is checked on a small world of the same kinds of bodies,
// copied before its first step: stepped alike, the two must end with the
// same poses, so the copy misses nothing Bullet steps with.
//
// Without the game the copies evolve differently: no AI steering, no shells
// removed when they hit, kinematic bodies and riding triggers stand still.
// So each copy is stepped only a short window (5 untimed steps to build its
// contact manifolds, then --window timed steps), from several snapshots
// spread over the run; that is a fair floor for the cost, not a replay.
// Frames right after the copies are not recorded either (their work has
// cooled the caches). All times are thread CPU time
// (CLOCK_THREAD_CPUTIME_ID).
//
// The four figures come from one run, interleaved, so they share whatever
// else loads the machine; compare them with each other, not with another
// run's, which on a busy machine can differ by half. The aims at the end
// divide our step and the whole frame by the copy stepped between frames.
//
// Usage: bench_stress_floor [--warmup W] [--snapshots K] [--window N]
// [--frames F] (defaults: 600 frames of warm-up once the arena has started,
// the 10 s after which the first brick chunks expire and the load stops
// growing; 8 snapshots; 60 timed steps per copy; 60 recorded frames before
// each snapshot; about 20 s in all). ALSOFT_DRIVERS defaults to null.
#include <time.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "engine/app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "level/GameLayers.hpp"
#include "sandbox/StressSandbox.hpp"

namespace {

constexpr int kSettleFrames = 10;  // after each copy, not recorded
constexpr int kCopyWarmSteps = 5;  // a copy builds its contact manifolds, not timed
constexpr float kDt = engine::Time::fixed_delta_time;

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// ---------------------------------------------------------------- our step in the scene

class StepClock;

struct StepStart : engine::Behaviour {
    StepClock* clock = nullptr;
    void on_physics_step() override;
};

class StepClock : public engine::Subsystem {
public:
    explicit StepClock(engine::World& world) : world_(world) {}

    bool recording = false;
    std::vector<double> steps_ms;

    void start() { start_ = cpu_ms(); }

    void fixed_step(float) override {
        if (recording && start_ >= 0.0) steps_ms.push_back(cpu_ms() - start_);
        start_ = -1.0;
    }
    // A fresh probe each frame is registered after every behaviour that
    // exists now, so its hook comes after theirs next frame.
    void end_frame() override {
        if (probe_) world_.destroy(probe_);
        probe_ = &world_.create("StepProbe");
        probe_->add_component<StepStart>().clock = this;
    }

private:
    engine::World& world_;
    engine::GameObject* probe_ = nullptr;
    double start_ = -1.0;
};

void StepStart::on_physics_step() {
    clock->start();
}

// ---------------------------------------------------------------- the raw copy

// As the engine's world: swept tests for fast bodies, no speculative contacts.
struct RawWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// The engine's pair rules without its bookkeeping: the layers must meet
// both ways, and one side must be simulated or a trigger.
struct RawFilter : btOverlapFilterCallback {
    static bool counts(const btCollisionObject* o) {
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return true;
        return btRigidBody::upcast(o) &&
               !(o->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return counts(static_cast<const btCollisionObject*>(p0->m_clientObject)) ||
               counts(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

struct Census {
    int dynamic = 0, awake = 0, ccd = 0, compound = 0, kinematic = 0, static_bodies = 0;
    int static_colliders = 0, triggers = 0, shapes = 0;
    int pairs = 0, manifolds = 0;
    // The broadphase trees (moving and resting sets together): how deep
    // the leaves sit on average and at most, and the surface area of every
    // node over its root's (about how many nodes a ray through the root's
    // box visits): what each tree query walks.
    double leaf_depth = 0;
    int max_depth = 0;
    double area_cost = 0;
};

struct TreeWalk {
    double depth_sum = 0, area_sum = 0;
    int leaves = 0, deepest = 0;
};

double area(const btDbvtVolume& v) {
    const btVector3 e = v.Lengths();
    return 2.0 * (e.x() * e.y() + e.y() * e.z() + e.z() * e.x());
}

void walk(const btDbvtNode* n, int depth, TreeWalk& w) {
    if (!n) return;
    w.area_sum += area(n->volume);
    if (n->isleaf()) {
        w.depth_sum += depth;
        ++w.leaves;
        w.deepest = std::max(w.deepest, depth);
        return;
    }
    walk(n->childs[0], depth + 1, w);
    walk(n->childs[1], depth + 1, w);
}

class RawCopy {
public:
    explicit RawCopy(const btDiscreteDynamicsWorld& source) {
        info_.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info_.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        config_ = std::make_unique<btDefaultCollisionConfiguration>(info_);
        dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
        broadphase_ = std::make_unique<btDbvtBroadphase>(&pair_cache_);
        solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
        world_ = std::make_unique<RawWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                            config_.get());
        world_->getPairCache()->setOverlapFilterCallback(&filter_);
        world_->setForceUpdateAllAabbs(false);
        world_->setGravity(source.getGravity());
        world_->getSolverInfo() = source.getSolverInfo();

        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) copy(*objects[i]);
    }

    ~RawCopy() {
        for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* o = world_->getCollisionObjectArray()[i];
            if (btRigidBody* b = btRigidBody::upcast(o))
                world_->removeRigidBody(b);
            else
                world_->removeCollisionObject(o);
        }
    }

    RawCopy(const RawCopy&) = delete;
    RawCopy& operator=(const RawCopy&) = delete;

    void step(float dt) { world_->stepSimulation(dt, 0, dt); }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    int shapes() const { return static_cast<int>(shapes_.size()); }

private:
    btCollisionShape* clone(const btCollisionShape& s) {
        std::unique_ptr<btCollisionShape> c;
        switch (s.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                c = std::make_unique<btBoxShape>(
                    static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin());
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                c = std::make_unique<btSphereShape>(
                    static_cast<const btSphereShape&>(s).getRadius());
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto& cap = static_cast<const btCapsuleShape&>(s);
                float r = cap.getRadius(), h = 2.0f * cap.getHalfHeight();
                if (cap.getUpAxis() == 0)
                    c = std::make_unique<btCapsuleShapeX>(r, h);
                else if (cap.getUpAxis() == 2)
                    c = std::make_unique<btCapsuleShapeZ>(r, h);
                else
                    c = std::make_unique<btCapsuleShape>(r, h);
                break;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                auto& src = static_cast<const btCompoundShape&>(s);
                auto comp = std::make_unique<btCompoundShape>(true, src.getNumChildShapes());
                for (int i = 0; i < src.getNumChildShapes(); ++i)
                    comp->addChildShape(src.getChildTransform(i), clone(*src.getChildShape(i)));
                c = std::move(comp);
                break;
            }
            default:
                std::fprintf(stderr, "bench_stress_floor: shape type %d is not copied\n",
                             s.getShapeType());
                std::exit(1);
        }
        c->setLocalScaling(s.getLocalScaling());
        shapes_.push_back(std::move(c));
        return shapes_.back().get();
    }

    static void copy_surface(const btCollisionObject& from, btCollisionObject& to) {
        to.setCollisionFlags(from.getCollisionFlags());
        to.setFriction(from.getFriction());
        to.setRollingFriction(from.getRollingFriction());
        to.setSpinningFriction(from.getSpinningFriction());
        to.setRestitution(from.getRestitution());
        to.setContactProcessingThreshold(from.getContactProcessingThreshold());
        to.setCcdMotionThreshold(from.getCcdMotionThreshold());
        to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
        to.setUserIndex2(from.getUserIndex2());
        to.setUserIndex3(from.getUserIndex3());
        to.setWorldTransform(from.getWorldTransform());
        to.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
        to.setInterpolationLinearVelocity(from.getInterpolationLinearVelocity());
        to.setInterpolationAngularVelocity(from.getInterpolationAngularVelocity());
        to.setHitFraction(from.getHitFraction());
    }

    static void copy_activation(const btCollisionObject& from, btCollisionObject& to) {
        to.forceActivationState(from.getActivationState());
        to.setDeactivationTime(from.getDeactivationTime());
    }

    void copy(const btCollisionObject& o) {
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : 1;
        const int mask = proxy ? proxy->m_collisionFilterMask : -1;
        btCollisionShape* shape = clone(*o.getCollisionShape());
        if (const btRigidBody* src = btRigidBody::upcast(&o)) {
            const float inv_mass = src->getInvMass();
            const float mass = inv_mass > 0.0f ? 1.0f / inv_mass : 0.0f;
            const btVector3& ii = src->getInvInertiaDiagLocal();
            btVector3 inertia(ii.x() > 0 ? 1 / ii.x() : 0, ii.y() > 0 ? 1 / ii.y() : 0,
                              ii.z() > 0 ? 1 / ii.z() : 0);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_linearDamping = src->getLinearDamping();
            info.m_angularDamping = src->getAngularDamping();
            info.m_linearSleepingThreshold = src->getLinearSleepingThreshold();
            info.m_angularSleepingThreshold = src->getAngularSleepingThreshold();
            info.m_startWorldTransform = src->getWorldTransform();
            auto body = std::make_unique<btRigidBody>(info);
            copy_surface(o, *body);
            body->setFlags(src->getFlags());
            body->setLinearFactor(src->getLinearFactor());
            body->setAngularFactor(src->getAngularFactor());
            body->setLinearVelocity(src->getLinearVelocity());
            body->setAngularVelocity(src->getAngularVelocity());
            body->updateInertiaTensor();
            world_->addRigidBody(body.get(), group, mask);
            body->setGravity(src->getGravity());  // after joining, which sets the world's
            copy_activation(o, *body);
            bodies_.push_back(std::move(body));
        } else {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape);
            copy_surface(o, *obj);
            world_->addCollisionObject(obj.get(), group, mask);
            copy_activation(o, *obj);
            objects_.push_back(std::move(obj));
        }
    }

    btDefaultCollisionConstructionInfo info_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btHashedOverlappingPairCache pair_cache_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    RawFilter filter_;
    std::unique_ptr<RawWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

Census census(const btDiscreteDynamicsWorld& w) {
    Census c;
    const btCollisionObjectArray& objects = w.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const int flags = o->getCollisionFlags();
        if (const btRigidBody* b = btRigidBody::upcast(o)) {
            if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) {
                ++c.kinematic;
            } else if (b->getInvMass() == 0.0f) {
                ++c.static_bodies;
            } else {
                ++c.dynamic;
                if (b->isActive()) ++c.awake;
                if (b->getCcdMotionThreshold() > 0.0f) ++c.ccd;
                if (b->getCollisionShape()->isCompound()) ++c.compound;
            }
        } else if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
            ++c.triggers;
        } else {
            ++c.static_colliders;
        }
    }
    c.pairs = w.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
    c.manifolds = w.getDispatcher()->getNumManifolds();
    if (const auto* bp = dynamic_cast<const btDbvtBroadphase*>(w.getBroadphase())) {
        TreeWalk t;
        for (const btDbvt& set : bp->m_sets) {
            TreeWalk one;
            walk(set.m_root, 0, one);
            if (set.m_root) c.area_cost += one.area_sum / std::max(1e-9, area(set.m_root->volume));
            t.depth_sum += one.depth_sum;
            t.leaves += one.leaves;
            t.deepest = std::max(t.deepest, one.deepest);
        }
        c.leaf_depth = t.leaves ? t.depth_sum / t.leaves : 0.0;
        c.max_depth = t.deepest;
    }
    return c;
}

// ---------------------------------------------------------------- the copy's check

// A copy holds all that Bullet steps with: a small world with the arena's
// kinds of bodies (a walled floor, compound tanks, fast bouncing shells with
// CCD, tumbling chunks) is copied before its first step, and both are
// stepped alike. Returns the largest difference of any pose afterwards
// (position, and quaternion components); 0 when every pose is the same.
float copy_check(int steps) {
    using namespace engine;
    treadfire::GameLayers::install();
    World world;
    auto& physics = world.add_system<PhysicsWorld>();
    auto box = [&](const char* name, int layer, glm::vec3 at, glm::vec3 size,
                   GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = world.create(name, parent);
        o.set_layer(layer);
        o.transform().set_local_position(at);
        o.add_component<BoxCollider>().set_size(size);
        return o;
    };
    auto body = [](GameObject& o, float mass, glm::vec3 velocity) -> RigidBody& {
        auto& rb = o.add_component<RigidBody>();
        rb.set_mass(mass);
        rb.set_velocity(velocity);
        return rb;
    };
    box("Floor", treadfire::GameLayers::Ground, {0, -0.5f, 0}, {30, 1, 30});
    for (int side = 0; side < 4; ++side) {
        float d = side % 2 ? 1.0f : -1.0f;
        glm::vec3 at = side < 2 ? glm::vec3(15 * d, 1, 0) : glm::vec3(0, 1, 15 * d);
        box("Wall", treadfire::GameLayers::Scenery, at,
            side < 2 ? glm::vec3(1, 2, 30) : glm::vec3(30, 2, 1));
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& tank = box("Tank", treadfire::GameLayers::Enemy,
                               {-10.0f + 4.0f * i, 0.45f, 5.0f}, {1.2f, 0.6f, 1.6f});
        box("Turret", treadfire::GameLayers::Enemy, {0, 0.45f, 0}, {0.6f, 0.3f, 0.6f}, &tank);
        body(tank, 10.0f, {0, 0, -2.0f + 0.5f * i}).set_freeze_rotation(true, false, true);
    }
    PhysicsMaterial bouncy;
    bouncy.bounciness = 1.0f;
    bouncy.bounce_combine = MaterialCombine::Maximum;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = world.create("Shell");
        o.set_layer(i % 2 ? treadfire::GameLayers::PlayerBullet
                          : treadfire::GameLayers::EnemyBullet);
        o.transform().set_position({-12.0f + 0.6f * i, 0.6f, -6.0f + 0.3f * (i % 7)});
        auto& c = o.add_component<SphereCollider>();
        c.set_radius(0.1f);
        c.set_physics_material(bouncy);
        float a = 0.7f * static_cast<float>(i);
        body(o, 0.1f, {30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a)}).set_use_gravity(false);
    }
    for (int i = 0; i < 60; ++i) {
        GameObject& o =
            box("Chunk", treadfire::GameLayers::Debris,
                {-6.0f + 0.5f * (i % 24), 1.0f + 0.4f * (i / 24), -2.0f}, {0.25f, 0.2f, 0.3f});
        o.transform().set_rotation(glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 2, 3))));
        auto& rb = body(o, 0.5f, {std::sin(1.3f * i) * 3.0f, 2.0f, std::cos(0.7f * i) * 3.0f});
        rb.set_drag(0.5f);
        rb.set_angular_velocity({1.0f, 0.5f * (i % 3), 2.0f});
    }
    world.frame(0.0);  // joins everything; no step yet
    physics.sync_transforms();
    RawCopy copy(physics.bullet_world());
    for (int i = 0; i < steps; ++i) {
        physics.fixed_step(kDt);
        copy.step(kDt);
    }
    const btCollisionObjectArray& a = physics.bullet_world().getCollisionObjectArray();
    const btCollisionObjectArray& b = copy.world().getCollisionObjectArray();
    if (a.size() != b.size()) return INFINITY;
    float worst = 0.0f;
    for (int i = 0; i < a.size(); ++i) {
        const btTransform &ta = a[i]->getWorldTransform(), &tb = b[i]->getWorldTransform();
        worst = std::max(worst, (ta.getOrigin() - tb.getOrigin()).length());
        const btQuaternion qa = ta.getRotation(), qb = tb.getRotation();
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(qa[k] - qb[k]));
    }
    return worst;
}

// ---------------------------------------------------------------- figures

struct Figure {
    double mean = 0.0, p90 = 0.0, p99 = 0.0;
    std::size_t n = 0;
};

// Percentiles as --stats takes them: the sample at rank ceil(p * n).
Figure figure(std::vector<double> v) {
    Figure f;
    f.n = v.size();
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    for (double x : v) f.mean += x;
    f.mean /= static_cast<double>(v.size());
    auto at = [&](double p) {
        auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
        return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
    };
    f.p90 = at(0.9);
    f.p99 = at(0.99);
    return f;
}

int parse_count(const char* flag, const char* text, long least = 1) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < least || v > 100000) {
        std::fprintf(stderr, "bench_stress_floor: %s wants a whole number from %ld, not '%s'\n",
                     flag, least, text);
        std::exit(2);
    }
    return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
    int snapshots = 8, window = 60, frames = 60, warmup = 600;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--snapshots")
            snapshots = parse_count("--snapshots", argv[++i]);
        else if (i + 1 < argc && a == "--window")
            window = parse_count("--window", argv[++i]);
        else if (i + 1 < argc && a == "--frames")
            frames = parse_count("--frames", argv[++i]);
        else if (i + 1 < argc && a == "--warmup")
            warmup = parse_count("--warmup", argv[++i], 0);
        else {
            std::fprintf(stderr,
                         "usage: bench_stress_floor [--warmup W] [--snapshots K] [--window N] "
                         "[--frames F]\n");
            return 2;
        }
    }
    setenv("ALSOFT_DRIVERS", "null", 0);

    engine::Options o;
    o.headless = true;
    o.scene = treadfire::sandbox::kStressScene;
    o.data_dir = (std::filesystem::temp_directory_path() / "treadfire_bench_stress_floor").string();
    engine::App app(o, treadfire::game_hooks());
    std::string error;
    if (!app.start(error)) {
        std::fprintf(stderr, "bench_stress_floor: %s\n", error.c_str());
        return 1;
    }
    engine::World& w = app.world();
    auto* physics = w.system<engine::PhysicsWorld>();
    if (!physics) {
        std::fprintf(stderr, "bench_stress_floor: the world has no physics\n");
        return 1;
    }
    StepClock& clock = w.add_system<StepClock>(w);
    auto started = [&] { return w.scene_name() == o.scene && w.scene_started(); };
    for (int i = 0; i < 100 && !started(); ++i) app.step();
    if (!started()) {
        std::fprintf(stderr, "bench_stress_floor: %s did not start\n", o.scene.c_str());
        return 1;
    }
    for (int i = 0; i < warmup && !app.should_stop(); ++i) app.step();

    std::vector<double> frame_ms, raw_ms, between_ms;
    Census ours_sum, copy_sum;
    int enemies = 0, shells = 0, debris = 0, taken = 0;
    auto add = [](Census& sum, const Census& c) {
        sum.dynamic += c.dynamic;
        sum.awake += c.awake;
        sum.ccd += c.ccd;
        sum.compound += c.compound;
        sum.kinematic += c.kinematic;
        sum.static_bodies += c.static_bodies;
        sum.static_colliders += c.static_colliders;
        sum.triggers += c.triggers;
        sum.shapes += c.shapes;
        sum.pairs += c.pairs;
        sum.manifolds += c.manifolds;
        sum.leaf_depth += c.leaf_depth;
        sum.max_depth += c.max_depth;
        sum.area_cost += c.area_cost;
    };
    auto mean_from = [](const std::vector<double>& v, std::size_t first) {
        double sum = 0.0;
        for (std::size_t i = first; i < v.size(); ++i) sum += v[i];
        return v.size() > first ? sum / static_cast<double>(v.size() - first) : 0.0;
    };
    // One step of a copy, its CPU time added to `into`.
    auto timed_step = [](RawCopy& copy, std::vector<double>& into) {
        double t0 = cpu_ms();
        copy.step(kDt);
        into.push_back(cpu_ms() - t0);
    };

    for (int s = 0; s < snapshots && !app.should_stop(); ++s) {
        for (int i = 0; i < kSettleFrames && !app.should_stop(); ++i) app.step();
        clock.recording = true;
        const std::size_t first_frame = frame_ms.size(), first_step = clock.steps_ms.size();
        for (int i = 0; i < frames && !app.should_stop(); ++i) {
            double t0 = cpu_ms();
            app.step();
            frame_ms.push_back(cpu_ms() - t0);
        }
        clock.recording = false;

        ++taken;
        enemies += treadfire::sandbox::living_enemies(w);
        shells += treadfire::sandbox::live_shells(w);
        debris += treadfire::sandbox::debris_bodies(w);
        const btDiscreteDynamicsWorld& scene = physics->bullet_world();
        const Census now = census(scene);
        add(ours_sum, now);
        // Two copies of the same moment: one stepped back to back (its data
        // stays in the caches), one a step after each scene frame (the
        // game's work between its steps, as in the scene).
        RawCopy hot(scene), between(scene);
        for (int i = 0; i < kCopyWarmSteps; ++i) {
            hot.step(kDt);
            between.step(kDt);
        }
        Census c = census(hot.world());
        c.shapes = hot.shapes();
        add(copy_sum, c);
        const std::size_t first_raw = raw_ms.size(), first_between = between_ms.size();
        for (int i = 0; i < window; ++i) timed_step(hot, raw_ms);
        for (int i = 0; i < window && !app.should_stop(); ++i) {
            app.step();
            timed_step(between, between_ms);
        }
        std::printf(
            "snapshot %d at frame %llu: %d dynamic bodies (%d awake); frame %.3f ms, our step "
            "%.3f ms, raw Bullet %.3f ms/step (%.3f between frames)\n",
            s + 1, static_cast<unsigned long long>(w.time().frame_count), now.dynamic, now.awake,
            mean_from(frame_ms, first_frame), mean_from(clock.steps_ms, first_step),
            mean_from(raw_ms, first_raw), mean_from(between_ms, first_between));
    }
    if (taken == 0 || raw_ms.empty()) {
        std::fprintf(stderr, "bench_stress_floor: the run ended before the first snapshot\n");
        return 1;
    }

    constexpr int kCheckSteps = 300;
    const float check = copy_check(kCheckSteps);

    auto per = [taken](int total) { return static_cast<double>(total) / taken; };
    std::printf(
        "\nstress arena, mean of %d snapshots: %.0f enemy tanks, %.0f live shells, "
        "%.0f debris bodies\n",
        taken, per(enemies), per(shells), per(debris));
    std::printf(
        "bullet objects: %.0f dynamic bodies (%.0f awake, %.0f with CCD, %.0f compound), "
        "%.0f kinematic, %.0f static bodies, %.0f static colliders, %.0f triggers; "
        "%.0f shapes copied\n",
        per(ours_sum.dynamic), per(ours_sum.awake), per(ours_sum.ccd), per(ours_sum.compound),
        per(ours_sum.kinematic), per(ours_sum.static_bodies), per(ours_sum.static_colliders),
        per(ours_sum.triggers), per(copy_sum.shapes));
    std::printf(
        "broadphase pairs: scene %.0f, copy %.0f (after %d steps); "
        "contact manifolds: scene %.0f, copy %.0f\n",
        per(ours_sum.pairs), per(copy_sum.pairs), kCopyWarmSteps, per(ours_sum.manifolds),
        per(copy_sum.manifolds));
    std::printf(
        "broadphase trees: mean leaf depth scene %.1f (deepest %.0f), copy %.1f (deepest %.0f); "
        "node area over root area scene %.0f, copy %.0f\n",
        ours_sum.leaf_depth / taken, per(ours_sum.max_depth), copy_sum.leaf_depth / taken,
        per(copy_sum.max_depth), ours_sum.area_cost / taken, copy_sum.area_cost / taken);
    std::printf(
        "copy check: a test world and its copy, %d steps alike: largest pose difference %g%s\n",
        kCheckSteps, static_cast<double>(check), check == 0.0f ? " (the same)" : "");

    const Figure raw = figure(raw_ms), mid = figure(between_ms), step = figure(clock.steps_ms),
                 frame = figure(frame_ms);
    std::printf("\n%-44s %9s %9s %9s %8s\n", "cpu ms", "mean", "p90", "p99", "samples");
    auto row = [](const char* what, const Figure& f) {
        std::printf("%-44s %9.3f %9.3f %9.3f %8zu\n", what, f.mean, f.p90, f.p99, f.n);
    };
    row("raw Bullet step, back to back (copy)", raw);
    row("raw Bullet step, one per scene frame (copy)", mid);
    row("our PhysicsWorld step (scene)", step);
    row("whole frame (scene)", frame);
    std::printf(
        "(the scene steps 50 times a second at 60 frames a second: %.2f steps a frame)\n",
        static_cast<double>(step.n) / static_cast<double>(std::max<std::size_t>(1, frame.n)));
    std::printf(
        "\nstress physics floor: raw Bullet %.2f ms/step (p90 %.2f; %.2f, p90 %.2f between "
        "frames), our step %.2f ms (p90 %.2f), whole frame %.2f ms (p90 %.2f)\n",
        raw.mean, raw.p90, mid.mean, mid.p90, step.mean, step.p90, frame.mean, frame.p90);

    // The aims, against the copy stepped between scene frames: it runs with
    // the caches the game's work leaves, as our step does.
    struct Aim {
        const char* what;
        double value, aim;
        double against_hot;
    };
    std::printf("\n%-52s %8s %8s %s\n", "figure (means, this run)", "value", "aim", "");
    for (const Aim& a :
         {Aim{"our step / raw Bullet step", step.mean / mid.mean, 1.15, step.mean / raw.mean},
          Aim{"whole frame / raw Bullet step", frame.mean / mid.mean, 1.4, frame.mean / raw.mean}})
        std::printf("%-52s %7.2fx %7.2fx %-8s (%.2fx the copy stepped back to back)\n", a.what,
                    a.value, a.aim, a.value <= a.aim ? "met" : "NOT met", a.against_hot);
    return 0;
}
