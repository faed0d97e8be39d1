// SPDX-License-Identifier: MIT
// The arena in sight: in the first frame of every level, at every window
// shape, no part of an enemy spawn point or a border cell in view lies under
// the HUD's boxes; the start's wide view gives way to the level's own when
// play begins, and wherever the camera goes then the ground fills the screen.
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
#include "level/Gameplay.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelState.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"

using namespace treadfire;

namespace {

const glm::ivec2 kShapes[] = {{960, 720},   {1024, 768},  {1280, 720}, {1280, 800},
                              {2560, 1080}, {3840, 2160}, {720, 1280}};
const char* const kHudBoxes[] = {"HudStatus", "BonusSpeed", "EnemyCounter", "LevelProgress",
                                 "PauseButton"};
// Half the height of a border block and of a tank.
constexpr float kBorderMiddle = 0.55f;
constexpr float kTankMiddle = 0.5f;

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

// As the tap on the screen does: the level begins, the next frame is played.
void begin_play(engine::World& world) {
    if (Gameplay* g = world.find_object_of_type<Gameplay>()) g->StartGameOn();
    world.frame(1.0 / 60.0);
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
            for (int row = 0; row < map->height(); ++row)
                for (int col = 0; col < map->width(); ++col) {
                    const char c = map->at(col, row);
                    const bool spawn = c == 'S' || c == 'a' || c == 'b' || c == 'c';
                    if (!spawn && c != '#') continue;
                    glm::vec3 p = map->cell_position(col, row);
                    p.y = spawn ? kTankMiddle : kBorderMiddle;
                    // The block of the cell (a tank's at a spawn point) on the
                    // screen, cut to the view: none of what shows may be under a box.
                    glm::vec2 low(1e9f), high(-1e9f);
                    bool ahead = true;
                    for (float y : {0.0f, p.y * 2.0f})
                        for (float dx : {-0.5f, 0.5f})
                            for (float dz : {-0.5f, 0.5f}) {
                                const glm::vec3 s =
                                    cam->world_to_screen_point({p.x + dx, y, p.z + dz});
                                ahead = ahead && s.z > 0.0f;
                                low = glm::min(low, glm::vec2(s));
                                high = glm::max(high, glm::vec2(s));
                            }
                    if (!ahead) continue;
                    low = glm::max(low, glm::vec2(view.x, view.y));
                    high = glm::min(high, glm::vec2(view.x + view.z, view.y + view.w));
                    if (low.x >= high.x || low.y >= high.y) continue;  // off the screen
                    for (size_t i = 0; i < boxes.size(); ++i) {
                        const glm::vec4 b = boxes[i];
                        const bool under =
                            low.x < b.x + b.z && high.x > b.x && low.y < b.y + b.w && high.y > b.y;
                        EXPECT_FALSE(under)
                            << where << ": the " << (spawn ? "spawn point" : "border cell")
                            << " at column " << col << ", row " << row << " is under "
                            << kHudBoxes[i];
                    }
                }
        }
    }
    world.set_screen_size({1280, 720});
}

// The overview lasts only until play begins, and a pause does not bring it back.
TEST(ArenaViewTest, TheStartsWideViewGivesWayToTheLevelsOwnWhenPlayBegins) {
    treadfire::testing::GameWorld lw;
    engine::World& world = lw.world;
    ASSERT_TRUE(add_level(world, "forest_18"));
    ASSERT_TRUE(first_frame(world, "forest_18"));
    engine::Camera* cam = engine::Camera::main(world);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->field_of_view, LooK_AT_PLAYER::overview_fov);
    world.frame(1.0 / 60.0);
    EXPECT_EQ(cam->field_of_view, LooK_AT_PLAYER::overview_fov) << "waiting for the tap";
    begin_play(world);
    const float play = cam->field_of_view;
    EXPECT_LT(play, LooK_AT_PLAYER::overview_fov);
    Gameplay* g = world.find_object_of_type<Gameplay>();
    g->SetPaused(true);
    world.frame(1.0 / 60.0);
    g->SetPaused(false);
    world.frame(1.0 / 60.0);
    EXPECT_EQ(cam->field_of_view, play) << "after a pause";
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
        begin_play(world);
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
