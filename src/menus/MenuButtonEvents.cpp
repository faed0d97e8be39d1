#include "menus/MenuButtonEvents.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

int MenuButtonEvents::PEREVOD = 0;
int MenuButtonEvents::Shadows_ON = 0;
int MenuButtonEvents::Player_select = 0;
int MenuButtonEvents::LEVELS1 = 0, MenuButtonEvents::LEVELS2 = 0, MenuButtonEvents::LEVELS3 = 0,
    MenuButtonEvents::LEVELS4 = 0, MenuButtonEvents::LEVELS5 = 0, MenuButtonEvents::LEVELS6 = 0,
    MenuButtonEvents::LEVELS7 = 0, MenuButtonEvents::LEVELS8 = 0, MenuButtonEvents::LEVELS9 = 0,
    MenuButtonEvents::LEVELS10 = 0, MenuButtonEvents::LEVELS11 = 0, MenuButtonEvents::LEVELS12 = 0,
    MenuButtonEvents::LEVELS13 = 0, MenuButtonEvents::LEVELS14 = 0, MenuButtonEvents::LEVELS15 = 0,
    MenuButtonEvents::LEVELS16 = 0, MenuButtonEvents::LEVELS17 = 0, MenuButtonEvents::LEVELS18 = 0,
    MenuButtonEvents::LEVELS19 = 0, MenuButtonEvents::LEVELS20 = 0, MenuButtonEvents::LEVELS21 = 0;
int MenuButtonEvents::ScreenWidth = 0;
int MenuButtonEvents::ScreenHeight = 0;
bool MenuButtonEvents::showgdpr = false;
int MenuButtonEvents::ResGetStart = 0;
float MenuButtonEvents::AudioMenuMusic_Volume = 0.0f;
float MenuButtonEvents::AudioGlobal_Volume = 0.0f;

int& MenuButtonEvents::LEVELS(int n) {
    static int* const table[21] = {&LEVELS1,  &LEVELS2,  &LEVELS3,  &LEVELS4,  &LEVELS5,  &LEVELS6,
                                   &LEVELS7,  &LEVELS8,  &LEVELS9,  &LEVELS10, &LEVELS11, &LEVELS12,
                                   &LEVELS13, &LEVELS14, &LEVELS15, &LEVELS16, &LEVELS17, &LEVELS18,
                                   &LEVELS19, &LEVELS20, &LEVELS21};
    static int scratch = 0;
    if (n < 1 || n > 21) return scratch;
    return *table[n - 1];
}

TF_STATIC(MenuButtonEvents, PEREVOD);
TF_STATIC(MenuButtonEvents, Shadows_ON);
TF_STATIC(MenuButtonEvents, Player_select);
TF_STATIC(MenuButtonEvents, LEVELS1);
TF_STATIC(MenuButtonEvents, LEVELS2);
TF_STATIC(MenuButtonEvents, LEVELS3);
TF_STATIC(MenuButtonEvents, LEVELS4);
TF_STATIC(MenuButtonEvents, LEVELS5);
TF_STATIC(MenuButtonEvents, LEVELS6);
TF_STATIC(MenuButtonEvents, LEVELS7);
TF_STATIC(MenuButtonEvents, LEVELS8);
TF_STATIC(MenuButtonEvents, LEVELS9);
TF_STATIC(MenuButtonEvents, LEVELS10);
TF_STATIC(MenuButtonEvents, LEVELS11);
TF_STATIC(MenuButtonEvents, LEVELS12);
TF_STATIC(MenuButtonEvents, LEVELS13);
TF_STATIC(MenuButtonEvents, LEVELS14);
TF_STATIC(MenuButtonEvents, LEVELS15);
TF_STATIC(MenuButtonEvents, LEVELS16);
TF_STATIC(MenuButtonEvents, LEVELS17);
TF_STATIC(MenuButtonEvents, LEVELS18);
TF_STATIC(MenuButtonEvents, LEVELS19);
TF_STATIC(MenuButtonEvents, LEVELS20);
TF_STATIC(MenuButtonEvents, LEVELS21);
TF_STATIC(MenuButtonEvents, ScreenWidth);
TF_STATIC(MenuButtonEvents, ScreenHeight);
TF_STATIC(MenuButtonEvents, showgdpr);
TF_STATIC(MenuButtonEvents, ResGetStart);
TF_STATIC(MenuButtonEvents, AudioMenuMusic_Volume);
TF_STATIC(MenuButtonEvents, AudioGlobal_Volume);

}  // namespace treadfire
