// SPDX-License-Identifier: MIT
#pragma once
// A small physics scene for tests on the headless world: a layer table of its
// own, a floor, and helpers for walls, bodies and recording hook listeners.
#include <string>
#include <vector>

#include "engine/core/LayerTable.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "platform/HeadlessWorld.hpp"

namespace sandbox {

using namespace engine;

// Logs every contact and trigger hook as "<own name>:<hook>:<other object name>".
struct HookLog : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> begins;
    void note(const char* what, const GameObject* other) {
        log->push_back(game_object().name() + ":" + what + ":" + (other ? other->name() : "?"));
    }
    void on_contact_begin(const Collision& c) override {
        begins.push_back(c);
        note("begin", c.game_object);
    }
    void on_contact_stay(const Collision& c) override { note("stay", c.game_object); }
    void on_contact_end(const Collision& c) override { note("end", c.game_object); }
    void on_trigger_enter(Collider& c) override { note("enter", &c.game_object()); }
    void on_trigger_exit(Collider& c) override { note("exit", &c.game_object()); }
};

struct Sandbox : treadfire::testing::HeadlessWorld {
    // The sandbox's layers. Pickups fall through the ground; loose pieces
    // land on it but pass through hulls. Every other pair meets.
    static constexpr int Ground = 8;
    static constexpr int Pickup = 9;
    static constexpr int Hull = 10;
    static constexpr int Loose = 11;

    PhysicsWorld& physics = *world.system<PhysicsWorld>();
    std::vector<std::string> log;

    Sandbox() {
        LayerTable t;
        t.add(Ground, "Ground", LayerTable::all & ~LayerTable::bit(Pickup));
        t.add(Pickup, "Pickup", LayerTable::all & ~LayerTable::bit(Ground));
        t.add(Hull, "Hull", LayerTable::all & ~LayerTable::bit(Loose));
        t.add(Loose, "Loose", LayerTable::all & ~LayerTable::bit(Hull));
        Layers::install(t);
    }

    // One frame of one fixed step.
    void step(int n = 1) { frames(n, 0.02); }

    GameObject& box(std::string name, glm::vec3 pos, glm::vec3 size, int layer = Layers::Default) {
        GameObject& o = world.create(std::move(name));
        o.transform().set_position(pos);
        o.set_layer(layer);
        o.add_component<BoxCollider>().set_size(size);
        return o;
    }
    GameObject& floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}, Ground); }
    GameObject& wall(glm::vec3 pos, glm::vec3 size = {0.5f, 4, 8}) {
        return box("Wall", pos, size);
    }

    RigidBody& body(GameObject& o, float mass = 1.0f, bool gravity = true) {
        auto& rb = o.add_component<RigidBody>();
        rb.set_mass(mass);
        rb.set_use_gravity(gravity);
        return rb;
    }
    GameObject& ball(std::string name, glm::vec3 pos, float radius, float mass = 1.0f,
                     bool gravity = true) {
        GameObject& o = world.create(std::move(name));
        o.transform().set_position(pos);
        o.add_component<SphereCollider>().set_radius(radius);
        body(o, mass, gravity);
        return o;
    }
    HookLog& listen(GameObject& o) {
        auto& h = o.add_component<HookLog>();
        h.log = &log;
        return h;
    }
    // Log entries that mention `hook`, in order.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& s : log)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
};

}  // namespace sandbox
