// SPDX-License-Identifier: MIT
#include "scenery/FpsToggle.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"

namespace treadfire {

// Flips the overlay's own active flag on each F3 press; without an input system or an overlay
// nothing happens.
void FpsToggle::on_frame() {
    auto* input = world().system<engine::Input>();
    engine::GameObject* o = overlay.get();
    if (input && o && input->key_down(engine::Key::F3)) o->set_active(!o->active_self());
}

// An empty overlay reference is reported as not shown.
void FpsToggle::inspect(engine::Inspector& in) {
    engine::GameObject* o = overlay.get();
    in.field("shown", o && o->active_self());
}

}  // namespace treadfire
