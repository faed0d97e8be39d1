// SPDX-License-Identifier: MIT
#pragma once
// A list of callbacks fired together: a button's click, a toggle's or a
// slider's value change. Scenes bind game handlers to it by code.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void add_listener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    // Calls every listener in the order added. A listener may add or remove
    // listeners; that takes effect from the next invoke.
    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
