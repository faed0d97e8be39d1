#include "enemies/SpawnEnemy.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

int SpawnEnemy::ENEMY_ALL = 0;
int SpawnEnemy::TANK_RANG1 = 0;
int SpawnEnemy::TANK_RANG2 = 0;
int SpawnEnemy::TANK_RANG3 = 0;
int SpawnEnemy::FinishLevel = 0;
int SpawnEnemy::ALLLEVEL_STATIC = 0;

TF_STATIC(SpawnEnemy, ENEMY_ALL);
TF_STATIC(SpawnEnemy, TANK_RANG1);
TF_STATIC(SpawnEnemy, TANK_RANG2);
TF_STATIC(SpawnEnemy, TANK_RANG3);
TF_STATIC(SpawnEnemy, FinishLevel);
TF_STATIC(SpawnEnemy, ALLLEVEL_STATIC);

void SpawnEnemy::DiscreminatTank() {
    --ALLLEVEL;
}
const SpawnEnemy::Profile& SpawnEnemy::profile(int index) {
    static const Profile p{1, 2, 1, 2};
    (void)index;
    return p;
}
int SpawnEnemy::template_index(int difficulty, int type) {
    if (difficulty < 1 || difficulty > 5 || type < 1 || type > 3) return -1;
    return (difficulty - 1) * 3 + (type - 1);
}
void SpawnEnemy::draw_kind() {}
void SpawnEnemy::on_start() {}
void SpawnEnemy::on_late_frame() {}
void SpawnEnemy::spawn_attempt() {}
void SpawnEnemy::inspect(engine::Inspector&) {}

}  // namespace treadfire
