// SPDX-License-Identifier: MIT
#include "menus/AccessPage.hpp"

#include <utility>

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "level/RecordTexts.hpp"
#include "menus/AccessOptions.hpp"
#include "menus/GameSettings.hpp"
#include "menus/LocationCard.hpp"
#include "menus/MenuButtonEvents.hpp"

namespace treadfire {

namespace {

// Shows the difficulty and comfort choices and steps through them. The choices live in the shared
// game settings, not in the page: a press changes them there, saves them through AccessOptions,
// then rewrites the texts from them. The same rewrite runs at start, when the page opens and when
// the language setting changes.
std::string words(const char* key) {
    const char* t = engine::languages().text(key, shown_language(game_settings().PEREVOD));
    return t ? t : "";
}

// Indexed by Row, so the order must follow that enum.
const char* const kCaptions[AccessPage::kRows] = {"access.difficulty", "access.colours",
                                                  "access.shake", "access.flashes", "access.fire"};
// Indexed by the numeric value of the difficulty, as the notes below are; reordering either list
// would mislabel the choices.
const char* const kDifficulties[kDifficultyCount] = {"access.easy", "access.normal", "access.hard"};
const char* const kDifficultyNotes[kDifficultyCount] = {"access.easy_note", "access.normal_note",
                                                        "access.hard_note"};
// In the order of CameraShake's values: 0 off, 1 half, 2 full.
const char* const kShakes[3] = {"access.shake_off", "access.shake_half", "access.shake_full"};

}  // namespace

// Reads the live settings, so a text fetched after a step shows the new choice. A number that is
// no row gives an empty text.
std::string AccessPage::choice_text(int row) {
    const GameSettings& s = game_settings();
    switch (row) {
        case DifficultyRow:
            return words(kDifficulties[static_cast<int>(s.difficulty)]);
        case ColoursRow:
            return words(s.safe_colours ? "access.colours_safe" : "access.colours_standard");
        case ShakeRow:
            return words(kShakes[static_cast<int>(s.shake)]);
        case FlashesRow:
            return words(s.soft_flashes ? "access.flashes_soft" : "access.flashes_full");
        case FireRow:
            return words(s.toggle_fire ? "access.fire_toggle" : "access.fire_hold");
        default:
            return "";
    }
}

void AccessPage::on_start() {
    refresh();
}

void AccessPage::on_frame() {
    // The language can change outside this page, so each frame compares it with the one last
    // drawn.
    if (language_ != game_settings().PEREVOD) refresh();
}

void AccessPage::refresh() {
    auto set = [](const TextRef& t, std::string s) {
        // A text reference that resolves to nothing is skipped, so the page works with only some
        // of its labels present.
        if (engine::Text* text = t.get()) text->text = std::move(s);
    };
    // Keeps the raw setting, not the language fallen back to; otherwise a number without a
    // language file would differ on every frame and redraw without end.
    language_ = game_settings().PEREVOD;
    for (int r = 0; r < kRows; ++r) {
        set(captionTexts[static_cast<std::size_t>(r)], words(kCaptions[r]));
        set(valueTexts[static_cast<std::size_t>(r)], choice_text(r));
    }
    set(titleText, words("access.title"));
    set(noteText, words(kDifficultyNotes[static_cast<int>(game_settings().difficulty)]));
    set(backText, words("access.back"));
    set(openText, words("access.open"));
    set(levelDifficulty, words("access.difficulty") + ": " + choice_text(DifficultyRow));
}

void AccessPage::OPEN_ACCESS() {
    // Redrawn before the panel change, so the page opens with the current choices.
    refresh();
    if (MenuButtonEvents* m = menu.get()) m->ChangePanel(optionsPanel, accessPanel);
}

void AccessPage::BACK_ACCESS() {
    if (MenuButtonEvents* m = menu.get()) m->ChangePanel(accessPanel, optionsPanel);
}

void AccessPage::NEXT_CHOICE(int row) {
    GameSettings& s = game_settings();
    switch (row) {
        case DifficultyRow:
            // The remainder wraps the last difficulty round to the first.
            s.difficulty =
                static_cast<Difficulty>((static_cast<int>(s.difficulty) + 1) % kDifficultyCount);
            break;
        case ColoursRow:
            s.safe_colours = !s.safe_colours;
            break;
        case ShakeRow:
            // Full wraps to Off: (2 + 1) % 3 is 0.
            s.shake = static_cast<CameraShake>((static_cast<int>(s.shake) + 1) % 3);
            break;
        case FlashesRow:
            s.soft_flashes = !s.soft_flashes;
            break;
        case FireRow:
            s.toggle_fire = !s.toggle_fire;
            break;
        default:
            // An unknown row leaves before the click, the save and the redraw.
            return;
    }
    if (MenuButtonEvents* m = menu.get()) m->PlaySound_click_button();
    AccessOptions::save(prefs(), s);
    refresh();
    // The location cards count the stars of the difficulty shown.
    if (row == DifficultyRow)
        for (LocationCard* card : world().find_objects_of_type<LocationCard>()) card->refresh();
}

void AccessPage::inspect(engine::Inspector& in) {
    in.field("difficulty", std::string(difficulty_word(game_settings().difficulty)));
}

}  // namespace treadfire
