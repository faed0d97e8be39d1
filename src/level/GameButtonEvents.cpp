// SPDX-License-Identifier: MIT
#include "level/GameButtonEvents.hpp"

#include "bonuses/Bonus_Scr.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "menus/MenuState.hpp"

namespace treadfire {

// True when the scene change waits for the ad: a configured network gets its
// time whether or not it had one to show.
bool GameButtonEvents::show_ad() const {
    // A world without an ad system and a network that is not configured both give false, and the
    // callers then skip their wait.
    auto* net = world().system<engine::AdNetwork>();
    if (!net || !net->configured()) return false;
    net->show(engine::AdNetwork::all_types);
    return true;
}

// The value already in the level state is the default for the read, so it stays as it is when
// nothing has been saved yet.
void GameButtonEvents::on_create() {
    level_state().Rshowint = prefs().get_int(keys::ReShow, level_state().Rshowint);
}

void GameButtonEvents::on_start() {
    gameplay = game_object().get_component<Gameplay>();
    if (auto* p = LOADING_PANEl.get()) p->set_active(false);
    ShowReklama = false;
}

// Keeps the count within 0 to 2 from frame to frame: 2 stays, 3 goes back to 0.
void GameButtonEvents::on_frame() {
    if (level_state().Rshowint > 2) level_state().Rshowint = 0;
}

void GameButtonEvents::ResumeButtonEvent() {
    if (auto* g = gameplay.get()) g->SetPaused(false);
}

void GameButtonEvents::RestartButtonEvent() {
    start_sequence("RestartLevel_C", RestartLevel_C());
}

// Raises the cover, stops the bonus and the music, then asks for an ad and, if one was asked for,
// waits before reloading the scene. The wait counts real seconds because a restart from the pause
// panel runs with the time scale at 0.
engine::Sequence GameButtonEvents::RestartLevel_C() {
    co_await engine::wait_real_seconds(0.0);
    if (auto* p = LOADING_PANEl.get()) p->set_active(true);
    level_state().game_on = true;
    if (auto* g = gameplay.get()) {
        // True means that no stop-time bonus is running; while it is false, Gameplay's on_frame
        // starts the sequence that ends the bonus.
        g->BonusStopTime = true;
        g->TimeBonusStopTime = 0.0f;
    }
    player_state().Current_status_tank = 0;
    if (auto* g = gameplay.get()) g->MusicGameStop();
    auto& store = prefs();
    level_state().Rshowint = store.get_int(keys::ReShow, level_state().Rshowint);
    const bool ad = show_ad();
    level_state().Rshowint = 0;
    // The zero is stored and saved before the wait, so leaving the game during those seconds does
    // not bring the old count back.
    store.set_int(keys::ReShow, 0);
    store.save();
    if (ad) co_await engine::wait_real_seconds(scene_change_wait);
    player_state().ALL_ARMOR_BAR = 0.0f;
    // Loading the index of the current scene is what makes this a restart.
    LoadScene(world().scene_index());
}

// Does all its work in one call, with no sequence and no wait.
void GameButtonEvents::ExitButtonEvent() {
    if (auto* g = gameplay.get()) g->MusicGameStop();
    player_state().Current_status_tank = 0;
    level_state().game_on = false;
    if (auto* g = gameplay.get()) {
        g->BonusStopTime = true;
        g->TimeBonusStopTime = 0.0f;
    }
    if (auto* p = LOADING_PANEl.get()) p->set_active(true);
    // Pausing leaves the time scale at 0, and the menu must not start frozen.
    world().time().time_scale = 1.0f;
    menu_state().showgdpr = true;
    const auto* lm = world().find_object_of_type<LEVEL_MANAGER>();
    // A level without a LEVEL_MANAGER has no exit scene of its own and falls back to "menu".
    world().load_scene(lm ? lm->exit_scene : std::string("menu"));
    player_state().ALL_ARMOR_BAR = 0.0f;
}

void GameButtonEvents::NEXTLEVEL_UP() {
    start_sequence("Next_LEVEL_C", Next_LEVEL_C());
    prefs().save();
}

// Unlike a restart, this leaves the Rshowint count alone and refills life as well as clearing
// armor.
engine::Sequence GameButtonEvents::Next_LEVEL_C() {
    co_await engine::wait_real_seconds(0.0);
    if (auto* p = LOADING_PANEl.get()) p->set_active(true);
    const bool ad = show_ad();
    if (auto* g = gameplay.get()) g->MusicGameStop();
    player_state().Current_status_tank = 0;
    player_state().ALL_ARMOR_BAR = 0.0f;
    player_state().ALL_LIFE_BAR = kFullBar;
    // Written here directly because GameManager does not refresh the bars while PAUSE_GAME is set,
    // as it is once the win panel is up. Life becomes 30 / 30 = 1 and armor 0 / 30 = 0.
    if (auto* l = LIFE_BAR.get()) l->fill_amount = player_state().ALL_LIFE_BAR / kFullBar;
    if (auto* a = ARMOR_BAR.get()) a->fill_amount = player_state().ALL_ARMOR_BAR / kFullBar;
    if (ad) co_await engine::wait_real_seconds(scene_change_wait);
    if (auto* g = gameplay.get()) {
        g->BonusStopTime = true;
        g->TimeBonusStopTime = 0.0f;
    }
    // The level manager chooses what comes next; without one, no scene is loaded.
    if (auto* lm = world().find_object_of_type<LEVEL_MANAGER>()) lm->NextLevel();
}

void GameButtonEvents::LoadScene(int scene) {
    if (auto* g = gameplay.get()) {
        engine::PanelGroup* shown = nullptr;
        // The comparison is exact: a panel part way through a fade, at alpha 0.9 say, does not
        // count as showing.
        for (auto* p : {g->pausePanel.get(), g->winPanel.get(), g->losePanel.get()})
            if (p && p->alpha == 1.0f) {
                shown = p;
                break;
            }
        if (shown) {
            shown->alpha = 0.0f;
            shown->blocks_raycasts = false;
        }
        // This panel belongs to Gameplay and is separate from LOADING_PANEl below; either may be
        // unset without stopping the load.
        if (auto* l = g->loadingPanel.get()) l->alpha = 1.0f;
    }
    if (auto* p = LOADING_PANEl.get()) p->set_active(true);
    world().load_scene(scene);
}

void GameButtonEvents::LoadingHidePanel() {
    if (auto* p = LOADING_PANEl.get()) p->set_active(false);
}

void GameButtonEvents::inspect(engine::Inspector& in) {
    in.field("ShowReklama", ShowReklama);
}

}  // namespace treadfire
