// SPDX-License-Identifier: MIT
#pragma once
// Level scenes built from the maps in data/levels: the ground, the sun
// "Directional light", the arena cells (borders, bricks, breakables,
// barrels, crates, trees, rocks), the start marker "StartPlayerPosition",
// the enemy spawner with its three spawn points, and last the level
// bootstrap LEVEL_MANAGER with the in-level manager, camera and tank
// templates, so that its creation hook finds the marker.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneTable.hpp"

#include "templates/LevelMap.hpp"

namespace engine {
class World;
}

namespace treadfire::content {

void build_level_scene(engine::World& world, const LevelMap& map);
// The same for a map that is not one of the shipped files: whatever its
// header says, winning it goes back to the menu and opens no shipped level
// or location, so a crafted map cannot open what the player has not won.
void build_made_level_scene(engine::World& world, const LevelMap& map);

// A level scene for a map that is not one of the shipped files (a level
// code, a map named on the command line, a test play from the editor):
// registers `scene` in this world's scene list, or gives a scene of that
// name the new map, so it loads, restarts and is played by the bot as any
// level, built by build_made_level_scene. Its stars and best time are kept
// under the map's name ("" keeps none). Returns the scene's build index.
int register_map_scene(engine::World& world, std::string_view scene, LevelMap map);

// Reads map text by the same parser and rules as a map file, registers it
// as `scene` (its records kept under that name) and asks the world to open
// it at the end of the frame. A refused map changes nothing: false, with
// `error` as "source:line:column: reason".
bool play_map_text(engine::World& world, std::string_view scene, const std::string& text,
                   const std::string& source, std::string& error);
// The builder of the level scene `name` from a map's text, whatever file or
// record it came from (`where` names it in the error: "where:line:column:
// ..."); none when the text is no good map.
std::optional<engine::SceneTable::Builder> level_scene_from_text(const std::string& name,
                                                                 const std::string& text,
                                                                 const std::string& where,
                                                                 std::string& error);

// A stable number per cell, 0 or more, for any grid size: trees and rocks
// vary (shape, turn) but every visit of a level looks the same.
int cell_variant(int col, int row);

// The names of the level scenes in build order (Locations): forest_01 ..
// forest_21, winter_01 .., desert_01 .. desert_21.
std::vector<std::string> level_scene_names();

// Loads every level map and registers its scene by name. A map that cannot
// be read or is malformed is logged with its position and left unbuilt;
// returns how many were registered.
int register_level_scenes();

}  // namespace treadfire::content
