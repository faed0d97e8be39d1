// SPDX-License-Identifier: MIT
#include "menus/HowToPlayPage.hpp"

#include <cstdio>
#include <string>

#include "bonuses/BonusKind.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/ui/Text.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "player/DeviceHints.hpp"
#include "player/InputBindings.hpp"

namespace treadfire {

using engine::Key;
using engine::PadButton;
using engine::PadFamily;

namespace {

// Composes the how-to-play page's texts and switches between that page and the main menu panel.
// refresh() builds the strings from the language files, the current input bindings and the game's
// own bonus timings, then writes them through references that may be empty. It runs at the start,
// on each opening, and from on_frame() when the language setting differs from the one last shown.
// A changed binding or pad alone therefore appears at the next opening or language change.
std::string words(const char* key, int language) {
    const char* t = engine::languages().text(key, language);
    // A null result becomes an empty string, since a std::string cannot be built from a null
    // pointer.
    return t ? t : "";
}

// A pickup's name: what its floating label holds between the brackets
// ("[ GOLD ] + " is GOLD, "[ ENERGY+ ]" ENERGY+).
std::string bonus_name(int kind, int language) {
    const std::string label = Bonus_Scr::label_for(kind, 0, language);
    const auto open = label.find('['), close = label.find(']');
    // A label without a bracket pair in the right order is returned whole.
    if (open == std::string::npos || close == std::string::npos || close < open) return label;
    const std::string inside = label.substr(open + 1, close - open - 1);
    const auto first = inside.find_first_not_of(' ');
    const auto last = inside.find_last_not_of(' ');
    // Blanks alone give an empty name. For "[ ENERGY+ ]" the inside is " ENERGY+ ", first is 1 and
    // last is 7, so seven characters from index 1 remain.
    return first == std::string::npos ? "" : inside.substr(first, last - first + 1);
}

// Runs parallel to bonus_kinds: entry i words the effect of the kind at index i, so reorder or
// extend both together.
constexpr const char* kBonusEffects[] = {"howto.energy_plus", "howto.shield",     "howto.speed",
                                         "howto.stop_time",   "howto.air_strike", "howto.bullets",
                                         "howto.upgrade"};

// A bonus's effect with its duration, taken from the code that times it, in
// place of "{seconds}": the page cannot drift from the game.
std::string effect(int kind, int language, const char* key) {
    std::string s = words(key, language);
    // Stays 0 for kinds without a timer here, so their texts should not carry the placeholder.
    float seconds = 0.0f;
    if (kind == static_cast<int>(BonusKind::Speed)) seconds = GameManager::speed_bonus_seconds;
    if (kind == static_cast<int>(BonusKind::StopTime)) seconds = Gameplay::stop_time_seconds;
    const auto at = s.find("{seconds}");
    if (at == std::string::npos) return s;
    char number[32];
    // %g drops trailing zeros: 5.0 prints as "5" and 7.5 as "7.5".
    std::snprintf(number, sizeof number, "%g", static_cast<double>(seconds));
    // 9 is the length of "{seconds}"; only the first occurrence is replaced.
    return s.replace(at, 9, number);
}

}  // namespace

void HowToPlayPage::refresh() {
    const int l = game_settings().PEREVOD;
    // Remembered here so that on_frame() stays idle until the setting changes again.
    language_ = l;
    auto set = [](const TextRef& t, std::string s) {
        if (engine::Text* text = t.get()) text->text = std::move(s);
    };
    const InputBindings& b = InputBindings::current();
    auto* input = world().system<engine::Input>();
    const PadFamily pad = input ? input->pad_family() : PadFamily::Generic;
    auto key = [&](Action a) { return DeviceHints::key_label(b.key(a), l); };
    auto button = [&](Action a) { return DeviceHints::pad_label(b.pad(a), pad, l); };
    // The trigger's name depends on the pad family alone, not on the bindings.
    const std::string trigger = pad == PadFamily::PlayStation ? "R2"
                                : pad == PadFamily::Nintendo  ? "ZR"
                                                              : "RT";

    set(titleText, words("howto.title", l));
    set(openText, words("menu.how_to_play", l));
    set(headers[0], words("howto.keyboard", l));
    set(headers[1], words("howto.pad", l));
    set(headers[2], words("howto.touch", l));
    const char* actions[action_count] = {"hints.move", "hints.aim", "hints.fire", "hints.pause"};
    for (int i = 0; i < action_count; ++i) set(actionTexts[i], words(actions[i], l));

    const std::string pause_keys =
        key(Action::Pause) + " / " + DeviceHints::key_label(Key::Escape, l);
    // Rows keep the order of actions and columns that of headers, so rows[2][1] is firing with a
    // pad.
    const std::string rows[action_count][column_count] = {
        {DeviceHints::drive_keys(b, l) + " / ↑←↓→",
         words("hints.left_stick", l) + " / " + words("pad.dpad", l), words("howto.touch_move", l)},
        {words("hints.mouse", l) + " / " + key(Action::TurretLeft) + " " + key(Action::TurretRight),
         words("hints.right_stick", l), words("howto.touch_aim", l)},
        {key(Action::Fire) + " / " + words("hints.click", l),
         button(Action::Fire) + " / " + trigger, words("howto.touch_fire", l)},
        {pause_keys, button(Action::Pause), words("howto.touch_pause", l)},
    };
    for (int i = 0; i < action_count; ++i)
        for (int c = 0; c < column_count; ++c) set(cells[i][c], rows[i][c]);

    set(bonusTitle, words("howto.bonuses", l));
    for (std::size_t i = 0; i < bonus_kinds.size(); ++i)
        set(bonusTexts[i],
            bonus_name(bonus_kinds[i], l) + " — " + effect(bonus_kinds[i], l, kBonusEffects[i]));
    set(collectText, words("howto.collect", l));
    set(backText, words("common.back", l));
}

// Refills the texts before the panel changes, so bindings altered since the last fill are shown.
void HowToPlayPage::OPEN_HOW_TO_PLAY() {
    refresh();
    if (MenuButtonEvents* m = menu.get()) m->ChangePanel(mainPanel, howToPlayPanel);
}

void HowToPlayPage::BACK_HOW_TO_PLAY() {
    if (MenuButtonEvents* m = menu.get()) m->ChangePanel(howToPlayPanel, mainPanel);
}

void HowToPlayPage::on_start() {
    refresh();
}

void HowToPlayPage::on_frame() {
    if (language_ != game_settings().PEREVOD) refresh();
}

}  // namespace treadfire
