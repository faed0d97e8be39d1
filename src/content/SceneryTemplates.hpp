#pragma once
// Arena scenery: borders, ground, trees, rocks and bonus crates. Each is
// a static collider (no rigid body) with its mesh, standing on y = 0 at the
// spawn position; a map cell is 1 x 1.
//
// Tags and layers: borders, trees and rocks are "Bound" on "Scenery" (shells
// glance off them and enemy tanks turn away from them, as from the arena
// edge); crates are "Bound" on "Scenery" too while they stay closed; the
// ground is "Ground" on "Ground".
#include "content/LevelMap.hpp"
#include "platform/core/Template.hpp"

namespace treadfire::content {

// One border block filling a cell, 1.1 high, with an unseen post on top
// ("BorderPost", 3 high, half a cell wide) that no tank gets past.
engine::Template border_template(Location location);
// The ground: a plane of size x size units with its top at y = 0, and a
// thin box collider under it.
engine::Template ground_template(Location location, float size = 48.0f);
// `variant` picks a shape (any int; g-level may pass a hash of the cell).
engine::Template tree_template(Location location, int variant = 0);
engine::Template rock_template(Location location, int variant = 0);
// A closed bonus crate, named "BonusBox".
engine::Template crate_template();

}  // namespace treadfire::content
