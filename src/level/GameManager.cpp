// SPDX-License-Identifier: MIT
#include "level/GameManager.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/Gameplay.hpp"
#include "level/InGameTexts.hpp"
#include "level/LevelState.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "player/TankController.hpp"

namespace treadfire {

// The language read from the preferences is kept in the settings, so other readers of PEREVOD see
// the same one.
void GameManager::Change_text_perevod() {
    game_settings().PEREVOD = prefs().get_int(keys::PEREVOD_TEXT, game_settings().PEREVOD);
    const int language = game_settings().PEREVOD;
    // Bounded by both the scene's list and the text table, so a scene with fewer texts, or more,
    // never reads past either.
    for (std::size_t i = 0; i < TextInGame.size() && i < in_game_text_count; ++i) {
        const char* s = in_game_text(i, language);
        if (!s) return;  // an unknown language leaves every text as it is
        if (auto* t = TextInGame[i].get()) t->text = s;
    }
}

// Puts the bonus, shake and bar state back to the values a level begins with, since the late-frame
// hook acts on them from its first run.
void GameManager::on_start() {
    Change_text_perevod();
    player_state().IsSpeedBonus = false;
    TimeSpeedBonus = speed_bonus_seconds;
    if (auto* b = BonusSpeed.get()) b->set_active(false);
    player_state().IsArmorTank = false;
    level_state().SNAKE_MODE = 0;
    // Starts at 2, so no key is read for level 1. A level with nothing saved gets 1.
    for (int n = 2; n <= Locations::levels_each; ++n)
        MenuButtonEvents::LEVELS(world(), n) = prefs().get_int(keys::forest_level(n), 1);
    player_state().ALL_LIFE_BAR = kFullBar;
    player_state().ALL_ARMOR_BAR = 0.0f;
    world().time().target_frame_rate = 60;
    CameraC = world().find("Cameramy");
}

void GameManager::on_late_frame() {
    if (level_state().PAUSE_GAME != 0) return;
    const auto& t = world().time();
    if (level_state().SNAKE_MODE == 1) {
        // Grows only while a shake is on. Setting SNAKE_MODE to 1 again during a shake does not
        // restart this timer, so that shake is not prolonged.
        TimerSnake += t.delta_time;
        // Drawn at every setting, so the choice never changes later draws.
        const float dx = random_range(-0.25f, 0.25f);
        const float dz = random_range(-0.25f, 0.25f);
        const CameraShake shake = game_settings().shake;
        if (auto* cam = CameraC.get(); cam && shake != CameraShake::Off) {
            // At Half, a drawn dx of 0.2 moves the camera by 0.1.
            const float k = shake == CameraShake::Half ? 0.5f : 1.0f;
            glm::vec3 p = cam->transform().position();
            // With two players the camera's height is its zoom: the shake keeps it.
            const float y = level_state().players.size() > 1 ? p.y : 12.0f;
            cam->transform().set_position({p.x + dx * k, y, p.z + dz * k});
        }
    }
    // A shake lasts 0.2 s, about 12 frames at 60 per second. The timer returns to 0 so that the
    // next shake gets its full length.
    if (TimerSnake >= 0.2f) {
        level_state().SNAKE_MODE = 0;
        TimerSnake = 0.0f;
    }
    if (player_state().IsSpeedBonus) {
        if (auto* b = BonusSpeed.get()) b->set_active(true);
        if (auto* bar = BonusSpeedImageBar.get())
            bar->fill_amount = TimeSpeedBonus / speed_bonus_seconds;
        // Taken off after the bar is drawn, so the first frame of a bonus shows 10 / 10 = 1; with
        // 2.5 s left the bar stands at 0.25.
        TimeSpeedBonus -= t.delta_time;
        if (TimeSpeedBonus <= 0.0f) {
            if (auto* b = BonusSpeed.get()) b->set_active(false);
            player_state().IsSpeedBonus = false;
            // Refilled at the end, so the next bonus needs nothing but IsSpeedBonus set to true.
            TimeSpeedBonus = speed_bonus_seconds;
        }
    }
    if (t.frame_count % 20 == 0) {
        // Follows the flag at the next multiple of 20, so the tank's speed can lag the start or
        // end of a bonus by up to 20 frames.
        player_state().tankMoveSpeedStatic = player_state().IsSpeedBonus ? 400.0f : 250.0f;
        if (auto* l = LIFE_BAR.get()) l->fill_amount = player_state().ALL_LIFE_BAR / kFullBar;
        if (auto* a = ARMOR_BAR.get()) a->fill_amount = player_state().ALL_ARMOR_BAR / kFullBar;
    }
}

void GameManager::inspect(engine::Inspector& in) {
    in.field("sizeObjM", sizeObjM);
    in.field("TimerSnake", TimerSnake);
    in.field("GDPR_GET", GDPR_GET);
    in.field("Show_menu_gdpr", Show_menu_gdpr);
    in.field("TimeSpeedBonus", TimeSpeedBonus);
}

}  // namespace treadfire
