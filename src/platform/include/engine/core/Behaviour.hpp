// SPDX-License-Identifier: MIT
#pragma once
// Game logic attached to a GameObject, driven by the world's hooks.
//
// Hook order within a frame (see World::frame):
//   on_create   inside spawn/add (or on first activation of an inactive object)
//   on_enable   after on_create, and whenever it becomes enabled and active
//   on_start    once, at the beginning of the first frame after creation
//   on_physics_step, contact/trigger hooks   per fixed step (0.02 s)
//   on_frame    every frame      on_late_frame   after the frame's sequences
//   on_disable / on_destroy   when switched off / destroyed
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {

class Collider;
struct Collision;
class Inspector;
namespace detail {
struct RunningSequence;
}

class Behaviour : public Component {
public:
    virtual void on_create() {}
    virtual void on_start() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    // The defaults mark themselves unused, so the world stops calling hooks
    // a class does not override (keeps 10,000 idle behaviours cheap).
    virtual void on_frame() { unused_hooks_ |= kFrameHook; }
    virtual void on_physics_step() { unused_hooks_ |= kPhysicsHook; }
    virtual void on_late_frame() { unused_hooks_ |= kLateHook; }
    virtual void on_contact_begin(const Collision&) {}
    virtual void on_contact_stay(const Collision&) {}
    virtual void on_contact_end(const Collision&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    // Publishes plain-value fields for the state dump and debug views.
    virtual void inspect(Inspector&) {}

    // Class name without namespace, for dumps and logs.
    std::string type_name() const;

    // Starts a sequence; it runs at once until its first wait.
    void start_sequence(std::string name, Sequence sequence);
    void start_sequence(Sequence sequence) { start_sequence({}, std::move(sequence)); }
    // Stops every running sequence of this behaviour with that name.
    void stop_sequence(std::string_view name);
    void stop_all_sequences();
    bool sequence_running(std::string_view name) const;

    bool started() const { return started_; }
    Behaviour* as_behaviour() override { return this; }

protected:
    void on_effective_change(bool active) override;
    void on_detach() override;

private:
    friend class World;
    friend class BehaviourList;
    static constexpr unsigned kFrameHook = 1, kPhysicsHook = 2, kLateHook = 4;
    unsigned unused_hooks_ = 0;
    bool created_ = false;
    bool started_ = false;
    bool unregistered_ = false;
    std::uint64_t order_ = 0;  // registration number (BehaviourList)
    // Indexes in the world's lists of every behaviour and its hook lists.
    static constexpr int kPlaces = 5;
    std::size_t places_[kPlaces] = {};
    std::vector<detail::RunningSequence*> sequences_;  // started and not yet released
};

}  // namespace engine
