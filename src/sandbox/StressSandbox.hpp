// SPDX-License-Identifier: MIT
#pragma once
// The stress arena `--scene sandbox_stress`, the heaviest load a level can
// see, for the benchmarks and for looking at: the level map with the most
// in it, without its enemy spawner; enemy tanks from the real templates
// with their AI; live shells of the four kinds from both sides; brick
// chunks; and the player's tank, which the autoplay bot always drives here.
//
// A behaviour keeps the counts every frame: it replaces the tanks that die,
// the shells that explode and the chunks that expire (as the game removes
// them, after 10 s), so the load lasts for the whole run. It keeps the
// player's life full so the level never ends, and nothing is spawned within
// a few units of the player's tank so the bot can drive.
#include <string>

#include "engine/core/WorldState.hpp"

namespace engine {
class World;
}

namespace treadfire::sandbox {

inline constexpr const char* kStressScene = "sandbox_stress";
// The map the arena is built from: the most walls, bricks and scenery.
inline constexpr const char* kStressMap = "winter_21";

struct StressCounts {
    int enemies = 30;  // living enemy tanks
    int shells = 300;  // live projectiles, counting those the tanks fire themselves
    int debris = 200;  // brick chunks (rigid bodies on the Debris layer)

    // Each count times `factor`, rounded (the benchmarks' load steps).
    StressCounts scaled(double factor) const;
};

// The counts the registered scene builds with in a world (the game's set-up
// scales them by --stress-scale).
struct StressSettings : engine::WorldState {
    StressCounts counts;
};

// Builds the arena; a map that cannot be read is logged and leaves the
// scene empty.
void build_stress_sandbox(engine::World& world, const StressCounts& counts = {});
void register_stress_sandbox();

// The scenes the bot plays without --autoplay.
bool plays_itself(const std::string& scene);

// What the load counts, as it counts it.
int living_enemies(engine::World& world);
int live_shells(engine::World& world);
int debris_bodies(engine::World& world);

}  // namespace treadfire::sandbox
