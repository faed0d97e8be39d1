// SPDX-License-Identifier: MIT
#include "editor/PlayScenes.hpp"

#include "editor/CustomLevels.hpp"
#include "editor/LevelWayOut.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "level/Locations.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::editor {

namespace {

// Turns a made level into a loadable scene: `play` overwrites the map's header fields for records,
// exit and unlocking, registers a builder under the scene name and then asks for that scene. The
// two public functions differ only in the scene, the record name and the exit they pass.
void play(engine::World& world, const char* scene, LevelMap map, std::string records,
          std::string way_out) {
    map.name = std::move(records);
    map.Cname_next_level = way_out;
    // The first level is always open, so going on opens nothing new.
    map.name_next_level_save = Locations::unlock_key(0, 1);
    map.Winter_n = map.Desert_n = false;
    // The builder owns its map and exit name, as it runs after this function has returned.
    world.scenes().register_scene(
        scene, [m = std::move(map), out = std::move(way_out)](engine::World& w) {
            content::build_level_scene(w, m);
            w.create("LevelWayOut").add_component<LevelWayOut>().scene = out;
        });
    world.load_scene(scene);
}

}  // namespace

void play_test(engine::World& world, LevelMap map) {
    play(world, kTestPlayScene, std::move(map), "", "editor");
}

void play_my_level(engine::World& world, LevelMap map, const std::string& name) {
    play(world, kMyLevelScene, std::move(map), CustomLevels::record_name(name), "menu");
}

}  // namespace treadfire::editor
