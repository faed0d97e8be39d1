#include "GameRegistry.hpp"

namespace treadfire {

engine::GameHooks game_hooks() {
    engine::GameHooks hooks;
    hooks.first_scene = "GDPR";
    return hooks;
}

}  // namespace treadfire
