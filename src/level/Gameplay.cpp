// SPDX-License-Identifier: MIT
#include "level/Gameplay.hpp"

#include <string>

#include "enemies/SpawnEnemy.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "level/CoopPlay.hpp"
#include "level/GameManager.hpp"
#include "level/LevelState.hpp"
#include "level/LevelTally.hpp"
#include "level/MusicManagerS.hpp"
#include "level/PanelClips.hpp"
#include "level/PrefKeys.hpp"
#include "player/InputBindings.hpp"
#include "player/LooK_AT_PLAYER.hpp"

namespace treadfire {

using engine::GameObject;

namespace {

// A reference that gives null is passed over, so a scene may leave out panels it does not use.
void set_active(const engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}
// For references to a component: the whole object that carries it is switched, not just the
// component.
template <class C>
void set_object_active(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->game_object().set_active(on);
}
// Sets both together so that a transparent group does not go on catching touches meant for what
// lies behind it. The object itself stays active.
void set_group(const engine::Ref<engine::PanelGroup>& g, float alpha, bool blocks) {
    if (auto* p = g.get()) {
        p->alpha = alpha;
        p->blocks_raycasts = blocks;
    }
}

}  // namespace

// Does nothing in a world that has no audio system.
void Gameplay::listener_pause(bool paused) const {
    if (auto* audio = world().system<engine::AudioSystem>()) audio->set_paused(paused);
}
// May be null, so callers test the result before using it.
engine::AdNetwork* Gameplay::ads() const {
    return world().system<engine::AdNetwork>();
}

// Without a configured network there is no video to trade for the tank:
// the offer is a plain continue.
bool Gameplay::video_offer() const {
    auto* net = ads();
    return net && net->configured();
}
// Brings the given bars up to date at once; GameManager would do so only on its next refresh, and
// not while PAUSE_GAME is set. 15 points fill half a bar.
void Gameplay::set_bars(const engine::Ref<engine::Image>& life,
                        const engine::Ref<engine::Image>& armor) const {
    if (auto* l = life.get()) l->fill_amount = player_state().ALL_LIFE_BAR / kFullBar;
    if (auto* a = armor.get()) a->fill_amount = player_state().ALL_ARMOR_BAR / kFullBar;
}

// Resets the shared level and player state, hides the end and pause panels and freezes time. Play
// begins later, when StartGameOn moves the state from None to Playing and sets the time scale to
// 1.
void Gameplay::on_create() {
    set_object_active(MenuSelectRewardeVideoNewPlayer, false);
    level_state().game_on = false;
    player_state().ALL_LIFE_BAR = kFullBar;
    player_state().ALL_ARMOR_BAR = 0.0f;
    GetRewardedNewTank = 0;
    // The flag reads the other way round from its name: true when no stop-time bonus runs, false
    // while one does.
    BonusStopTime = true;
    TimeBonusStopTime = 0.0f;
    level_state().ENEMY_ALL = 0;
    level_state().PAUSE_GAME = 0;
    time().time_scale = 0.0f;
    set_active(WINS_panel, false);
    set_active(GAMEOVER_panel, false);
    set_active(PAUSE_panel, false);
    if (auto* cover = StartBlackScreen.get()) {
        cover->game_object().set_active(true);
        play_panel_clip(&cover->game_object(), "hide_panel");
    }
    start_sequence("DestroyStartBK", DestroyStartBK());
    listener_pause(false);
    // Registered here so that the first ADS_RV() of the level finds us.
    if (auto* net = ads()) net->set_rewarded_video_callbacks(this);
}

// Takes back the registration made in on_create, so the network is not left calling an object that
// is gone.
void Gameplay::on_destroy() {
    if (auto* net = ads()) net->set_rewarded_video_callbacks(nullptr);
}

// The cover lets touches through after 0.5 s, and its object is destroyed 0.7 s after that, which
// leaves the hide clip time to play.
engine::Sequence Gameplay::DestroyStartBK() {
    co_await engine::wait_seconds(0.5);
    if (auto* cover = StartBlackScreen.get()) {
        cover->blocks_raycasts = false;
        world().destroy(&cover->game_object(), 0.7f);
    }
}

// Each volume keeps its current value when nothing is saved. The global one goes to the audio
// system, the other to the music source alone. StartGameOn calls this again, so a change saved
// since on_start is picked up.
void Gameplay::apply_volumes() {
    auto& store = prefs();
    AudioGlobal_Volume1 = store.get_float(keys::AudioGlobalVolume, AudioGlobal_Volume1);
    if (auto* audio = world().system<engine::AudioSystem>()) audio->set_volume(AudioGlobal_Volume1);
    AudioMenuMusic_Volume1 = store.get_float(keys::AudioMenuMusicVolume, AudioMenuMusic_Volume1);
    if (auto* music = MusicGame.get()) music->volume = AudioMenuMusic_Volume1;
}

void Gameplay::on_start() {
    Music_settings = prefs().get_int(keys::music_enabled, Music_settings);
    apply_volumes();
    StartPosPlayer = world().find("StartPlayerPosition");
    // The marker removes itself when the level starts; keep where it was.
    if (GameObject* marker = StartPosPlayer.get()) {
        start_position_ = marker->transform().position();
        have_start_position_ = true;
    }
    // Without a "Cameramy" object cameraLook stays unset, and PlayerSpawnNew then skips pointing
    // the camera at the new tank.
    if (GameObject* cam = world().find("Cameramy"))
        cameraLook = cam->get_component<LooK_AT_PLAYER>();
}

// SetPaused handles the pausePanel group but not the PAUSE_panel object, so both steps are needed
// to show the panel.
void Gameplay::pause_by_key() {
    SetPaused(true);
    set_active(PAUSE_panel, true);
}

void Gameplay::on_frame() {
    auto& w = world();
    // The counter text is rewritten on every 25th frame only, so it can trail the real count by a
    // few frames.
    if (w.time().frame_count % 25 == 0)
        if (auto* t = enemyCounterText.get()) t->text = std::to_string(level_state().ENEMY_ALL);

    auto* input = w.system<engine::Input>();
    // Escape always; the pause key and pad button as bound.
    const bool two = level_state().players.size() > 1;
    // The second player's binding counts only when there are two players, so in a game for one it
    // cannot pause.
    const bool escape =
        input && (input->key_down(engine::Key::Escape) ||
                  InputBindings::current().pressed(Action::Pause, *input) ||
                  (two && InputBindings::current(1).pressed(Action::Pause, *input)));
    // Losing focus (or going to the background) pauses like Escape, never resumes.
    const bool focus_lost = input && input->focus_lost();
    // The two branches exclude each other, so one press cannot pause and resume within the same
    // frame. In the None and GameOver states neither applies and the keys do nothing here.
    if (currentGameState == GameState::Playing && (escape || focus_lost)) {
        pause_by_key();
    } else if (currentGameState == GameState::Paused &&
               (escape || (input && input->pad_button_down(engine::PadButton::B)))) {
        // The pad's B goes back out of the pause panel as Escape does.
        SetPaused(false);
        set_active(PAUSE_panel, false);
    }

    // Clearing BonusStopTime is what starts the bonus: the sequence begun here sets it back to
    // true after stop_time_seconds.
    if (!BonusStopTime) {
        start_sequence("STOP_TIME_TANKS_MODE", STOP_TIME_TANKS_MODE());
    } else if (!UI_PLAYER_TANK && level_state().game_on) {
        // Looked up again on later frames until it is found, since the canvas may not exist yet
        // when the game goes on. SetPaused and ShowGameOver need it to hide the tank's UI.
        UI_PLAYER_TANK = w.find("UI_CANVAS_Player");
    }
}

engine::Sequence Gameplay::STOP_TIME_TANKS_MODE() {
    co_await engine::wait_seconds(stop_time_seconds);
    BonusStopTime = true;
}

// Only a level in the None state is set going. The music, panel and volume steps after that run in
// any state.
void Gameplay::StartGameOn() {
    if (currentGameState == GameState::None) {
        currentGameState = GameState::Playing;
        if (auto* t = startText.get()) t->set_enabled(false);
        time().time_scale = 1.0f;
        level_state().START_MUSIC = 1;
        level_state().PAUSE_GAME = 0;
    }
    if (auto* mm = MusicManager1.get()) mm->RandomMusic();
    set_active(PAUSE_panel, false);
    set_active(ButtonStartGame, false);
    Music_settings = prefs().get_int(keys::music_enabled, Music_settings);
    if (auto* mm = MusicManager1.get()) {
        // Any stored value other than 1 or 0 leaves the music manager as it was.
        if (Music_settings == 1)
            mm->set_enabled(true);
        else if (Music_settings == 0)
            mm->set_enabled(false);
    }
    if (auto* music = MusicGame.get(); music && Music_settings == 1) music->play();
    apply_volumes();
}

// Ignored unless the level is being played, so the button cannot pause over an end panel or before
// the start.
void Gameplay::PauseButton() {
    if (currentGameState != GameState::Playing) return;
    SetPaused(true);
    set_active(PAUSE_panel, true);
}

// Does not look at the current state: resuming sets Playing whatever came before, so callers must
// check first, as on_frame and PauseButton do. Each branch mirrors the other, covering the flag,
// panel, HUD, tank UI, sound, time scale and state; a step added to one needs its opposite in the
// other.
void Gameplay::SetPaused(bool paused) {
    if (paused) {
        level_state().PAUSE_GAME = 1;
        set_group(pausePanel, 1.0f, true);
        time().time_scale = 0.0f;
        set_active(INGAME_PANEL, false);
        set_active(UI_PLAYER_TANK, false);
        listener_pause(true);
        currentGameState = GameState::Paused;
    } else {
        level_state().PAUSE_GAME = 0;
        set_group(pausePanel, 0.0f, false);
        set_active(INGAME_PANEL, true);
        set_active(UI_PLAYER_TANK, true);
        listener_pause(false);
        time().time_scale = 1.0f;
        currentGameState = GameState::Playing;
    }
}

// Only tests the count and does not lower it. A win needs both no enemies left and FinishLevel at
// 1, so an empty field between waves does not end the level.
void Gameplay::DecreaseEnemiesCount() {
    if (level_state().ENEMY_ALL <= 0 && level_state().FinishLevel == 1) SetGameOver(true, 0.0f);
}

// The first result sets GameOver and starts the end sequence. After that a win is ignored, while a
// loss takes over: a player who dies just after winning has lost. The seconds argument is not
// used; the delay is fixed in ShowGameOver.
void Gameplay::SetGameOver(bool isWin, float /*afterSeconds*/) {
    // Cached now so the panels' buttons and the scene change find ads ready.
    if (auto* net = ads()) net->cache(engine::AdNetwork::all_types);
    auto* tally = LevelTally::of(world());
    if (currentGameState == GameState::GameOver) {
        if (isWin) return;
        // The running sequence must stop before the new one starts, or the win panel could still
        // open over the loss.
        stop_sequence("ShowGameOver");
        set_group(winPanel, 0.0f, false);
        if (tally) tally->win_withdrawn();
    } else {
        currentGameState = GameState::GameOver;
        // Kept now, not at the panel: a player who quits in between keeps it.
        if (tally && isWin) tally->level_won();
    }
    level_state().START_MUSIC = 0;
    start_sequence("ShowGameOver", ShowGameOver(isWin));
}

// Waits 2 s, during which a loss can still replace a win, then shows the panel for the result,
// hides the HUD and at last freezes time.
engine::Sequence Gameplay::ShowGameOver(bool isWin) {
    co_await engine::wait_seconds(2.0);
    if (auto* music = MusicGame.get()) music->stop();
    if (auto* tally = LevelTally::of(world())) tally->level_ended(isWin);
    engine::PanelGroup* panel = nullptr;
    if (isWin) {
        set_active(WINS_panel, true);
        set_active(GAMEOVER_panel, false);
        set_active(UI_PLAYER_TANK, false);
        // Stops GameManager's late-frame work, so the speed bonus no longer counts down and no
        // shake moves the camera behind the panel.
        level_state().PAUSE_GAME = 1;
        panel = winPanel.get();
    } else {
        level_state().PAUSE_GAME = 1;
        set_active(WINS_panel, false);
        set_active(GAMEOVER_panel, true);
        set_active(UI_PLAYER_TANK, false);
        // The panel opens on its own buttons, never on an offer left open;
        // a respawn already used is not offered again.
        CloseMenuRewardedVorrazhdenieZaReklamu();
        // GetRewardedNewTank is 0 until a respawn has been used and 1 afterwards, so the button
        // appears for the first loss and not for a later one.
        set_active(ButtonOfferNewTank, GetRewardedNewTank == 0);
        word_offer();
        panel = losePanel.get();
    }
    if (panel) {
        play_panel_clip(&panel->game_object(), "show_panel");
        panel->blocks_raycasts = true;
    }
    if (auto* hud = ingamePanel.get()) {
        play_panel_clip(&hud->game_object(), "hide_panel");
        hud->blocks_raycasts = false;
    }
    // The win panel's clip times both outcomes.
    float wait = 0.0f;
    if (auto* w = winPanel.get()) wait = panel_clip_length(&w->game_object(), "show_panel");
    co_await engine::wait_seconds(wait);
    // Freezing comes last so that the panel clips have had their time to play. PlayerSpawnNew sets
    // the scale back to 1 if the player goes on.
    time().time_scale = 0.0f;
}

void Gameplay::MusicGameStop() {
    if (auto* music = MusicGame.get()) music->stop();
    level_state().START_MUSIC = 0;
}

// Undoes what ShowGameOver did after a loss: hides the panel, puts tanks back, restores the HUD,
// time scale and PAUSE_GAME, and refills life. Used by the plain continue and by a finished video
// alike.
void Gameplay::PlayerSpawnNew() {
    set_object_active(losePanel, false);
    CloseMenuRewardedVorrazhdenieZaReklamu();
    glm::vec3 start = start_position_;
    // A marker that still exists gives the position; otherwise the one kept by on_start is used.
    if (GameObject* marker = StartPosPlayer.get()) start = marker->transform().position();
    // With co-op play the respawn is left to it entirely, and the single-tank branch with its
    // camera change is skipped.
    if (CoopPlay* coop = CoopPlay::of(world())) {
        coop->respawn_all();
    } else if (!PlayerTanks.empty() && PlayerTanks[0]) {
        // Only the marker's x and z are used, and the height is fixed: a marker at (4, 2, -7) puts
        // the tank at (4, 0.525, -7).
        GameObject& tank =
            world().spawn(PlayerTanks[0], {start.x, 0.525f, start.z}, transform().rotation());
        // The camera has to be given the new tank, because its Player still refers to the earlier
        // one.
        if (auto* look = cameraLook.get()) look->Player = &tank;
    }
    currentGameState = GameState::Playing;
    set_active(INGAME_PANEL, true);
    if (auto* hud = ingamePanel.get()) {
        hud->blocks_raycasts = true;
        play_panel_clip(&hud->game_object(), "show_panel");
    }
    set_group(winPanel, 0.0f, false);
    level_state().START_MUSIC = 1;
    time().time_scale = 1.0f;
    level_state().PAUSE_GAME = 0;
    player_state().ALL_ARMOR_BAR = 0.0f;
    player_state().ALL_LIFE_BAR = kFullBar;
    set_bars(LIFE_BAR, ARMOR_BAR);
    if (auto* music = MusicGame.get()) music->play();
}

// Returns to the None state, the one from which StartGameOn sets the level going, with time frozen
// until then.
void Gameplay::PauseStartGame() {
    currentGameState = GameState::None;
    time().time_scale = 0.0f;
    level_state().PAUSE_GAME = 1;
    set_active(PAUSE_panel, false);
    if (auto* t = startText.get()) t->set_enabled(true);
    set_active(GAMEOVER_panel, false);
    set_active(WINS_panel, false);
}

// Differs from PauseStartGame in showing the HUD and resetting life and armor, and it leaves the
// win and game-over panels alone.
void Gameplay::RestartStartGame() {
    currentGameState = GameState::None;
    time().time_scale = 0.0f;
    set_object_active(ingamePanel, true);
    level_state().PAUSE_GAME = 1;
    set_active(PAUSE_panel, false);
    if (auto* t = startText.get()) t->set_enabled(true);
    player_state().ALL_ARMOR_BAR = 0.0f;
    player_state().ALL_LIFE_BAR = kFullBar;
    set_bars(LIFE_BAR, ARMOR_BAR);
}

void Gameplay::Show_ButonStartGame() {
    set_active(ButtonStartGame, true);
}

// Both end panels are hidden whichever way ents goes; it decides only about the HUD.
void Gameplay::Show_UI_HUD(bool ents) {
    set_object_active(ingamePanel, ents);
    set_object_active(losePanel, false);
    set_object_active(winPanel, false);
    if (auto* p = losePanel.get()) p->blocks_raycasts = false;
    if (auto* p = winPanel.get()) p->blocks_raycasts = false;
}

void Gameplay::Show_UI_HUD2(bool ents) {
    set_object_active(losePanel, false);
    set_object_active(winPanel, false);
    if (auto* p = losePanel.get()) p->blocks_raycasts = false;
    if (auto* p = winPanel.get()) p->blocks_raycasts = false;
    set_object_active(ingamePanel, ents);
    // Brings back full alpha and touch blocking, which Show_UI_HUD leaves alone, for a HUD that
    // was faded out by its hide clip.
    set_group(ingamePanel, 1.0f, true);
}

// Makes the end panels transparent and lets touches through, but leaves their objects active.
void Gameplay::Sbros_settings_panels() {
    set_group(winPanel, 0.0f, false);
    set_group(losePanel, 0.0f, false);
}

void Gameplay::OnR() {
    if (auto* net = ads()) net->show(engine::AdNetwork::all_types);
}

void Gameplay::ADS_RV() {
    auto* net = ads();
    // Asks first, so when no rewarded video can be shown the call does nothing.
    if (net && net->can_show(engine::AdNetwork::rewarded_video))
        net->show(engine::AdNetwork::rewarded_video);
}

// Without a video to offer, the tank comes back at once, a single time. With one, this only opens
// the choice and hides the lose buttons; the tank then comes from onRewardedVideoFinished.
void Gameplay::MenuRewardedVorrazhdenieZaReklamu() {
    if (!video_offer()) {
        // The flag allows one respawn; on_create sets it back to 0.
        if (GetRewardedNewTank != 0) return;
        PlayerSpawnNew();
        GetRewardedNewTank = 1;
        if (auto* b = ButtonRewardedNewTAnk.get()) b->interactable = false;
        return;
    }
    set_object_active(MenuSelectRewardeVideoNewPlayer, true);
    set_active(LoseButtons, false);
}

// Finds the label as the button's child named "Text" and gives up quietly if the button, the child
// or its text component is missing.
void Gameplay::word_offer() {
    GameObject* button = ButtonOfferNewTank.get();
    GameObject* label = button ? button->find_child("Text") : nullptr;
    auto* text = label ? label->get_component<engine::Text>() : nullptr;
    if (!text) return;
    const char* words =
        engine::languages().text(video_offer() ? "level.new_tank" : "level.continue",
                                 prefs().get_int(keys::PEREVOD_TEXT, 0));
    // With no words for the saved language the label keeps what it says.
    if (words) text->text = words;
}

// Goes back from the video choice to the lose buttons. ShowGameOver and PlayerSpawnNew also call
// it, so the next loss starts from the buttons.
void Gameplay::CloseMenuRewardedVorrazhdenieZaReklamu() {
    set_object_active(MenuSelectRewardeVideoNewPlayer, false);
    set_active(LoseButtons, true);
}

void Gameplay::onRewardedVideoLoaded(bool) {
    engine::log_debug("video loaded");
}
void Gameplay::onRewardedVideoFailedToLoad() {
    engine::log_debug("video failed");
}
void Gameplay::onRewardedVideoShowFailed() {
    engine::log_debug("rewarded video show failed");
}
void Gameplay::onRewardedVideoShown() {
    engine::log_debug("video shown");
}
// Closing a video earns nothing; the tank is given in onRewardedVideoFinished alone.
void Gameplay::onRewardedVideoClosed(bool) {}
void Gameplay::onRewardedVideoExpired() {
    engine::log_debug("video expired");
}
void Gameplay::onRewardedVideoClicked() {
    engine::log_debug("video clicked");
}

// The amount and name of the reward are ignored: a finished video is worth one tank. The flag and
// the disabled button then close the offer, just as after a plain continue.
void Gameplay::onRewardedVideoFinished(double, const std::string&) {
    PlayerSpawnNew();
    GetRewardedNewTank = 1;
    if (auto* b = ButtonRewardedNewTAnk.get()) b->interactable = false;
}

void Gameplay::inspect(engine::Inspector& in) {
    in.field("currentGameState", currentGameState);
    // The state is listed twice, as its value above and by name here, so it can be read without
    // knowing the enum's numbers.
    in.field("state", std::string(game_state_name(currentGameState)));
    in.field("BonusStopTime", BonusStopTime);
    in.field("TimeBonusStopTime", TimeBonusStopTime);
    in.field("CURRENT_LEVEL", CURRENT_LEVEL);
    in.field("Music_settings", Music_settings);
    in.field("enemiesLeft", enemiesLeft);
    in.field("Get_GDPR", Get_GDPR);
    in.field("AudioGlobal_Volume1", AudioGlobal_Volume1);
    in.field("AudioMenuMusic_Volume1", AudioMenuMusic_Volume1);
    in.field("GetRewardedNewTank", GetRewardedNewTank);
    in.field("start_position", start_position_);
}

}  // namespace treadfire
