// SPDX-License-Identifier: MIT
#pragma once
// Puts the engine's subsystems into a World in their frame order. Shared by
// the App, tests and benchmarks so all run the same engine.
#include <string>

namespace engine {

class World;
struct Options;
enum class AudioOutput;

void install_engine_systems(World& world, const Options& options);
// The same with the sound output chosen by the caller (a silent second world).
void install_engine_systems(World& world, const Options& options, AudioOutput audio);
// Adds the engine's own check scenes to the scene list (SceneTable::
// register_global), after the game's, so --scene opens them as any other.
void register_engine_scenes();
// Tells the ad stand-in to answer ready, none or fail.
void set_engine_ads_mode(World& world, const std::string& mode);

}  // namespace engine
