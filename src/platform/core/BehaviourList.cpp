// SPDX-License-Identifier: MIT
#include "engine/core/BehaviourList.hpp"

#include <algorithm>

#include "engine/core/Behaviour.hpp"

namespace engine {

// Keeps behaviours in registration order and finds an entry in one of two ways: by an index stored
// in the behaviour when place_ is 0 or more, otherwise by binary search in orders_, which runs
// parallel to items_.
void BehaviourList::add(Behaviour& b) {
    if (place_ >= 0)
        b.places_[place_] = items_.size();
    else
        orders_.push_back(b.order_);
    items_.push_back(&b);
}

void BehaviourList::remove(const Behaviour& b) {
    if (place_ >= 0) {
        const std::size_t i = b.places_[place_];
        // The stored index may be out of date, so the entry must really be b.
        if (i < items_.size() && items_[i] == &b) clear_at(i);
        return;
    }
    auto it = std::lower_bound(orders_.begin(), orders_.end(), b.order_);
    if (it == orders_.end() || *it != b.order_) return;
    clear_at(static_cast<std::size_t>(it - orders_.begin()));
}

void BehaviourList::close_holes() {
    // With eight entries, three holes stay (6 < 8) and four are closed.
    if (holes_ == 0 || holes_ * 2 < items_.size()) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (Behaviour* b = items_[i]) {
            items_[w] = b;
            if (place_ >= 0)
                b->places_[place_] = w;
            else
                orders_[w] = orders_[i];
            ++w;
        }
    items_.resize(w);
    if (place_ < 0) orders_.resize(w);
    holes_ = 0;
}

}  // namespace engine
