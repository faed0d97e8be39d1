// SPDX-License-Identifier: MIT
#pragma once
// Small render scenes shared by the render tests, the render benchmark and
// the views `--scene sandbox_render` (the arena with a floating label; also
// `sandbox_render_noshadow` and `sandbox_render_half`, at half the render
// resolution) and `sandbox_render_box` (one box and its shadow), which
// tools/sample_pictures photographs: a ground plane, boxes,
// tank-like shapes, the sun, particles and trails, seen from the game's high
// top-down camera. They use engine parts only, so engine tests can build them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.hpp"
#include "engine/display/Display.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderSystem.hpp"

namespace treadfire::sandbox::render_scenes {

// A world with the render system alone and an offscreen GL display of
// `size`; display is null (with the reason in error) where GL cannot be had.
// data_dir is where the display puts screenshots taken by key (under
// "screenshots"); empty means a folder under the system's temporary directory.
struct GlWorld {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Display> display;
    std::string error;
    std::string data_dir;  // as used, never empty

    explicit GlWorld(glm::ivec2 size = {320, 180}, std::string data_dir = {});
    ~GlWorld();
    engine::RenderSystem& rs() { return *world->system<engine::RenderSystem>(); }
    // Runs one frame of 1/60 s and draws it.
    void frame();
    // The last drawn frame, RGBA rows top first; empty without a display.
    std::vector<std::uint8_t> pixels(glm::ivec2& size);
};

// The pixel at (x, y) of an RGBA image `size` wide, rows top first.
glm::u8vec4 pixel_at(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, int x, int y);
// Mean of r, g and b, 0..255.
float brightness(glm::u8vec4 c);

engine::GameObject& add_mesh(engine::World& w, const std::string& name, engine::MeshPtr mesh,
                             engine::MaterialPtr material, glm::vec3 position,
                             glm::vec3 euler = {0, 0, 0});
// The game's level camera: height 11.5, pitched 52.991 degrees down,
// looking toward +Z at `target` on the ground. Tagged "MainCamera".
engine::Camera& add_game_camera(engine::World& w, glm::vec3 target = {0, 0, 0});
// Default sun: from behind the camera's left, so shadows fall toward the
// viewer's lower right where they can be seen.
engine::Light& add_sun(engine::World& w, glm::vec3 euler = {50, 150, 0}, bool shadows = true);

inline const glm::vec4 kGroundColor{0.55f, 0.75f, 0.35f, 1.0f};

// Ground, one box at the origin, the sun from the upper left; the camera
// looks straight down so the shadow falls on a known side (+X).
void ground_box_sun(engine::World& w);

// A tank-like shape: hull, turret, barrel and tracks, with its colour.
engine::GameObject& add_tank(engine::World& w, glm::vec3 pos, float yaw, glm::vec4 color);

struct ArenaOptions {
    int size = 20;    // cells per side
    int walls = 300;  // wall boxes (border first, then inner blocks)
    int tanks = 30;
    int particles = 500;  // spread over ten systems
    int trails = 6;       // shells circling at shell height, each with a trail
};

// The full arena of the benchmark and the sample screenshot.
void arena(engine::World& w, const ArenaOptions& opt = {});

}  // namespace treadfire::sandbox::render_scenes
