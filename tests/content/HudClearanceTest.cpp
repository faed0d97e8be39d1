// SPDX-License-Identifier: MIT
// The HUD leaves the arena in sight: in the first frame of every level, at
// every window shape, no enemy spawn point and no border cell in view is
// hidden under the HUD's boxes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameWorld.hpp"
#include "content/LevelMap.hpp"
#include "content/LevelScenes.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/ui/RectTransform.hpp"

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

}  // namespace

TEST(HudClearanceTest, NoSpawnPointOrBorderCellInViewIsHiddenByTheHud) {
    treadfire::testing::GameWorld lw;
    engine::World& world = lw.world;
    for (const std::string& name : content::level_scene_names()) {
        std::string error;
        auto map = LevelMap::load(LevelMap::path_for(name), error);
        ASSERT_TRUE(map) << error;
        world.scenes().register_scene(
            name, [m = *map](engine::World& w) { content::build_level_scene(w, m); });
        for (glm::ivec2 shape : kShapes) {
            const std::string where =
                name + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y);
            world.set_screen_size(shape);
            SpawnEnemy::ENEMY_ALL = 0;
            ASSERT_TRUE(world.load_scene(name)) << where;
            world.frame(1.0 / 60.0);  // built
            world.frame(1.0 / 60.0);  // start hooks: the tank and the camera in place
            const engine::Camera* cam = engine::Camera::main();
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
