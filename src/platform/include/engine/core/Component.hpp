// SPDX-License-Identifier: MIT
#pragma once
// Base of everything attached to a GameObject: behaviours, renderers,
// colliders, rigid bodies, audio sources, UI elements.
#include <cstddef>
#include <new>
#include "engine/core/ComponentPool.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class GameObject;
class Behaviour;
class Transform;
class World;
class PrefStore;
class Random;
struct Time;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& game_object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    // What the owner's world hands the code running in it: its clock, its
    // random source, and its view of the preference store (a backdrop's is
    // a scratch copy of the player's).
    Time& time() const;
    Random& rng() const;
    // Integer draw from [a, b), never b; float draw between a and b, both ends included.
    int random_range(int a, int b) const;
    float random_range(float a, float b) const;
    PrefStore& prefs() const;

    // Components that can be switched off (renderers, colliders, behaviours).
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool is_active_and_enabled() const;

    // Cheap type test used by the frame loop.
    virtual Behaviour* as_behaviour() { return nullptr; }

    // Components come from pools of equal-sized blocks (ComponentPool), so
    // that those made one after another sit side by side for the hook loops.
    static void* operator new(std::size_t size) { return ComponentPool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        ComponentPool::release(p, size);
    }
    // Over-aligned components use the ordinary allocator.
    static void* operator new(std::size_t size, std::align_val_t a) {
        return ::operator new(size, a);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
        ::operator delete(p, a);
    }

protected:
    Component() = default;
    // Called by the owner when the component joins a live object and when it
    // leaves (destruction or removal). Systems register and unregister here.
    virtual void on_attach() {}
    virtual void on_detach() {}
    // The component's effective state (enabled and active in the hierarchy)
    // changed; behaviours turn this into their enable/disable hooks.
    virtual void on_effective_change(bool /*active*/) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool attached_ = false;   // on_attach has run
    bool effective_ = false;  // last reported effective state
    bool removed_ = false;    // scheduled for removal
};

}  // namespace engine
