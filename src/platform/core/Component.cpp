// SPDX-License-Identifier: MIT
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Gives a component shortcuts to its object's transform and its world's services, and keeps its
// enabled flag. The shortcuts follow object_ without a null test, so they need an attached
// component.
Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
Time& Component::time() const {
    return object_->world().time();
}
Random& Component::rng() const {
    return object_->world().random();
}
int Component::random_range(int a, int b) const {
    return rng().range(a, b);
}
float Component::random_range(float a, float b) const {
    return rng().range(a, b);
}
PrefStore& Component::prefs() const {
    return object_->world().prefs();
}

// Before the object is live, or once it is destroyed, only the flag is stored and the world is not
// told.
void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_ && object_->live_ && !object_->destroyed_)
        object_->world().refresh_effective(*this);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && object_ && object_->active_in_hierarchy();
}

}  // namespace engine
