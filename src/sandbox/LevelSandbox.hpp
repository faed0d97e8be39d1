// SPDX-License-Identifier: MIT
#pragma once
// A small level scene for tests, benchmarks and `--scene sandbox_level`:
// ground marker, sun, start marker, the real level manager, camera and HUD
// templates, and a stand-in tank (a root with the control canvas
// "UI_CANVAS_Player") unless a real tank template is given.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Template.hpp"

namespace engine {
class World;
}

namespace treadfire::sandbox {

struct LevelSandboxOptions {
    engine::Template tank;                 // empty: the stand-in tank
    glm::vec3 start{2.0f, 0.3f, -3.0f};    // where "StartPlayerPosition" stands
    std::string next_scene = "forest_02";  // Cname_next_level
    std::string unlock_key = "LEVEL_2";    // name_next_level_save
    bool winter = false;                   // Winter_n
    bool desert = false;                   // Desert_n
    int songs = 2;                         // short generated songs in the playlist
    float song_seconds = 1.0f;
    // > 0: the level ends by itself this many seconds after the start
    // button, as a win or a loss, so the endings can be looked at.
    float end_after = 0.0f;
    bool end_with_win = true;
    bool ground = false;  // the forest ground under it, for looking at
    // The level whose record a win keeps ("" keeps none), and its quota.
    std::string record_level;
    int quota = 0;
};

// A tank that only carries the control canvas "UI_CANVAS_Player".
engine::Template stand_in_tank();
void build_level_sandbox(engine::World& world, const LevelSandboxOptions& options);

// Registers "sandbox_level" (default options), "sandbox_level_win" and
// "sandbox_level_loss" (ending 1 s after the start button) with the scene table.
void register_level_sandbox();

}  // namespace treadfire::sandbox
