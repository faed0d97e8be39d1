// SPDX-License-Identifier: MIT
#pragma once
// Turns the shared game state into what the player sees beside the 3D
// action: the life and armor bars, the speed-bonus bar with its 10 s
// countdown, and the camera shake that hits and explosions request. Also
// applies the speed bonus to the player tank's speed and writes the
// in-level texts in the saved language.
//
// Works in the late-frame hook, after the camera's follow has moved it, and
// not at all while the level's PAUSE_GAME is set. Bars and the tank speed are
// refreshed only on frames whose counter is a multiple of 20.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "level/GameBehaviour.hpp"
#include "menus/GameSettings.hpp"

namespace engine {
class Light;
}

namespace treadfire {

class LEVEL_MANAGER;

// Life and armor points of a full bar; the HUD shows both as fractions of it.
inline constexpr float kFullBar = 30.0f;

class GameManager : public GameBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> GameMenuObj;
    int sizeObjM = 0;
    engine::Ref<engine::GameObject> CameraC;  // "Cameramy", found at start
    std::vector<engine::Template> PlayerTanks;
    float TimerSnake = 0.0f;  // seconds the current shake has run
    engine::Ref<engine::Image> LIFE_BAR;
    engine::Ref<engine::Image> ARMOR_BAR;
    engine::Ref<engine::Image> LIFE_BAR_ENEMY_ALL;
    engine::Ref<engine::Light> Sun;
    engine::Ref<LEVEL_MANAGER> LE_MA;
    // The twelve in-level texts, in the order of the in-level text table.
    std::vector<engine::Ref<engine::Text>> TextInGame;
    int GDPR_GET = 0;
    int Show_menu_gdpr = 0;
    // How long the speed bonus lasts, in seconds.
    static constexpr float speed_bonus_seconds = 10.0f;
    float TimeSpeedBonus = speed_bonus_seconds;     // seconds of speed bonus left
    engine::Ref<engine::Image> BonusSpeedImageBar;  // fill = the fraction left
    engine::Ref<engine::GameObject> BonusSpeed;     // indicator, shown while the bonus runs

    // Reads "PEREVOD_TEXT" (default: the current language) into
    // the settings' PEREVOD and writes the in-level table into TextInGame.
    void Change_text_perevod();
    void NEXT_LEVEL_ButtonEvent() {}

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
