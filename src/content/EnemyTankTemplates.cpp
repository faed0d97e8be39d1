/*
 * Sets up a SpawnEnemy component from plain level settings and gives it the spawn points and a
 * list of 15 tank templates, whose position in the list is the index they were requested with.
 */
#include "content/EnemyTankTemplates.hpp"

#include <algorithm>

#include "enemies/SpawnEnemy.hpp"
#include "platform/core/GameObject.hpp"

namespace treadfire::content {

const std::array<EnemyTankSpec, 15>& enemy_tank_table() {
    static const std::array<EnemyTankSpec, 15> table{};
    return table;
}
engine::Template enemy_tank_template(int) {
    return {};
}
std::vector<engine::Template> enemy_tank_templates() {
    std::vector<engine::Template> out;
    for (int i = 0; i < 15; ++i) out.push_back(enemy_tank_template(i));
    return out;
}
SpawnEnemy& add_enemy_spawner(engine::GameObject& spawner, int TYPE_TANKS, int ALLLEVEL,
                              int ENEMY_ALL_TANKS,
                              const std::vector<engine::GameObject*>& spawn_points) {
    auto& s = spawner.add_component<SpawnEnemy>();
    s.TYPE_TANKS = TYPE_TANKS;
    s.ALLLEVEL = ALLLEVEL;
    s.ENEMY_ALL_TANKS = ENEMY_ALL_TANKS;
    // Points are appended in the order given, whereas PrefabTank below is replaced as a whole.
    for (auto* p : spawn_points) s.SPAWN_POS.emplace_back(p);
    s.PrefabTank = enemy_tank_templates();
    return s;
}

}  // namespace treadfire::content
