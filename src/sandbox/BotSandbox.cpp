// "sandbox_bot": the forest_01 arena put together from its map with the
// real tanks, spawner and scenery, on the sandbox level's manager, so the
// autoplay bot can be run and watched before the level scenes exist:
//   build/treadfire --autoplay --scene sandbox_bot
#include <string>

#include "content/DestructibleTemplates.hpp"
#include "content/EnemyTankTemplates.hpp"
#include "content/LevelMap.hpp"
#include "content/PlayerTankTemplates.hpp"
#include "content/SceneryTemplates.hpp"
#include "content/art/Art.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneTable.hpp"
#include "platform/core/World.hpp"
#include "sandbox/LevelSandbox.hpp"

namespace treadfire::sandbox {

namespace {

// Turns a text map into a playable arena, one spawned template or marker object per recognised
// cell. The map is loaded when the scene is built, and a failed load is logged and leaves the
// world empty. Cells that need each other, the spawner, its points and the player's start, are
// only noted during the scan and wired up after it, so their order in the map does not matter. The
// level sandbox then adds the player's tank at the noted start, and the location's look comes
// last.
void build(engine::World& w, const std::string& map_name) {
    std::string error;
    auto map = LevelMap::load(LevelMap::path_for(map_name), error);
    if (!map) {
        engine::log_error("sandbox_bot: " + error);
        return;
    }
    Location l = map->location;
    w.spawn(content::ground_template(l));
    // Slots for 'a', 'b' and 'c'. A letter absent from the map leaves its slot null, and the list
    // goes to the spawner that way.
    std::vector<engine::GameObject*> points(3, nullptr);
    engine::GameObject* spawner = nullptr;
    glm::vec3 start(0.0f);
    for (int row = 0; row < map->height(); ++row)
        for (int col = 0; col < map->width(); ++col) {
            char c = map->at(col, row);
            glm::vec3 p = map->cell_position(col, row);
            // Picks a tree or rock variant from the cell alone, so a map looks the same on each
            // load. Column 4, row 2 gives 54 % 3 = 0 and column 5 beside it 61 % 3 = 1, so
            // neighbours in a row differ.
            int v = (col * 7 + row * 13) % 3;
            switch (c) {
                case '#':
                    w.spawn(content::border_template(l), p);
                    break;
                case '1':
                case '2':
                case '3':
                case '4':
                    // The digit is the wall's hit points: '3' - '0' gives 3.
                    w.spawn(content::brick_wall_template(c - '0'), p);
                    break;
                case 'B':
                    w.spawn(content::breakable_template(), p);
                    break;
                case 'X':
                    w.spawn(content::explosive_barrel_template(), p);
                    break;
                case 'C':
                    w.spawn(content::crate_template(), p);
                    break;
                case 'T':
                    w.spawn(content::tree_template(l, v), p);
                    break;
                case 'R':
                    w.spawn(content::rock_template(l, v), p);
                    break;
                case 'P':
                    start = p + glm::vec3(0, 0.3f, 0);
                    break;
                case 'S':
                    spawner = &w.create("SpawnEnemy");
                    spawner->transform().set_position(p);
                    break;
                case 'a':
                case 'b':
                case 'c': {
                    auto& o = w.create(std::string("SpawnPoint_") + c);
                    o.transform().set_position(p);
                    // 'b' - 'a' is 1, the middle slot. A repeated letter overwrites the earlier
                    // point.
                    points[static_cast<std::size_t>(c - 'a')] = &o;
                    break;
                }
                default:
                    break;
            }
        }
    // A map without an 'S' gets no spawner at all.
    if (spawner)
        content::add_enemy_spawner(*spawner, map->TYPE_TANKS, map->ALLLEVEL, map->ENEMY_ALL_TANKS,
                                   points);
    LevelSandboxOptions o;
    o.tank = content::player_tank_template(0);
    o.start = start;
    o.next_scene = map->Cname_next_level;
    o.unlock_key = map->name_next_level_save;
    build_level_sandbox(w, o);
    art::apply_location_look(w, l);
}

// The constructor of the static object below registers the scene during static initialisation, so
// no register function has to be called for it.
struct Register {
    Register() {
        engine::SceneTable::register_global("sandbox_bot",
                                            [](engine::World& w) { build(w, "forest_01"); });
    }
} register_scene;

}  // namespace

}  // namespace treadfire::sandbox
