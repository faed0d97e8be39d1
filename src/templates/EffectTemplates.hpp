// SPDX-License-Identifier: MIT
#pragma once
// Effect templates: explosions, smoke, brick debris, the spawn flash.
// Each carries ExplodeFxParticles (particles that end by themselves) and the
// explosions a PhysicExplode; whoever spawns them removes the copy after a
// fixed time (tanks 4 s, so their pieces go with it; bricks' smoke 3 s, debris 10 s, spawns 2 s).
#include "engine/core/Template.hpp"

namespace treadfire::content {

// A shell hit, a shattered breakable: a small burst of fire and sparks.
engine::Template small_explosion_template();
// A tank or barrel: fireball, sparks and smoke, a push on nearby bodies.
engine::Template large_explosion_template();
// An enemy tank's end: the large explosion with a white flash, a ring of
// sparks and hull pieces thrown out.
engine::Template kill_explosion_template();
// The dust a crumbled brick leaves.
engine::Template smoke_puff_template();
// Brick chunks flying apart and settling (physics pieces on "Debris").
engine::Template brick_debris_template();
// Where an enemy tank appears.
engine::Template spawn_effect_template();

}  // namespace treadfire::content
