// SPDX-License-Identifier: MIT
#include "editor/LevelPreview.hpp"

#include "engine/app/BackdropWorld.hpp"
#include "engine/core/World.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::editor {

namespace {
// Registers a map as a scene in a world of its own and loads it there. The scene name is the same
// for each map, so show() must register the new one before it asks for the load.
constexpr const char* kScene = "editor_view";
}

LevelPreview::LevelPreview(engine::World& host)
    : world_(std::make_unique<engine::BackdropWorld>(host, 1)) {}

LevelPreview::~LevelPreview() = default;

void LevelPreview::show(LevelMap map) {
    map.name.clear();
    world_->inside(
        [&map](engine::World& w) { content::register_map_scene(w, kScene, std::move(map)); });
    world_->load_scene(kScene);
}

void LevelPreview::frame(double real_dt) {
    world_->frame(real_dt);
}

}  // namespace treadfire::editor
