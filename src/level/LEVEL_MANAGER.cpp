// SPDX-License-Identifier: MIT
#include "level/LEVEL_MANAGER.hpp"

#include "bonuses/Bonus_Scr.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Light.hpp"
#include "level/CoopPlay.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "player/PartnerHud.hpp"
#include "player/TankController.hpp"

namespace treadfire {

using engine::GameObject;

// Builds a level in two steps and later leads on to the next one. The creation hook spawns the
// managers and camera and resets the shared level and player state. The start hook applies the
// saved settings, spawns one or two tanks and ties the camera to them. The start position passes
// between the steps: it is recorded at creation, because the marker may be gone when it is needed
// again.
void LEVEL_MANAGER::on_create() {
    auto& w = world();
    StartPosPlayer = w.find("StartPlayerPosition");
    if (GameObject* marker = StartPosPlayer.get()) start_position_ = marker->transform().position();
    const glm::vec3 here = transform().position();
    const glm::quat turn = transform().rotation();
    if (GameManagerPrefab1) {
        GameObject& managers = w.spawn(GameManagerPrefab1, here, turn);
        managerGlobal = &managers;
        // The marker removes itself at start; the respawn needs where it was.
        for (auto* gp : w.find_objects_of_type<Gameplay>()) gp->set_start_position(start_position_);
    }
    if (CameraGame) {
        GameObject& cam = w.spawn(CameraGame, here, turn);
        CameraGamePlay = &cam;
        glm::vec3 p = cam.transform().position();
        cam.transform().set_position({p.x, camera_height, p.z});
        cam.transform().set_rotation(engine::math::euler({camera_pitch, 0.0f, 0.0f}));
        cam.set_name("Cameramy");
    }
    LEVE = false;
    level_state().game_on = true;
    // Written after the manager spawn, so these starting values replace whatever the creation
    // hooks inside it may have set.
    player_state().ALL_LIFE_BAR = kFullBar;
    player_state().ALL_ARMOR_BAR = 0.0f;
    level_state().name_next_level = Cname_next_level;
    level_state().ENEMY_ALL = 0;
}

void LEVEL_MANAGER::on_start() {
    auto& w = world();
    // Pausing sets the scale to 0, so a level entered from a paused one must not begin frozen.
    w.time().time_scale = 1.0f;
    w.time().target_frame_rate = 60;
    if (GameObject* sun = w.find("Directional light"))
        SunLight = sun->get_component<engine::Light>();
    auto& store = prefs();
    // The field's own value is the default, so a missing key leaves the scene's setting in force.
    shdows_p = store.get_int(keys::SHADOW_ENABLED, shdows_p);
    if (auto* light = SunLight.get())
        light->shadows = shdows_p == 1 ? engine::LightShadows::Hard : engine::LightShadows::None;
    Light_Turn_Random = store.get_int(keys::SUN_LIGHT_ROTATE, Light_Turn_Random);
    if (Light_Turn_Random == 1)
        if (auto* light = SunLight.get()) {
            const glm::quat q = transform().local_rotation();
            const float yaw = static_cast<float>(random_range(0, 360));
            light->transform().set_local_rotation(engine::math::euler({50.0f + q.x, yaw, q.z}));
        }
    player_state().Current_status_tank = 0;
    GameObject* tank = nullptr;
    GameObject* partner = nullptr;
    glm::vec3 start = start_position_;
    // A marker that still exists gives the position; otherwise the one recorded at creation
    // stands.
    if (GameObject* marker = StartPosPlayer.get()) start = marker->transform().position();
    // A positive seat count in the level state overrides the player count from the settings.
    const int seats = level_state().seats > 0 ? level_state().seats : game_settings().players;
    // Two-player mode also needs a usable first tank template; without one no tank is spawned in
    // either mode.
    const bool two = seats == 2 && !PlayerTanks.empty() && PlayerTanks[0];
    if (two) {
        // The second player's state must exist before the tanks are spawned and anything asks for
        // it by index.
        level_state().players.resize(CoopPlay::players);
        auto& coop = game_object().add_component<CoopPlay>();
        coop.tank = PlayerTanks[0];
        coop.start = start;
        coop.height = tank_height;
        coop.gameplay = w.find_object_of_type<Gameplay>();
        game_object().add_component<PartnerHud>();
        // A spawn may yield no tank; the pointer then stays null and the camera code below copes
        // with that.
        if (TankController* first = coop.spawn(0)) tank = &first->game_object();
        if (TankController* second = coop.spawn(1)) partner = &second->game_object();
    } else if (!PlayerTanks.empty() && PlayerTanks[0]) {
        // Only x and z come from the start position; the height is fixed, whatever the marker's
        // own y.
        tank = &w.spawn(PlayerTanks[0], {start.x, tank_height, start.z}, transform().rotation());
    }
    if (GameObject* cam = CameraGamePlay.get()) {
        auto& look = cam->add_component<LooK_AT_PLAYER>();
        if (two) {
            look.Player = tank;
            look.Partner = partner;
        }
        if (tank) {
            const glm::vec3 t = tank->transform().position();
            // Keeps the camera's height and puts it straight behind the tank: with the tank at z =
            // 10 the camera stands at z = 1.5.
            cam->transform().set_position({t.x, cam->transform().position().y, t.z - camera_back});
        }
    }
    if (auto* audio = w.system<engine::AudioSystem>()) audio->set_paused(false);
    player_state().Current_status_tank = 0;
}

// An unlock is stored as 0. The writes after load_scene still read this object's fields, so they
// count on the request not destroying it during the call.
void LEVEL_MANAGER::NextLevel() {
    world().load_scene(Cname_next_level);
    auto& store = prefs();
    store.set_int(name_next_level_save, 0);
    if (Winter_n) store.set_int(keys::LOCATION_WINTER, 0);
    if (Desert_n) store.set_int(keys::LOCATION_DESERT, 0);
    store.save();
}

engine::Sequence LEVEL_MANAGER::LOAD_LEVEL_NEXT() {
    // Scaled time stands still during a pause, so the wait does not run out until play resumes.
    co_await engine::wait_seconds(0.2);
    NextLevel();
    LEVE = false;
}

void LEVEL_MANAGER::inspect(engine::Inspector& in) {
    in.field("Cname_next_level", Cname_next_level);
    in.field("name_next_level_save", name_next_level_save);
    in.field("CurrentEnemyAll", CurrentEnemyAll);
    in.field("Winter_level", Winter_level);
    in.field("shdows_p", shdows_p);
    in.field("Light_Turn_Random", Light_Turn_Random);
    in.field("Winter_n", Winter_n);
    in.field("Desert_n", Desert_n);
    in.field("LEVE", LEVE);
}

}  // namespace treadfire
