// SPDX-License-Identifier: MIT
#pragma once
// Runs one level from its start screen to its end: the level's state
// (None until the start button, Playing, Paused, GameOver), pause and resume
// (pause button, Escape, or the window losing focus), the enemy counter, the
// win and loss endings with their panels, the stop-time bonus timer and the
// rewarded-video respawn.
//
// Sits on the in-level manager object together with GameButtonEvents and
// GameManager; the level bootstrap spawns it inside its own creation hook,
// so this creation hook runs first. Every other behaviour finds it as the
// level's single Gameplay (World::find_object_of_type<Gameplay>()).
//
// Times: the ending panel appears 2 s of scaled time after SetGameOver; the
// stop-time bonus lasts 10 s of scaled time. Rewarded-video events arrive
// from the ad network on the main thread, at the start of a frame.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ads/RewardedVideoReceiver.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "level/GameBehaviour.hpp"
#include "level/GameState.hpp"

namespace engine {
class AdNetwork;
}

namespace treadfire {

class LooK_AT_PLAYER;
class MusicManagerS;

class Gameplay : public GameBehaviour, public engine::RewardedVideoReceiver {
public:
    // ---- fields, set in the manager template ----
    engine::Ref<engine::GameObject> PAUSE_panel;     // pause menu
    engine::Ref<engine::GameObject> WINS_panel;      // level-completed panel
    engine::Ref<engine::GameObject> GAMEOVER_panel;  // game-over panel
    engine::Ref<engine::GameObject> INGAME_PANEL;    // the HUD; hidden while paused
    bool BonusStopTime = true;       // false while the stop-time bonus freezes the enemies
    float TimeBonusStopTime = 0.0f;  // reset with BonusStopTime; nothing reads it
    // How long the stop-time bonus holds the enemies (scaled seconds).
    static constexpr float stop_time_seconds = 10.0f;
    int CURRENT_LEVEL = 0;
    engine::Ref<engine::PanelGroup> ingamePanel;  // "show_panel", "hide_panel"
    engine::Ref<engine::PanelGroup> winPanel;     // "show_panel"
    engine::Ref<engine::PanelGroup> losePanel;    // "show_panel"
    engine::Ref<engine::PanelGroup> pausePanel;
    engine::Ref<engine::PanelGroup> loadingPanel;    // raised by scene changes
    engine::Ref<engine::Text> startText;             // "TAP ON THE SCREEN"; enabled in None
    engine::Ref<engine::Text> enemyCounterText;      // enemies alive, a plain number
    engine::Ref<engine::GameObject> UI_PLAYER_TANK;  // "UI_CANVAS_Player", re-found when missing
    engine::Ref<engine::AudioSource> MusicGame;      // the level music source
    int Music_settings = 0;                          // last "music_enabled" read
    engine::Ref<engine::GameObject> ButtonStartGame;
    engine::Ref<MusicManagerS> MusicManager1;
    engine::Ref<engine::Image> LIFE_BAR;   // fill = life / kFullBar
    engine::Ref<engine::Image> ARMOR_BAR;  // fill = armor / kFullBar
    GameState currentGameState = GameState::None;
    int enemiesLeft = 0;
    int Get_GDPR = 0;
    float AudioGlobal_Volume1 = 0.7f;     // default for, then copy of, "AudioGlobalVolume"
    float AudioMenuMusic_Volume1 = 0.7f;  // default for, then copy of, "AudioMenuMusicVolume"
    engine::Ref<engine::GameObject> StartPosPlayer;  // "StartPlayerPosition"
    std::vector<engine::Template> PlayerTanks;       // element 0: the respawned tank
    engine::Ref<LooK_AT_PLAYER> cameraLook;          // follow behaviour on "Cameramy"
    engine::Ref<engine::PanelGroup> MenuSelectRewardeVideoNewPlayer;  // rewarded-video offer
    engine::Ref<engine::GameObject>
        LoseButtons;             // game-over buttons, hidden while the offer is open
    int GetRewardedNewTank = 0;  // 1 once the respawn was used in this level
    engine::Ref<engine::Button> ButtonRewardedNewTAnk;
    // The game-over button that opens the offer; hidden once the respawn was used.
    engine::Ref<engine::GameObject> ButtonOfferNewTank;
    engine::Ref<engine::PanelGroup> StartBlackScreen;  // black cover, "hide_panel"

    // ---- queries and state, used by other behaviours ----
    GameState getGameState() const { return currentGameState; }
    bool isPlaying() const { return currentGameState == GameState::Playing; }
    bool isEnded() const { return currentGameState == GameState::GameOver; }
    void SetGameState(GameState newGameState) { currentGameState = newGameState; }
    // Freezes (time scale 0, HUD hidden, audio paused) or resumes; does not
    // check the current state.
    void SetPaused(bool paused);
    // Ends the level; the panel follows 2 s of scaled time later whatever
    // afterSeconds says. A loss replaces a win in progress; a win after an
    // ending is ignored.
    void SetGameOver(bool isWin, float afterSeconds);
    // The win test: a win when no enemy is alive and the quota is used up.
    void DecreaseEnemiesCount();
    void MusicGameStop();
    // The rewarded respawn: a new basic tank at the start position.
    void PlayerSpawnNew();

    // ---- invoked by the level's buttons and animation events ----
    void StartGameOn();
    void PauseButton();
    void Show_ButonStartGame();
    void PauseStartGame();
    void RestartStartGame();
    void Show_UI_HUD(bool ents);
    void Show_UI_HUD2(bool ents);
    void Sbros_settings_panels();
    void OnR();
    void ADS_RV();
    void MenuRewardedVorrazhdenieZaReklamu();
    void CloseMenuRewardedVorrazhdenieZaReklamu();

    // ---- rewarded-video events (ad network) ----
    void onRewardedVideoLoaded(bool isPrecache);
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShowFailed();
    void onRewardedVideoShown();
    void onRewardedVideoClosed(bool finished);
    void onRewardedVideoFinished(double amount, const std::string& name);
    void onRewardedVideoExpired();
    void onRewardedVideoClicked();

    // The start position taken when the level started (the marker removes
    // itself; the respawn uses this when the marker is gone).
    glm::vec3 start_position() const { return start_position_; }
    void set_start_position(glm::vec3 p) { start_position_ = p; }

    // ---- hooks ----
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_destroy() override;
    void inspect(engine::Inspector& in) override;

    // The engine's receiver interface, forwarded to the handlers above.
    void on_rewarded_video_loaded(bool is_precache) override { onRewardedVideoLoaded(is_precache); }
    void on_rewarded_video_failed_to_load() override { onRewardedVideoFailedToLoad(); }
    void on_rewarded_video_shown() override { onRewardedVideoShown(); }
    void on_rewarded_video_show_failed() override { onRewardedVideoShowFailed(); }
    void on_rewarded_video_finished(double amount, const std::string& name) override {
        onRewardedVideoFinished(amount, name);
    }
    void on_rewarded_video_closed(bool finished) override { onRewardedVideoClosed(finished); }
    void on_rewarded_video_expired() override { onRewardedVideoExpired(); }
    void on_rewarded_video_clicked() override { onRewardedVideoClicked(); }

private:
    engine::Sequence DestroyStartBK();
    engine::Sequence STOP_TIME_TANKS_MODE();
    engine::Sequence ShowGameOver(bool isWin);
    void apply_volumes();
    void pause_by_key();
    // The game-over button names the video offer, or a plain continue when
    // no ad network is configured.
    void word_offer();
    // This world's listener and ad network, and the bars from its player.
    void listener_pause(bool paused) const;
    engine::AdNetwork* ads() const;
    bool video_offer() const;
    void set_bars(const engine::Ref<engine::Image>& life,
                  const engine::Ref<engine::Image>& armor) const;
    glm::vec3 start_position_{0.0f};
    bool have_start_position_ = false;
};

}  // namespace treadfire
