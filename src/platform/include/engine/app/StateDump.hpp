// SPDX-License-Identifier: MIT
#pragma once
// The JSON state of a run: clock, scene, class-wide variables, preference
// keys, every scene object with its behaviours' published fields, and the
// UI elements.
#include <string>

namespace engine {

class World;

std::string dump_state(World& world);
// The same in brief, on one line: clock, scene, class-wide variables and,
// for each tag, how many active objects carry it and where the first one is.
// {"frame":..,"scene":..,"statics":{..},"tags":{"Enemy":{"count":3,"first":[x,y,z]}}}
std::string state_line(World& world);

}  // namespace engine
