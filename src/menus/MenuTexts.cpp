// SPDX-License-Identifier: MIT
#include "menus/MenuTexts.hpp"

#include "engine/lang/Languages.hpp"

namespace treadfire {

namespace {

// Turns the element numbers of the menu, the quit banner and the consent screen into words. A
// lookup by element checks its range, takes a key from its table and passes it to text(), which
// asks the language files; a null key gives null without asking. An entry's position in a table is
// its element number, so inserting or moving one shifts the words of those after it and breaks the
// element constants of the class. Nothing is kept between calls.
const char* text(const char* key, int language) {
    return key ? engine::languages().text(key, language) : nullptr;
}

// The keys of the language files, by element; null where the scene or the
// caller supplies the text. Element 12 depends on the control type and
// elements 35 to 37 are the consent blocks.
constexpr const char* kMenu[MenuTexts::menu_count] = {
    "menu.start_game",
    "menu.options",
    "menu.exit",
    "menu.subtitle",
    "options.open_all",
    "common.loading",
    "options.title",
    "options.control_type",
    "options.shadows",
    "options.music",
    "options.sound_effects",
    "common.back",
    nullptr,
    "options.rotate_sun",
    "location.forest",
    "location.winter",
    "location.desert",
    "location.title",
    "location.forest",
    "location.winter",
    "location.desert",
    "common.back",
    "common.back",
    "common.back",
    "common.back",
    "common.privacy_policy",
    "options.total_volume",
    "options.music_volume",
    "options.remove_progress",
    "options.remove_progress_question",
    "options.remove_progress",
    "common.no",
    "common.yes",
    // The consent button in the options and the consent dialog it opens.
    "options.ad_consent",
    "consent.title",
    nullptr,
    nullptr,
    nullptr,
    "common.yes",
    "common.no",
    "common.close",
    "options.sound",
    "options.picture",
    "options.controls",
    "options.data",
    "menu.frame_cap",
    "options.open_all",
    "options.open_all_question",
    "common.yes",
    "common.no",
};

// Element 2 is within the range but has no key, so quit_banner(2, ...) gives null just as an
// element out of range does.
constexpr const char* kQuit[MenuTexts::quit_count] = {
    "common.yes", "common.no", nullptr, "menu.quit_question", "menu.exit",
};

// The language entry keeps a key of its own, so that its wording can differ by file like the
// others.
constexpr const char* kConsent[MenuTexts::consent_count] = {
    "common.privacy_policy",
    nullptr,
    "common.yes",
    "common.no",
    // The language now shown, named in English in every language.
    "consent.language",
    // The privacy-policy panel.
    "consent.policy_prompt",
    "consent.accept",
    "consent.read_policy",
};

// The consent question and the two replies.
constexpr const char* kBlocks[MenuTexts::consent_block_count] = {
    "consent.question",
    "consent.reply_yes",
    "consent.reply_no",
};

}  // namespace

const char* MenuTexts::menu(int element, int language) {
    // Guards the table index: with 50 entries, 49 is the last element looked up, and -1 or 50
    // gives null.
    if (element < 0 || element >= menu_count) return nullptr;
    // Must come before the table is read, because kMenu holds null for these three elements.
    // Element 36, for example, becomes block 1, "consent.reply_yes".
    if (element >= consent_question && element < consent_question + consent_block_count)
        return consent_block(element - consent_question, language);
    // Element 12 arrives here with a null key and gives null; control_type() has its words.
    return text(kMenu[element], language);
}

const char* MenuTexts::control_type(int type, int language) {
    if (type == 1) return text("options.control_type_1", language);
    if (type == 2) return text("options.control_type_2", language);
    return nullptr;
}

const char* MenuTexts::quit_banner(int element, int language) {
    if (element < 0 || element >= quit_count) return nullptr;
    return text(kQuit[element], language);
}

const char* MenuTexts::screen_resolution(int language) {
    return text("options.screen_resolution", language);
}

// The setting's name only; the word for its current value comes from auto_fire().
const char* MenuTexts::auto_fire_caption(int language) {
    return text("options.auto_fire", language);
}

const char* MenuTexts::auto_fire(int on, int language) {
    // The value is compared exactly, not taken as a flag: 2 gives null, not the "on" word.
    if (on == 0) return text("options.auto_fire_off", language);
    if (on == 1) return text("options.auto_fire_on", language);
    return nullptr;
}

const char* MenuTexts::consent(int element, int language) {
    if (element < 0 || element >= consent_count) return nullptr;
    return text(kConsent[element], language);
}

// Blocks count from 0 here but from 35 in menu(), which subtracts the difference. The range is
// checked again because callers can also come here directly.
const char* MenuTexts::consent_block(int block, int language) {
    if (block < 0 || block >= consent_block_count) return nullptr;
    return text(kBlocks[block], language);
}

}  // namespace treadfire
