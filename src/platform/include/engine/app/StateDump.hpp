// SPDX-License-Identifier: MIT
#pragma once
// The JSON state of a run: clock, scene, class-wide variables, preference
// keys, every scene object with its behaviours' published fields, and the
// UI elements.
#include <string>

namespace engine {

class World;

std::string dump_state(World& world);

}  // namespace engine
