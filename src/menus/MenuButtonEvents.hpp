#pragma once
// The main menu's behaviour. For now only the class-wide variables that the
// level flow and the rest of the game read or write; all start at zero.
#include "platform/core/Behaviour.hpp"

namespace treadfire {

class MenuButtonEvents : public engine::Behaviour {
public:
    // Language of all texts: 0 = English, 1 = Russian.
    static int PEREVOD;
    // Copy of "SHADOW_ENABLED" taken by the menu's start hook.
    static int Shadows_ON;
    static int Player_select;
    // In-memory copies of the forest level locks "LEVEL_1" .. "LEVEL_21" (0 = open).
    static int LEVELS1, LEVELS2, LEVELS3, LEVELS4, LEVELS5, LEVELS6, LEVELS7, LEVELS8, LEVELS9,
        LEVELS10, LEVELS11, LEVELS12, LEVELS13, LEVELS14, LEVELS15, LEVELS16, LEVELS17, LEVELS18,
        LEVELS19, LEVELS20, LEVELS21;
    // Native screen size in pixels, captured once per run.
    static int ScreenWidth, ScreenHeight;
    // Set when the player leaves a level for the menu.
    static bool showgdpr;
    // 1 once the native screen size has been captured in this run.
    static int ResGetStart;
    // Music and master volume 0..1, mirrors of their keys.
    static float AudioMenuMusic_Volume;
    static float AudioGlobal_Volume;

    // LEVELS1 .. LEVELS21 by number; n outside 1..21 gives a scratch variable.
    static int& LEVELS(int n);
};

}  // namespace treadfire
