// SPDX-License-Identifier: MIT
#pragma once
// Puts the engine's subsystems into a World in their frame order. Shared by
// the App, tests and benchmarks so all run the same engine.
#include <string>

namespace engine {

class World;
struct Options;

void install_engine_systems(World& world, const Options& options);
// Tells the ad stand-in to answer ready, none or fail.
void set_engine_ads_mode(World& world, const std::string& mode);

}  // namespace engine
