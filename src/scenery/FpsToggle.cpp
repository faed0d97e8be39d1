#include "scenery/FpsToggle.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace treadfire {

void FpsToggle::on_frame() {
    auto* input = world().system<engine::Input>();
    engine::GameObject* o = overlay.get();
    if (input && o && input->key_down(engine::Key::F3)) o->set_active(!o->active_self());
}

void FpsToggle::inspect(engine::Inspector& in) {
    engine::GameObject* o = overlay.get();
    in.field("shown", o && o->active_self());
}

}  // namespace treadfire
