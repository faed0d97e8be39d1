#include "level/InGameTexts.hpp"

namespace treadfire {

namespace {
// The three ways out to the menu share one wording.
constexpr const char* table[in_game_text_count][2] = {
    {"PAUSE", "ПАУЗА"},
    {"RESUME", "ВЕРНУТЬСЯ В ИГРУ"},
    {"RESTART", "ПЕРЕЗАПУСТИТЬ"},
    {"EXIT TO MENU", "ВЫЙТИ В МЕНЮ"},
    {"LOADING", "ЗАГРУЗКА"},
    {"LEVEL COMPLETED!", "УРОВЕНЬ ЗАВЕРШЕН!"},
    {"NEXT LEVEL", "СЛЕДУЮЩИЙ УРОВЕНЬ"},
    {"EXIT TO MENU", "ВЫЙТИ В МЕНЮ"},
    {"GAME OVER", "ИГРА ОКОНЧЕНА"},
    {"RESTART", "ПЕРЕЗАПУСК"},
    {"EXIT TO MENU", "ВЫЙТИ В МЕНЮ"},
    {"TAP ON THE SCREEN", "НАЖМИТЕ НА ЭКРАН"},
};
}  // namespace

const char* in_game_text(std::size_t element, int language) {
    if (element >= in_game_text_count || language < 0 || language > 1) return nullptr;
    return table[element][language];
}

}  // namespace treadfire
