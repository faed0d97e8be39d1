// SPDX-License-Identifier: MIT
#include "templates/LevelScenes.hpp"

#include <cstdio>
#include <memory>

#include "art/Art.hpp"
#include "bonuses/Bonus_Create.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSystem.hpp"
#include "level/ArenaBounds.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/Locations.hpp"
#include "level/StartPlayerPosi.hpp"
#include "sound/LevelSongs.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/BuiltMap.hpp"
#include "templates/DestructibleTemplates.hpp"
#include "templates/EnemyTankTemplates.hpp"
#include "templates/GameCameraTemplate.hpp"
#include "templates/LevelManagerTemplate.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "templates/SceneryTemplates.hpp"

namespace treadfire::content {

using engine::GameObject;
using engine::Template;

// Builds playable scenes from parsed maps and registers them so the world can load them by name.
// One routine does the building: it sets up light and ground, walks the grid once while spawning
// cells and collecting those needed later, then adds the trees' group, the spawner, the bonus drop
// and finally the level manager. Shipped maps go into the global scene table in a fixed order,
// while other maps go into one world's own list with their winning rewards replaced. Each
// registered builder holds its own parsed map, so a restart neither reads nor parses the text
// again.
int cell_variant(int col, int row) {
    // Unsigned, so wide maps wrap instead of overflowing; the top bit is
    // dropped to keep the result non-negative.
    const unsigned h =
        (static_cast<unsigned>(col) * 73856093u) ^ (static_cast<unsigned>(row) * 19349663u);
    return static_cast<int>(h & 0x7fffffffu);
}

namespace {

// Templates made once for each scene build and then spawned for every matching cell. bricks[hp -
// 1] is the wall with hp hit points.
struct Cached {
    Template border, ground, crate, breakable, barrel;
    Template bricks[4];
};

// The periodic crate drop over eight open cells spread over the arena.
void add_bonus_drop(engine::World& world, const std::vector<glm::vec3>& open_cells) {
    // Without open cells there is nowhere to drop, and the indexing below would read past the end
    // of the list.
    if (open_cells.empty()) return;
    GameObject& drop = world.create("Bonus_Create");
    auto& bc = drop.add_component<Bonus_Create>();
    GameObject& pivot = world.create("BonusPivot", &drop);
    pivot.transform().set_position(open_cells[open_cells.size() / 2]);
    bc.Pivot = &pivot;
    for (std::size_t i = 0; i < 8; ++i) {
        GameObject& point = world.create("BonusPivotStart" + std::to_string(i), &drop);
        // Takes the middle of each eighth of the list. With 32 open cells the indices are 2, 6, 10
        // and so on up to 30. The largest is 15/16 of the size, so it always stays in range; with
        // fewer than eight cells some points share a cell.
        point.transform().set_position(open_cells[(i * 2 + 1) * open_cells.size() / 16]);
        bc.PivotStart.emplace_back(&point);
    }
    bc.BUNUS_ACTIVE = true;
    bc.BonusPrefab = dropped_box_template();
}

}  // namespace

// Expects a map that passed LevelMap::parse, with rows of equal width and exactly one each of 'P',
// 'S', 'a', 'b' and 'c'. The order of the steps matters: the spawner needs all its points, the
// bonus drop needs the full list of open cells, and the level manager needs the start marker.
void build_level_scene(engine::World& world, const LevelMap& map) {
    const Location loc = map.location;
    const art::Palette& pal = art::palette(loc);
    // A world may have no render system; the ambient colours are then skipped and the rest is
    // built as usual.
    if (auto* render = world.system<engine::RenderSystem>()) {
        render->settings().ambient_sky = pal.ambient;
        render->settings().ambient_ground = pal.ambient * 0.6f;
    }

    GameObject& sun = world.create("Directional light");
    auto& light = sun.add_component<engine::Light>();
    light.color = pal.sun_color;
    light.intensity = pal.sun_intensity;
    sun.transform().set_rotation(engine::math::euler({50.0f, 35.0f, 0.0f}));

    // The longer side of the grid plus a margin: a 30 x 20 map gives 58.
    const float size = static_cast<float>(std::max(map.width(), map.height())) + 28.0f;
    world.spawn(ground_template(loc, size));

    Cached t;
    t.border = border_template(loc);
    t.crate = bonus_box_template();
    t.breakable = breakable_template();
    t.barrel = explosive_barrel_template();
    const std::vector<Template> brick_bonuses = brick_bonus_list();
    // One list of bonuses serves all four wall strengths.
    for (int hp = 1; hp <= 4; ++hp) t.bricks[hp - 1] = brick_wall_template(hp, brick_bonuses);

    GameObject& arena = world.create("Arena");
    // The middle line of the outer ring of cells, where the border stands.
    auto& bounds = arena.add_component<ArenaBounds>();
    // The last row has the smallest z and row 0 the largest, so the low corner comes from the last
    // row and the high corner from row 0. A 30 x 20 grid gives (-14.5, -9.5) to (14.5, 9.5) in x
    // and z.
    const glm::vec3 low = map.cell_position(0, map.height() - 1);
    const glm::vec3 high = map.cell_position(map.width() - 1, 0);
    bounds.min = {low.x, low.z};
    bounds.max = {high.x, high.z};
    GameObject* marker = nullptr;
    GameObject* spawner = nullptr;
    GameObject* points[3] = {nullptr, nullptr, nullptr};
    // Holds only '.' cells, so bonus points are never placed on the cell of a wall, a tree, the
    // start or a spawn point.
    std::vector<glm::vec3> open_cells;
    std::vector<GameObject*> trees;
    for (int row = 0; row < map.height(); ++row)
        for (int col = 0; col < map.width(); ++col) {
            const char c = map.at(col, row);
            const glm::vec3 p = map.cell_position(col, row);
            const int v = cell_variant(col, row);
            switch (c) {
                case '.':
                    open_cells.push_back(p);
                    break;
                case '#':
                    world.spawn(t.border, p, {1, 0, 0, 0}, &arena);
                    break;
                case '1':
                case '2':
                case '3':
                case '4':
                    // The digit is the wall's hit points: '3' gives index 2, the template made for
                    // hp = 3.
                    world.spawn(t.bricks[c - '1'], p, {1, 0, 0, 0}, &arena);
                    break;
                case 'B':
                    // The two lowest bits choose a turn of 0, 90, 180 or 270 degrees, the same on
                    // every load.
                    world.spawn(t.breakable, p,
                                engine::math::euler({0.0f, float(v & 3) * 90.0f, 0.0f}), &arena);
                    break;
                case 'X':
                    world.spawn(t.barrel, p, {1, 0, 0, 0}, &arena);
                    break;
                case 'C':
                    world.spawn(t.crate, p, {1, 0, 0, 0}, &arena);
                    break;
                case 'T':
                    // The pointers are kept for add_tree_group, which needs all the trees at once.
                    // cell_variant is never negative, so the angle runs from 360 to 719 degrees,
                    // which are the same headings as 0 to 359.
                    trees.push_back(&world.spawn(
                        tree_template(loc, v), p,
                        engine::math::euler({0.0f, float(v % 360 + 360), 0.0f}), &arena));
                    break;
                case 'R':
                    world.spawn(rock_template(loc, v), p,
                                engine::math::euler({0.0f, float(v % 360 + 360), 0.0f}), &arena);
                    break;
                case 'P':
                    marker = &world.create("StartPlayerPosition");
                    marker->transform().set_position(p);
                    marker->add_component<StartPlayerPosi>();
                    break;
                case 'S':
                    // Only placed here. Its spawning parts are added after the walk, because the
                    // spawn points may come later in the grid.
                    spawner = &world.create("SpawnEnemy");
                    spawner->transform().set_position(p);
                    break;
                case 'a':
                case 'b':
                case 'c': {
                    GameObject& point = world.create(std::string("SpawnPoint_") + c);
                    point.transform().set_position(p);
                    // The letter decides the slot, so the points reach the spawner in the order a,
                    // b, c wherever they stand on the map.
                    points[c - 'a'] = &point;
                    break;
                }
                default:
                    break;
            }
        }
    // One draw per material for all the trees; their colliders stay.
    if (!trees.empty()) add_tree_group(world, loc, trees, &arena);
    if (spawner)
        add_enemy_spawner(*spawner, map.TYPE_TANKS, map.ALLLEVEL, map.ENEMY_ALL_TANKS,
                          {points[0], points[1], points[2]});

    add_bonus_drop(world, open_cells);

    LevelManagerSetup setup;
    setup.player_tanks = {player_tank_basic(), player_tank_upgraded()};
    // Headless levels get their song at the first pick (LevelSongs).
    if (!world.headless()) setup.songs = level_songs(world, map.music);
    // Set for headless worlds too, where `songs` stays empty and this number is what names the
    // first song.
    setup.bank_first_song = map.music;
    // The name under which the level's record is kept, so whoever supplies the map must have set
    // it by now.
    setup.level = map.name;
    setup.quota = map.ALLLEVEL;
    setup.par = map.par;

    // Created last: its creation hook looks up the start marker.
    GameObject& level = world.create("LEVEL_MANAGER");
    auto& lm = level.add_component<LEVEL_MANAGER>();
    // The setup is passed as a copy, not moved, because its tank list is read again below.
    lm.GameManagerPrefab1 = level_manager_template(setup);
    lm.CameraGame = game_camera_template(pal.sky);
    lm.PlayerTanks = setup.player_tanks;
    lm.Cname_next_level = map.Cname_next_level;
    lm.name_next_level_save = map.name_next_level_save;
    lm.Winter_n = map.Winter_n;
    lm.Desert_n = map.Desert_n;
    // Comes from the map's location, while Winter_n comes from its own header key, so the two can
    // differ.
    lm.Winter_level = loc == Location::Winter;
}

// Works on a copy and replaces only the four fields that decide what a win leads to. Location,
// quota, music, par and name stay as the map gives them.
void build_made_level_scene(engine::World& world, const LevelMap& map) {
    LevelMap made = map;
    made.Cname_next_level = "menu";
    // The first level is always open, so going on opens nothing new.
    made.name_next_level_save = Locations::unlock_key(0, 1);
    made.Winter_n = made.Desert_n = false;
    build_level_scene(world, made);
}

// The builder owns the map it was given, and build_made_level_scene changes only a copy of it, so
// every load of the scene starts from the same data.
int register_map_scene(engine::World& world, std::string_view scene, LevelMap map) {
    return world.scenes().register_scene(
        scene, [m = std::move(map)](engine::World& w) { build_made_level_scene(w, m); });
}

// Parsing comes before anything is registered, so a refused text leaves the world's scene list as
// it was.
bool play_map_text(engine::World& world, std::string_view scene, const std::string& text,
                   const std::string& source, std::string& error) {
    std::string why;
    auto map = LevelMap::parse(text, source, why);
    if (!map) {
        error = why;
        return false;
    }
    // Replaces the name that parse took from `source`. It must be set before the map is moved into
    // the builder on the next line.
    map->name = std::string(scene);
    register_map_scene(world, scene, std::move(*map));
    return world.load_scene(scene);
}

// The text is parsed here, once, so a bad map is reported now and not when the scene opens. The
// builder also keeps the raw text behind a shared pointer, so copies of the builder share one
// string.
std::optional<engine::SceneTable::Builder> level_scene_from_text(const std::string& name,
                                                                 const std::string& text,
                                                                 const std::string& where,
                                                                 std::string& error) {
    auto map = LevelMap::parse(text, where, error);
    if (!map) return std::nullopt;
    map->name = name;
    return engine::SceneTable::Builder(
        [m = std::move(*map),
         source = std::make_shared<const std::string>(text)](engine::World& w) {
            // Filled in before the build starts, so whatever runs during the build already finds
            // the scene's name and text.
            BuiltMap& built = w.state<BuiltMap>();
            built.scene = m.name;
            built.text = source;
            build_level_scene(w, m);
        });
}

// This order fixes the build indices given out by register_level_scenes, and LevelMap::parse uses
// the same list to check Cname_next_level. All levels of one location come before the next
// location's first.
std::vector<std::string> level_scene_names() {
    std::vector<std::string> out;
    for (int l = 0; l < Locations::count; ++l)
        for (int n = 1; n <= Locations::levels_each; ++n) out.push_back(Locations::scene(l, n));
    return out;
}

// The count covers only levels that were built; it is lower than the number of listed scenes when
// some map fails.
int register_level_scenes() {
    int registered = 0;
    for (const std::string& name : level_scene_names()) {
        std::string error, text;
        const std::string path = LevelMap::path_for(name);
        // Stays empty if either reading or parsing fails, so a single check below handles both,
        // with `error` holding the reason from the step that failed.
        std::optional<engine::SceneTable::Builder> build;
        if (LevelMap::read_text(path, text, error))
            build = level_scene_from_text(name, text, path, error);
        if (!build) {
            // Listed all the same, so the levels after it keep their build indices.
            engine::log_error("level " + name + " not built: " + error);
            engine::SceneTable::register_global(name, {});
            continue;
        }
        engine::SceneTable::register_global(name, std::move(*build));
        ++registered;
    }
    return registered;
}

}  // namespace treadfire::content
