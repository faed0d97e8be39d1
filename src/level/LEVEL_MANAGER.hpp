// SPDX-License-Identifier: MIT
#pragma once
// The level bootstrap, one per level scene. Its creation hook spawns the
// in-level manager template (whose Gameplay, GameButtonEvents and
// GameManager creation hooks run inside that spawn) and the game camera
// "Cameramy" at height 11.5, pitched 52.991 degrees down; its start hook
// sets the time scale back to 1, applies the saved sun settings and spawns
// the player's tank at "StartPlayerPosition" (height 0.525) with the camera
// 8.5 units behind it. NextLevel writes the next level's unlock (and the
// location unlocks the level carries), saves, and loads the next scene.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Image.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine

namespace treadfire {

class Gameplay;
class GameManager;
class SpawnEnemy;

class LEVEL_MANAGER : public GameBehaviour {
public:
    engine::Template GameManagerPrefab1;  // the in-level manager template
    engine::Ref<engine::GameObject> managerGlobal;
    engine::Template CameraGame;  // the game camera template
    engine::Ref<engine::GameObject> CameraGamePlay;
    std::string Cname_next_level;               // scene loaded by NextLevel
    std::string name_next_level_save;           // key opened by NextLevel, e.g. "LEVEL_2"
    std::vector<engine::Template> PlayerTanks;  // element 0 is spawned at start
    engine::Ref<engine::GameObject> LookPlayerCamera;
    engine::Ref<Gameplay> Gplay;
    engine::Ref<GameManager> GameManagers;
    engine::Ref<engine::GameObject> AudioListCamera;
    engine::Ref<engine::Image> ENEMY_ALL_IMG;
    float CurrentEnemyAll = 0.0f;
    engine::Ref<SpawnEnemy> SE;
    engine::Ref<engine::GameObject> StartPosPlayer;  // "StartPlayerPosition"
    bool Winter_level = false;
    engine::Ref<engine::ParticleSystem> ShowPs;
    engine::Ref<engine::Light> SunLight;  // the light on "Directional light"
    int shdows_p = 0;                     // copy of "SHADOW_ENABLED"
    int Light_Turn_Random = 0;            // copy of "SUN_LIGHT_ROTATE"
    bool Winter_n = false;                // going on also opens the winter location
    bool Desert_n = false;                // going on also opens the desert location
    bool LEVE = false;
    // Where the exit button leads: the menu, or the editor after a test play.
    std::string exit_scene = "menu";

    static constexpr float camera_height = 11.5f;
    static constexpr float camera_pitch = 52.991f;
    static constexpr float camera_back = 8.5f;
    static constexpr float tank_height = 0.525f;

    // Requests the next scene and, in the same call, writes and saves the unlocks.
    void NextLevel();
    // Waits 0.2 s of scaled time, then NextLevel; nothing starts it.
    engine::Sequence LOAD_LEVEL_NEXT();

    void on_create() override;
    void on_start() override;
    void inspect(engine::Inspector& in) override;

private:
    glm::vec3 start_position_{0.0f};
};

}  // namespace treadfire
