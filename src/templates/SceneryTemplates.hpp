// SPDX-License-Identifier: MIT
#pragma once
// Arena scenery: borders, ground, trees, rocks and bonus crates. Each is
// a static collider (no rigid body) with its mesh, standing on y = 0 at the
// spawn position; a map cell is 1 x 1.
//
// Tags and layers: borders, trees and rocks are "Bound" on "Scenery" (shells
// glance off them and enemy tanks turn away from them, as from the arena
// edge); crates are "Bound" on "Scenery" too while they stay closed; the
// ground is "Ground" on "Ground".
//
// A tree's looks sit on its child "TreeModel" (children "Wood" and "Leaf",
// one material each), apart from the collider on its root, so a level can
// merge every tree's looks into one object (add_tree_group) and switch the
// models off while the colliders stay.
#include <vector>

#include "engine/core/Template.hpp"
#include "templates/LevelMap.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace treadfire::content {

inline constexpr const char* kTreeModel = "TreeModel";

// One border block filling a cell, 1.1 high, with an unseen post on top
// ("BorderPost", 3 high, half a cell wide) that no tank gets past.
engine::Template border_template(Location location);
// The ground: a plane of size x size units with its top at y = 0, and a
// thin box collider under it.
engine::Template ground_template(Location location, float size = 48.0f);
// `variant` picks a shape (any int; g-level may pass a hash of the cell).
engine::Template tree_template(Location location, int variant = 0);
// "Trees": one object drawing the looks of `trees` (roots made by
// tree_template) with the leaf material, then the wood material; its
// MeshCombineMy merges them at its start, one draw per material.
engine::GameObject& add_tree_group(engine::World& world, Location location,
                                   const std::vector<engine::GameObject*>& trees,
                                   engine::GameObject* parent = nullptr);
engine::Template rock_template(Location location, int variant = 0);
// A closed bonus crate, named "BonusBox".
engine::Template crate_template();

}  // namespace treadfire::content
