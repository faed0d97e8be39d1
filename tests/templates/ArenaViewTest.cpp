// SPDX-License-Identifier: MIT
// The arena in sight: in the first frame of every level, at every window
// shape, no enemy spawn point and no border cell in view is hidden under the
// HUD's boxes, and wherever the camera goes the ground fills the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameWorld.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelState.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"

using namespace treadfire;

namespace {

const glm::ivec2 kShapes[] = {{960, 720},  {1024, 768},  {1280, 720},
                              {1280, 800}, {2560, 1080}, {3840, 2160}};
const char* const kHudBoxes[] = {"HudStatus", "BonusSpeed", "EnemyCounter", "LevelProgress",
                                 "PauseButton"};
// Half the height of a border block and of a tank.
constexpr float kBorderMiddle = 0.55f;
constexpr float kTankMiddle = 0.5f;

bool inside(glm::vec4 r, glm::vec2 p) {
    return p.x > r.x && p.x < r.x + r.z && p.y > r.y && p.y < r.y + r.w;
}

// The level's map, its scene registered in `world`; nullopt when unreadable.
std::optional<LevelMap> add_level(engine::World& world, const std::string& name) {
    std::string error;
    auto map = LevelMap::load(LevelMap::path_for(name), error);
    if (map)
        world.scenes().register_scene(
            name, [m = *map](engine::World& w) { content::build_level_scene(w, m); });
    return map;
}

// Loads the level and runs it to its first frame: the tank and the camera in place.
bool first_frame(engine::World& world, const std::string& name) {
    level_state(world).ENEMY_ALL = 0;
    if (!world.load_scene(name)) return false;
    world.frame(1.0 / 60.0);  // built
    world.frame(1.0 / 60.0);  // start hooks
    return true;
}

}  // namespace

TEST(ArenaViewTest, NoSpawnPointOrBorderCellInViewIsHiddenByTheHud) {
    treadfire::testing::GameWorld lw;
    engine::World& world = lw.world;
    for (const std::string& name : content::level_scene_names()) {
        const std::optional<LevelMap> map = add_level(world, name);
        ASSERT_TRUE(map) << name;
        for (glm::ivec2 shape : kShapes) {
            const std::string where =
                name + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y);
            world.set_screen_size(shape);
            ASSERT_TRUE(first_frame(world, name)) << where;
            const engine::Camera* cam = engine::Camera::main(world);
            ASSERT_NE(cam, nullptr) << where;
            const glm::vec4 view = engine::letterbox_view(shape);
            engine::GameObject* hud = world.find("INGAME_PANEL");
            ASSERT_NE(hud, nullptr) << where;
            std::vector<glm::vec4> boxes;
            for (const char* box : kHudBoxes) {
                // Hidden boxes count too: the speed bar shows with its bonus.
                engine::GameObject* o = hud->find_child(box);
                ASSERT_NE(o, nullptr) << where << " " << box;
                boxes.push_back(o->get_component<engine::RectTransform>()->screen_rect());
            }
            // A corner of a cell is seen unless it is off the screen or under a box.
            auto seen = [&](glm::vec3 corner) {
                const glm::vec3 s = cam->world_to_screen_point(corner);
                if (s.z <= 0.0f || !inside(view, {s.x, s.y})) return false;
                for (glm::vec4 box : boxes)
                    if (inside(box, {s.x, s.y})) return false;
                return true;
            };
            auto in_view = [&](glm::vec3 p) {
                const glm::vec3 s = cam->world_to_screen_point(p);
                return s.z > 0.0f && inside(view, {s.x, s.y});
            };
            for (int row = 0; row < map->height(); ++row)
                for (int col = 0; col < map->width(); ++col) {
                    const char c = map->at(col, row);
                    const bool spawn = c == 'S' || c == 'a' || c == 'b' || c == 'c';
                    if (!spawn && c != '#') continue;
                    glm::vec3 p = map->cell_position(col, row);
                    p.y = spawn ? kTankMiddle : kBorderMiddle;
                    // The block of the cell (a tank's at a spawn point): one cut by
                    // the screen's edge is out of view, one wholly in view is seen
                    // while a corner of it shows.
                    bool whole = true;
                    bool visible = false;
                    for (float y : {0.0f, p.y * 2.0f})
                        for (float dx : {-0.45f, 0.45f})
                            for (float dz : {-0.45f, 0.45f}) {
                                const glm::vec3 corner{p.x + dx, y, p.z + dz};
                                whole = whole && in_view(corner);
                                visible = visible || seen(corner);
                            }
                    if (!whole) continue;
                    EXPECT_TRUE(visible)
                        << where << ": the " << (spawn ? "spawn point" : "border cell")
                        << " at column " << col << ", row " << row << " is under the HUD";
                }
        }
    }
    world.set_screen_size({1280, 720});
}

// Wherever the tank drives, the camera over it sees ground to every corner
// of the screen, at every shape from 4:3 to 21:9: no edge and no sky.
TEST(ArenaViewTest, TheGroundReachesEveryScreenCornerAnywhereInTheArena) {
    const glm::ivec2 shapes[] = {{960, 720}, {1280, 800}, {1920, 1080}, {2560, 1080}, {3440, 1440}};
    treadfire::testing::GameWorld lw;
    engine::World& world = lw.world;
    for (const std::string& name : content::level_scene_names()) {
        const std::optional<LevelMap> map = add_level(world, name);
        ASSERT_TRUE(map) << name;
        ASSERT_TRUE(first_frame(world, name)) << name;
        engine::Camera* cam = engine::Camera::main(world);
        engine::GameObject* ground = world.find("Ground");
        ASSERT_NE(cam, nullptr) << name;
        ASSERT_NE(ground, nullptr) << name;
        const auto* drawn = ground->get_component<engine::MeshRenderer>();
        ASSERT_NE(drawn, nullptr) << name;
        const glm::vec3 low = ground->transform().position() + drawn->mesh()->bounds_min();
        const glm::vec3 high = ground->transform().position() + drawn->mesh()->bounds_max();
        const float height = cam->transform().position().y;
        // The camera's farthest places: over the arena's corner cells.
        const glm::vec3 first = map->cell_position(0, 0);
        const glm::vec3 last = map->cell_position(map->width() - 1, map->height() - 1);
        for (glm::ivec2 shape : shapes) {
            world.set_screen_size(shape);
            for (float x : {first.x, last.x})
                for (float z : {first.z, last.z}) {
                    cam->transform().set_position({x, height, z - LEVEL_MANAGER::camera_back});
                    const glm::vec2 size(shape);
                    for (glm::vec2 corner :
                         {glm::vec2(0, 0), glm::vec2(size.x, 0), glm::vec2(0, size.y), size}) {
                        const engine::Ray ray = cam->screen_point_to_ray(corner);
                        ASSERT_LT(ray.direction.y, 0.0f) << name << ": sky at a corner";
                        const glm::vec3 hit = ray.point((low.y - ray.origin.y) / ray.direction.y);
                        EXPECT_TRUE(hit.x > low.x && hit.x < high.x && hit.z > low.z &&
                                    hit.z < high.z)
                            << name << " at " << shape.x << "x" << shape.y
                            << ": the ground ends in view at the corner " << corner.x << ","
                            << corner.y << " with the camera over " << x << "," << z;
                    }
                }
        }
        world.set_screen_size({1280, 720});
    }
}
