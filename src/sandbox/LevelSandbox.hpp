#pragma once
// A small level scene for tests, benchmarks and `--scene sandbox_level`:
// ground marker, sun, start marker, the real level manager, camera and HUD
// templates, and a stand-in tank (a root with the control canvas
// "UI_CANVAS_Player") unless a real tank template is given.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Template.hpp"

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
};

// A tank that only carries the control canvas "UI_CANVAS_Player".
engine::Template stand_in_tank();
void build_level_sandbox(engine::World& world, const LevelSandboxOptions& options);

// Registers "sandbox_level" (default options) with the scene table.
void register_level_sandbox();

}  // namespace treadfire::sandbox
