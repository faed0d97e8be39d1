#pragma once
// Behaviours in the order they were registered with the world: the hook
// lists, the list of every behaviour and the lists by class. Removing one
// clears its entry, found by its registration number, so the behaviour
// itself is not read (a scene's worth of cold objects is not touched when a
// few go); the holes close once they make up half of the list. Engine
// internal, used by World.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourList {
public:
    // `b` must have been registered after every behaviour already listed.
    void add(Behaviour& b);
    // Clears b's entry; nothing happens when it is not listed.
    void remove(const Behaviour& b);
    // Clears entry i (a hook the behaviour does not use).
    void clear_at(std::size_t i) {
        if (items_[i]) {
            items_[i] = nullptr;
            ++holes_;
        }
    }
    // Entries, holes (null) included; valid until the next add.
    std::size_t size() const { return items_.size(); }
    Behaviour* const* data() const { return items_.data(); }
    const std::vector<Behaviour*>& items() const { return items_; }
    std::size_t count() const { return items_.size() - holes_; }
    // Closes the holes when they are half the list or more; never while the
    // list is being walked.
    void close_holes();

private:
    std::vector<Behaviour*> items_;
    std::vector<std::uint64_t> orders_;  // registration numbers, ascending
    std::size_t holes_ = 0;
};

}  // namespace engine
