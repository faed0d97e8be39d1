#include "menus/MenuTexts.hpp"

namespace treadfire {

namespace {

struct Pair {
    const char* en;
    const char* ru;
};

const char* pick(const Pair& p, int language) {
    if (language == 0) return p.en;
    if (language == 1) return p.ru;
    return nullptr;
}

// Element 12 is null: it depends on the control type.
const Pair kMenu[MenuTexts::menu_count] = {
    {"START GAME", "НАЧАТЬ ИГРУ"},
    {"OPTIONS", "ОПЦИИ"},
    {"EXIT", "ВЫХОД"},
    {"tank arena", "танковая арена"},
    {"OPEN ALL", "ОТКРЫТЬ ВСЁ"},
    {"LOADING", "ЗАГРУЗКА"},
    {"OPTIONS", "ОПЦИИ"},
    {"CONTROL TYPE:", "ТИП УПРАВЛЕНИЯ:"},
    {"SHADOWS", "ТЕНИ"},
    {"MUSIC:", "МУЗЫКА"},
    {"SOUND EFFECTS", "ЗВУКОВЫЕ ЭФФЕКТЫ"},
    {"BACK", "НАЗАД"},
    {nullptr, nullptr},
    {"ROTATE THE SUN", "ПОВЕРНУТЬ СОЛНЦЕ"},
    {"FOREST", "ЛЕС"},
    {"WINTER", "ЗИМА"},
    {"DESERT", "ПУСТЫНЯ"},
    {"LOCATION SELECTION", "ВЫБОР ЛОКАЦИИ"},
    {"FOREST", "ЛЕС"},
    {"WINTER", "ЗИМА"},
    {"DESERT", "ПУСТЫНЯ"},
    {"BACK", "НАЗАД"},
    {"BACK", "НАЗАД"},
    {"BACK", "НАЗАД"},
    {"BACK", "НАЗАД"},
    {"PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ"},
    {"TOTAL VOLUME", "ОБЩАЯ ГРОМКОСТЬ"},
    {"MUSIC VOLUME", "ГРОМКОСТЬ МУЗЫКИ"},
    {"REMOVE GAME PROGRESS", "УДАЛИТЬ ПРОГРЕСС ИГРЫ"},
    {"DO YOU REALLY WANT TO DELETE ALL GAME SAVINGS?",
     "ВЫ ДЕЙСТВИТЕЛЬНО ХОТИТЕ УДАЛИТЬ ВСЕ СОХРАНЕНИЯ ИГРЫ?"},
    {"NOTIFICATION", "УВЕДОМЛЕНИЕ"},
    {"NO", "НЕТ"},
    {"YES", "ДА"},
    // The consent button in the options and the consent dialog it opens.
    {"AD CONSENT", "СОГЛАСИЕ НА РЕКЛАМУ"},
    {"PERSONALISED ADS", "ПЕРСОНАЛЬНАЯ РЕКЛАМА"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"YES", "ДА"},
    {"NO", "НЕТ"},
    {"CLOSE", "ЗАКРЫТЬ"},
};

const Pair kQuit[MenuTexts::quit_count] = {
    {"YES", "ДА"},
    {"NO", "НЕТ"},
    {nullptr, nullptr},
    {"OUT OF THE GAME?", "ВЫЙТИ ИЗ ИГРЫ?"},
    {"NOTIFICATION", "УВЕДОМЛЕНИЕ"},
};

const Pair kConsent[MenuTexts::consent_count] = {
    {"PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ"},
    {nullptr, nullptr},
    {"YES", "ДА"},
    {"NO", "НЕТ"},
    // The language now shown, named in English in both.
    {"ENGLISH", "RUSSIAN"},
    // The privacy-policy panel.
    {"Please read the privacy policy and accept it to play.",
     "Пожалуйста, прочитайте политику конфиденциальности и примите её, чтобы играть."},
    {"ACCEPT", "ПРИНЯТЬ"},
    {"READ THE PRIVACY POLICY", "ЧИТАТЬ ПОЛИТИКУ КОНФИДЕНЦИАЛЬНОСТИ"},
};

// The consent question and the two replies.
const Pair kBlocks[MenuTexts::consent_block_count] = {
    {"May we show you ads picked for your interests? The ad network uses your device's "
     "advertising identifier for that. Either way the game is the same.",
     "Можно показывать вам рекламу по вашим интересам? Для этого рекламная сеть использует "
     "рекламный идентификатор устройства. Игра от ответа не меняется."},
    {"Thank you. You will see ads picked for your interests.",
     "Спасибо. Вы будете видеть рекламу по вашим интересам."},
    {"Understood. You will see ads that are not personalised.",
     "Понятно. Вы будете видеть неперсонализированную рекламу."},
};

}  // namespace

const char* MenuTexts::menu(int element, int language) {
    if (element < 0 || element >= menu_count) return nullptr;
    if (element >= consent_question && element < consent_question + consent_block_count)
        return consent_block(element - consent_question, language);
    return pick(kMenu[element], language);
}

const char* MenuTexts::control_type(int type, int language) {
    if (type == 1) return pick({"  JOYSTICK + TOUCH", "  ДЖОЙСТИК + НАЖАТИЕ НА ЭКРАН"}, language);
    if (type == 2) return pick({"  TWO JOYSTICKS", "  ДВУМЯ ДЖОЙСТИКАМИ"}, language);
    return nullptr;
}

const char* MenuTexts::quit_banner(int element, int language) {
    if (element < 0 || element >= quit_count) return nullptr;
    return pick(kQuit[element], language);
}

const char* MenuTexts::screen_resolution(int language) {
    return pick({"SCREEN RESOLUTION", "РАЗРЕШЕНИЕ ЭКРАНА"}, language);
}

const char* MenuTexts::auto_fire_caption(int language) {
    return pick({"AUTOMATIC SHOOTING WHEN AIMING AT AN ENEMY",
                 "АВТОМАТИЧЕСКАЯ СТРЕЛЬБА ПРИ НАВЕДЕНИИ НА ВРАГА"},
                language);
}

const char* MenuTexts::auto_fire(int on, int language) {
    if (on == 0) return pick({"OFF", "ВЫКЛ"}, language);
    if (on == 1) return pick({"ON", "ВКЛ"}, language);
    return nullptr;
}

const char* MenuTexts::consent(int element, int language) {
    if (element < 0 || element >= consent_count) return nullptr;
    return pick(kConsent[element], language);
}

const char* MenuTexts::consent_block(int block, int language) {
    if (block < 0 || block >= consent_block_count) return nullptr;
    return pick(kBlocks[block], language);
}

}  // namespace treadfire
