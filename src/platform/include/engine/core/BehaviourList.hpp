// SPDX-License-Identifier: MIT
#pragma once
// Behaviours in the order they were registered with the world: the hook
// lists, the list of every behaviour and the lists by class. Removing one
// clears its entry, found through the place the behaviour keeps for that
// list, or by its registration number for lists it may not be in (those by
// class); the holes close once they make up half of the list, so the other
// behaviours (a scene's worth of cold objects) are not touched when a few go.
// Engine internal, used by World.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourList {
public:
    // `place`: which of a behaviour's places (Behaviour::kPlaces) keeps its
    // index in this list; -1 for a list found by registration number.
    explicit BehaviourList(int place = -1) : place_(place) {}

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
    int place_;
    std::vector<Behaviour*> items_;
    std::vector<std::uint64_t> orders_;  // registration numbers, ascending (place_ < 0)
    std::size_t holes_ = 0;
};

}  // namespace engine
