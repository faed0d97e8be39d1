// SPDX-License-Identifier: MIT
#include "replay/WatchBest.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "replay/Replay.hpp"
#include "replay/ReplayInstall.hpp"
#include "replay/ReplayShelf.hpp"
#include "replay/ViewerChoice.hpp"
#include "replay/ViewerScene.hpp"

namespace treadfire::replay {

// Shows a tile's WATCH button only while a best run of `level` is on the shelf, and opens that run
// in the viewer. Both methods look the file up afresh, so `level` must be set before the component
// is enabled.
void WatchBest::on_enable() {
    // The tile's panel opens after a win, so this looks afresh each time.
    const bool kept = !ReplayShelf::best_of(replay_folder(world()), level).empty();
    for (engine::Transform* child : game_object().transform().children())
        child->game_object().set_active(kept);
}

void WatchBest::watch() {
    std::string error;
    auto replay = Replay::load(ReplayShelf::best_of(replay_folder(world()), level), error);
    if (!replay) {
        engine::log_warning("watch: " + error);
        return;
    }
    // Filled before load_scene, as the viewer takes its run from this state.
    ViewerChoice& choice = world().state<ViewerChoice>();
    choice.replay = std::make_shared<const Replay>(std::move(*replay));
    choice.back_to = world().scene_name();
    world().load_scene(viewer_scene);
}

}  // namespace treadfire::replay
