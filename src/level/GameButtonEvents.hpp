// SPDX-License-Identifier: MIT
#pragma once
// The buttons of the pause, level-completed and game-over panels: resume,
// restart, exit to the menu, next level, plus a scene loader by build index
// and the loading cover. With an ad network configured, restart and next
// level ask it for an ad and keep the loading cover up for 4 s of real time
// (so they finish while the time scale is 0); without one there is no ad to
// wait for and the scene changes at once. Exit never asks for an ad.
//
// Sits on the same object as the level's Gameplay.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "level/GameBehaviour.hpp"

namespace treadfire {

class Gameplay;
class LooK_AT_PLAYER;
class MusicManagerS;

class GameButtonEvents : public GameBehaviour {
public:
    engine::Ref<Gameplay> gameplay;  // the Gameplay on this object, found at start
    engine::Ref<engine::GameObject> LOADING_PANEl;
    engine::Ref<LooK_AT_PLAYER> LookPlayerCamera;
    bool ShowReklama = false;
    engine::Ref<engine::Image> LIFE_BAR;
    engine::Ref<engine::Image> ARMOR_BAR;
    engine::Ref<MusicManagerS> MusicManager1;

    static constexpr double scene_change_wait = 4.0;  // real seconds the loading cover stays up

    void ResumeButtonEvent();
    void RestartButtonEvent();
    void ExitButtonEvent();
    void NEXTLEVEL_UP();
    // Hides the panel showing (pause, else win, else loss; at most one) and
    // loads the scene with that build index.
    void LoadScene(int scene);
    void LoadingHidePanel();

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    bool show_ad() const;
    engine::Sequence RestartLevel_C();
    engine::Sequence Next_LEVEL_C();
};

}  // namespace treadfire
