// SPDX-License-Identifier: MIT
// The physics layer against raw Bullet on the same arena: 30 tank bodies,
// 300 small shells, 400 static boxes on a floor, 16 rays per tank every 10th
// step, 10 s of 50 Hz steps. Each side is built from the same plan, so both
// step the same bodies; the counters "ratio" and "ray_ratio" are ours / raw.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "level/GameLayers.hpp"

using namespace engine;
using treadfire::GameLayers;

namespace {

// The tank count is tied to the placement in make_plan(), which lays tanks out ten to a row with
// rows 18 apart. A fourth row would have its centre at z = 27, still on the floor; a fifth would
// fall outside it.
constexpr int kTanks = 30;
constexpr int kShells = 300;
constexpr int kGrid = 20;  // 20 x 20 = 400 static boxes
constexpr int kSteps = 500;
constexpr int kRaysPerTank = 16;
constexpr float kDt = 0.02f;
constexpr float kRayLength = 15.0f;

// A small deterministic generator shared by both sides.
struct Lcg {
    std::uint32_t s;
    // The multiply and add wrap modulo 2^32, which unsigned arithmetic guarantees. Dropping the
    // low 8 bits leaves 24, which a float holds exactly, so the result lies in [0, 1) and never
    // rounds up to 1.
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

// shells, shell_velocity and shell_layer run in parallel: index i is the same shell in all three,
// so they must grow together.
struct Plan {
    std::vector<glm::vec3> boxes, tanks, shells, shell_velocity;
    std::vector<int> shell_layer;
};

Plan make_plan() {
    Plan p;
    // The fixed seed makes every call return the same plan. Adding or reordering a draw changes
    // all the shells after it.
    Lcg r{7};
    // Centres run from -28.5 to 28.5 in steps of 3, which leaves lanes 2 wide between the unit
    // boxes.
    for (int x = 0; x < kGrid; ++x)
        for (int z = 0; z < kGrid; ++z)
            p.boxes.push_back({-28.5f + 3.0f * x, 0.5f, -28.5f + 3.0f * z});
    // Tank 13 gets x = -27 + 3 * 3 * 2 = -9 and z = -27 + 6 * 1 * 3 = -9, midway between the boxes
    // at -10.5 and -7.5, so no tank starts inside a box.
    for (int i = 0; i < kTanks; ++i)
        p.tanks.push_back({-27.0f + 3.0f * (i % 10) * 2, 0.5f, -27.0f + 6.0f * (i / 10) * 3});
    for (int i = 0; i < kShells; ++i) {
        // Braced initialisers are evaluated left to right, so x takes the first draw and z the
        // second, whatever the compiler.
        p.shells.push_back({-28.0f + 56.0f * r.next(), 0.6f, -28.0f + 56.0f * r.next()});
        float a = 6.2831853f * r.next();
        p.shell_velocity.push_back({15.0f * std::cos(a), 0.0f, 15.0f * std::sin(a)});
        p.shell_layer.push_back(i % 2 ? GameLayers::PlayerBullet : GameLayers::EnemyBullet);
    }
    return p;
}

// The heading depends only on the tank and the step number, with no generator state carried over.
// Both sides therefore get the same headings even though they visit the tanks in different ways.
glm::vec3 drive_direction(std::uint32_t tank, std::uint32_t step) {
    Lcg r{tank * 7919u + step * 104729u};
    float a = 6.2831853f * r.next();
    return {std::cos(a), 0.0f, std::sin(a)};
}

// Unit directions in the horizontal plane, 360 / 16 = 22.5 degrees apart; i = 4 points along +z.
glm::vec3 ray_direction(int i) {
    float a = 6.2831853f * static_cast<float>(i) / kRaysPerTank;
    return {std::cos(a), 0.0f, std::sin(a)};
}

// ---------------------------------------------------------------- ours

struct TankBrain : Behaviour {
    std::uint32_t index = 0;
    std::uint32_t steps = 0;
    // Counts ray hits and new contacts together, while Raw::hits counts rays only, so the two
    // totals are not comparable.
    int hits = 0;
    double ray_seconds = 0.0;
    void on_physics_step() override {
        // Acts when the old count is 0, 10, 20 and so on. The increment has already happened when
        // steps is used below, so drive_direction() sees 1, 11, 21; Raw::run() passes step + 1 to
        // match.
        if (steps++ % 10 != 0) return;
        auto& rb = *game_object().get_component<RigidBody>();
        rb.set_velocity(drive_direction(index, steps) * 4.0f);
        // The start point is inside the tank's own box, whose half height is 0.4. Leaving the
        // Enemy layer out of the mask keeps the tank itself, and the other tanks, from ending the
        // ray.
        glm::vec3 from = transform().position() + glm::vec3(0, 0.2f, 0);
        // The clock is read around each tank's 16 rays, whereas Raw reads it once around the rays
        // of all the tanks.
        auto t0 = std::chrono::steady_clock::now();
        RaycastHit hit;
        for (int i = 0; i < kRaysPerTank; ++i)
            hits += world().system<PhysicsWorld>()->raycast(from, ray_direction(i), kRayLength,
                                                            ~(1u << GameLayers::Enemy), hit);
        ray_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    void on_contact_begin(const Collision&) override { ++hits; }
    void on_contact_stay(const Collision&) override {}
};

// Puts a contact handler on each shell, so our time includes delivering these events; the raw side
// has no counterpart.
struct ShellCounter : Behaviour {
    int contacts = 0;
    void on_contact_begin(const Collision&) override { ++contacts; }
};

struct Ours {
    World world;
    // Initialised from world, so it must stay declared after it.
    PhysicsWorld& physics = world.add_system<PhysicsWorld>();
    std::vector<TankBrain*> brains;

    explicit Ours(const Plan& p) {
        GameLayers::install();
        GameObject& floor = world.create("Floor");
        floor.set_layer(GameLayers::Ground);
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<BoxCollider>().set_size({60, 1, 60});
        for (glm::vec3 b : p.boxes) {
            GameObject& o = world.create("Box");
            o.set_layer(GameLayers::Scenery);
            o.transform().set_position(b);
            o.add_component<BoxCollider>();
        }
        for (std::size_t i = 0; i < p.tanks.size(); ++i) {
            GameObject& o = world.create("Tank");
            o.set_layer(GameLayers::Enemy);
            o.transform().set_position(p.tanks[i]);
            o.add_component<BoxCollider>().set_size({1.2f, 0.8f, 1.6f});
            auto& rb = o.add_component<RigidBody>();
            rb.set_mass(10.0f);
            // Leaves only the turn about the vertical axis free, as the angular factor (0, 1, 0)
            // does in Raw.
            rb.set_freeze_rotation(true, false, true);
            auto& brain = o.add_component<TankBrain>();
            brain.index = static_cast<std::uint32_t>(i);
            brains.push_back(&brain);
        }
        // With Maximum, a shell of bounciness 1 against a surface of 0 bounces with 1; an average
        // would give 0.5 and the shells would soon slow down.
        PhysicsMaterial bouncy;
        bouncy.bounciness = 1.0f;
        bouncy.bounce_combine = MaterialCombine::Maximum;
        for (std::size_t i = 0; i < p.shells.size(); ++i) {
            GameObject& o = world.create("Shell");
            o.set_layer(p.shell_layer[i]);
            o.transform().set_position(p.shells[i]);
            auto& c = o.add_component<SphereCollider>();
            c.set_radius(0.1f);
            c.set_physics_material(bouncy);
            auto& rb = o.add_component<RigidBody>();
            rb.set_mass(0.1f);
            rb.set_use_gravity(false);
            rb.set_velocity(p.shell_velocity[i]);
            o.add_component<ShellCounter>();
        }
        world.frame(0.0);  // starts the behaviours; no step yet
    }
    void run() {
        for (int i = 0; i < kSteps; ++i) world.frame(kDt);
    }
    double ray_seconds() const {
        double s = 0;
        for (auto* b : brains) s += b->ray_seconds;
        return s;
    }
};

// ---------------------------------------------------------------- raw Bullet

// The same speculative-contact choice as the physics layer.
struct SweptWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Bullet calls this in each internal step. The override only drops existing predictive
    // contacts and makes no new ones; the swept motion test set up by the CCD values below is
    // separate and still runs.
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// Member order matters: the world keeps pointers to the configuration, dispatcher, broadphase and
// solver, so they come before it and outlive it. The shapes are shared by many bodies and must
// outlive those too.
struct Raw {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so these are half the sizes given to set_size() in Ours: the
    // tank's 1.2 x 0.8 x 1.6 becomes 0.6, 0.4, 0.8.
    btBoxShape floor_shape{btVector3(30, 0.5f, 30)};
    btBoxShape box_shape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape tank_shape{btVector3(0.6f, 0.4f, 0.8f)};
    btSphereShape shell_shape{0.1f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> tanks, shells;
    double ray_seconds = 0.0;
    int hits = 0;

    // The layer's material rules (average friction 0.6, bounce combined per
    // the colliders' modes), so that both sides simulate the same contacts.
    static void same_material(btCollisionObject& o, float bounciness,
                              MaterialCombine bounce = MaterialCombine::Average) {
        o.setFriction(0.6f);
        o.setRestitution(bounciness);
        // Bullet gives the user indices no meaning of its own; they carry the combine modes as
        // plain integers, with the bounce mode in index 3.
        o.setUserIndex2(static_cast<int>(MaterialCombine::Average));
        o.setUserIndex3(static_cast<int>(bounce));
    }
    static int bit(int layer) { return static_cast<int>(1u << layer); }
    static int mask(int layer) { return static_cast<int>(Layers::table().meets(layer)); }

    // The transform is set before the object is added, because adding computes its bounding box
    // from it. Marking the object as sleeping then lets the world skip that box in each step,
    // given setForceUpdateAllAabbs(false).
    void add_static(btCollisionShape& s, glm::vec3 p, int layer) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&s);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        same_material(*o, 0.0f);
        world.addCollisionObject(o.get(), bit(layer), mask(layer));
        o->setActivationState(ISLAND_SLEEPING);
        statics.push_back(std::move(o));
    }
    // Without a motion state the body starts at the origin, so its position is set afterwards and
    // callers add it to the world only then. Bullet scales the angular velocity by (1 -
    // damping)^dt in a step; the damping formula below turns that into 1 / (1 + 0.05 * 0.02),
    // about 0.999.
    std::unique_ptr<btRigidBody> make_body(btCollisionShape& s, float mass, glm::vec3 p) {
        btVector3 inertia;
        s.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &s, inertia);
        auto b = std::make_unique<btRigidBody>(info);
        same_material(*b, 0.0f);
        // Angular drag 0.05 per second, as the layer's default.
        b->setDamping(0.0f, 1.0f - std::pow(1.0f + 0.05f * kDt, -1.0f / kDt));
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        return b;
    }

    explicit Raw(const Plan& p) {
        // mask() reads the layer table, so the layers are installed before the first object is
        // added.
        GameLayers::install();
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        add_static(floor_shape, {0, -0.5f, 0}, GameLayers::Ground);
        for (glm::vec3 b : p.boxes) add_static(box_shape, b, GameLayers::Scenery);
        for (glm::vec3 t : p.tanks) {
            auto b = make_body(tank_shape, 10.0f, t);
            b->setAngularFactor(btVector3(0, 1, 0));
            // Bullet sweeps a body only when it moves further than this in one step. A tank driven
            // at 4 covers 0.08 and stays below 0.4; a shell at 15 covers 0.3, above its threshold
            // of 0.1.
            b->setCcdMotionThreshold(0.4f);
            b->setCcdSweptSphereRadius(0.32f);
            world.addRigidBody(b.get(), bit(GameLayers::Enemy), mask(GameLayers::Enemy));
            tanks.push_back(std::move(b));
        }
        for (std::size_t i = 0; i < p.shells.size(); ++i) {
            auto b = make_body(shell_shape, 0.1f, p.shells[i]);
            same_material(*b, 1.0f, MaterialCombine::Maximum);
            // addRigidBody() gives a body the world's gravity unless this flag is set, so it must
            // come before the add. The existing flags are kept by the OR.
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setCcdMotionThreshold(0.1f);
            b->setCcdSweptSphereRadius(0.08f);
            world.addRigidBody(b.get(), bit(p.shell_layer[i]), mask(p.shell_layer[i]));
            b->setGravity(btVector3(0, 0, 0));
            b->setLinearVelocity(btVector3(p.shell_velocity[i].x, 0, p.shell_velocity[i].z));
            shells.push_back(std::move(b));
        }
    }
    void run() {
        for (int step = 0; step < kSteps; ++step) {
            if (step % 10 == 0) {
                for (std::size_t i = 0; i < tanks.size(); ++i) {
                    glm::vec3 v = drive_direction(static_cast<std::uint32_t>(i),
                                                  static_cast<std::uint32_t>(step + 1)) *
                                  4.0f;
                    tanks[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
                    // Setting a velocity does not wake a sleeping body; without this call a tank
                    // that had come to rest would ignore its new heading.
                    tanks[i]->activate(true);
                }
                auto t0 = std::chrono::steady_clock::now();
                for (auto& t : tanks) {
                    btVector3 from = t->getWorldTransform().getOrigin() + btVector3(0, 0.2f, 0);
                    for (int r = 0; r < kRaysPerTank; ++r) {
                        glm::vec3 d = ray_direction(r) * kRayLength;
                        btVector3 to = from + btVector3(d.x, d.y, d.z);
                        btCollisionWorld::ClosestRayResultCallback cb(from, to);
                        // Bullet checks the filter both ways. A group of -1 has every bit set, so
                        // an object's own mask does not reject the ray, and the mask on the next
                        // line alone decides what it can hit.
                        cb.m_collisionFilterGroup = -1;
                        cb.m_collisionFilterMask = ~bit(GameLayers::Enemy);
                        world.rayTest(from, to, cb);
                        hits += cb.hasHit();
                    }
                }
                ray_seconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            }
            // With zero substeps Bullet advances by exactly one step of the given length, with no
            // leftover time and no interpolation.
            world.stepSimulation(kDt, 0, kDt);
        }
    }
    // The vectors are destroyed before the world, which would be left with pointers to dead
    // bodies, so everything is taken out of it first.
    ~Raw() {
        for (auto& b : shells) world.removeRigidBody(b.get());
        for (auto& b : tanks) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
};

double seconds_of(auto&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Both sides in one iteration, alternating which goes first, so machine
// noise hits both alike.
void BM_TenSecondsOursVsRaw(benchmark::State& state) {
    Plan plan = make_plan();
    double ours_total = 0, raw_total = 0, ours_rays = 0, raw_rays = 0;
    bool ours_first = false;
    for (auto _ : state) {
        // Flipped before use, so ours goes first in iterations 1, 3, 5 and raw in the even ones.
        ours_first = !ours_first;
        state.PauseTiming();
        // Both sides are built anew for each iteration, since a run moves the bodies. Building and
        // teardown stay outside the benchmark's own timing as well as the seconds_of() totals.
        auto raw = std::make_unique<Raw>(plan);
        auto ours = std::make_unique<Ours>(plan);
        state.ResumeTiming();
        if (ours_first) {
            ours_total += seconds_of([&] { ours->run(); });
            raw_total += seconds_of([&] { raw->run(); });
        } else {
            raw_total += seconds_of([&] { raw->run(); });
            ours_total += seconds_of([&] { ours->run(); });
        }
        ours_rays += ours->ray_seconds();
        raw_rays += raw->ray_seconds;
        state.PauseTiming();
        ours.reset();
        raw.reset();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours_total / n;
    state.counters["raw_ms"] = 1e3 * raw_total / n;
    // A ratio of totals, not a mean of ratios: 1.2 means our side took 20 % longer overall. The
    // ray times are also part of ours_ms and raw_ms.
    state.counters["ratio"] = ours_total / raw_total;
    state.counters["ours_rays_ms"] = 1e3 * ours_rays / n;
    state.counters["raw_rays_ms"] = 1e3 * raw_rays / n;
    state.counters["ray_ratio"] = ours_rays / raw_rays;
}
BENCHMARK(BM_TenSecondsOursVsRaw)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Rays alone on the settled arena, many times over: ours against bare rayTest.
void BM_RaysOursVsRaw(benchmark::State& state) {
    Plan plan = make_plan();
    // run() is not called on either side here, so the bodies keep the plan's starting positions
    // and each iteration casts the same rays.
    Ours ours(plan);
    Raw raw(plan);
    double ours_total = 0, raw_total = 0;
    // Taken from our tanks but used for both sides, so each casts the same 30 * 16 = 480 rays.
    std::vector<glm::vec3> origins;
    for (auto* b : ours.brains)
        origins.push_back(b->transform().position() + glm::vec3(0, 0.2f, 0));
    int hits = 0;
    for (auto _ : state) {
        ours_total += seconds_of([&] {
            RaycastHit hit;
            for (glm::vec3 o : origins)
                for (int r = 0; r < kRaysPerTank; ++r)
                    hits += ours.physics.raycast(o, ray_direction(r), kRayLength,
                                                 ~(1u << GameLayers::Enemy), hit);
        });
        raw_total += seconds_of([&] {
            for (glm::vec3 o : origins)
                for (int r = 0; r < kRaysPerTank; ++r) {
                    btVector3 from(o.x, o.y, o.z);
                    glm::vec3 d = ray_direction(r) * kRayLength;
                    btVector3 to = from + btVector3(d.x, d.y, d.z);
                    btCollisionWorld::ClosestRayResultCallback cb(from, to);
                    cb.m_collisionFilterGroup = -1;
                    cb.m_collisionFilterMask = ~Raw::bit(GameLayers::Enemy);
                    raw.world.rayTest(from, to, cb);
                    hits += cb.hasHit();
                }
        });
    }
    // Uses the sum of both sides' hits, so the compiler cannot discard the casts as unused work.
    benchmark::DoNotOptimize(hits);
    // Time for all 480 rays of one iteration, not for one ray: 960 would mean 2 microseconds each.
    state.counters["ours_us"] = 1e6 * ours_total / static_cast<double>(state.iterations());
    state.counters["raw_us"] = 1e6 * raw_total / static_cast<double>(state.iterations());
    state.counters["ray_ratio"] = ours_total / raw_total;
}
BENCHMARK(BM_RaysOursVsRaw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
