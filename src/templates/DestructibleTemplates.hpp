// SPDX-License-Identifier: MIT
#pragma once
// The arena's destructible scenery, one map cell each, standing on y = 0 at
// the spawn position: brick walls, breakables and barrels.
#include <vector>

#include "engine/core/Template.hpp"

namespace engine {
class World;
}

namespace treadfire::content {

// A brick wall block (tag "Bricks", layer "Scenery") with `hit_points`
// (the map's 1..4; any value >= 1 works) and the four damage textures. A
// crumbled block leaves debris, smoke and, one time in six, one of `bonuses`
// (none when empty).
engine::Template brick_wall_template(int hit_points, std::vector<engine::Template> bonuses = {});
// A breakable object (tag "Breakable", layer "Scenery") that shatters on the first hit.
engine::Template breakable_template();
// An explosive barrel (tag "Explosive", layer "Scenery"); its blast volume
// is grown by the "explosion_collider" animation.
engine::Template explosive_barrel_template();

// Makes the blast clips of `world` size trigger volumes: a sphere takes half
// the largest axis as its radius, a box the full size; solid colliders on the
// same object keep their size. Templates with a blast volume call it.
void bind_blast_volumes(engine::World& world);

}  // namespace treadfire::content
