// SPDX-License-Identifier: MIT
#pragma once
// The menu's and the consent screen's words, from the language files
// (engine::languages(), by language number: 0 English, 1 Russian ...; a
// number no file has reads as English). Each lookup gives null for elements
// the table leaves to the scene, so callers write nothing then.
namespace treadfire {

class MenuTexts {
public:
    static constexpr int menu_count = 50;  // TEXT_MENU elements
    // TEXT_MENU elements of the options page's section titles and the
    // frame cap's label.
    static constexpr int options_sound = 41, options_picture = 42, options_controls = 43,
                         options_data = 44, options_frame_cap = 45;
    // TEXT_MENU elements of the panel that asks before opening every level.
    static constexpr int open_all_title = 46, open_all_question = 47, open_all_yes = 48,
                         open_all_no = 49;
    // TEXT_MENU elements of the menu's consent dialog: the question and the
    // replies after a yes and a no (the consent blocks, in that order).
    static constexpr int consent_question = 35;
    static constexpr int quit_count = 5;     // Quit_Banner elements
    static constexpr int consent_count = 8;  // Text_GDPR elements
    static constexpr int consent_block_count = 3;

    static const char* menu(int element, int language);
    // Element 12 by "control_type" (1 or 2; other types give null).
    static const char* control_type(int type, int language);
    static const char* quit_banner(int element, int language);
    static const char* screen_resolution(int language);
    static const char* auto_fire_caption(int language);
    // "ON"/"OFF" for AutoFireGet 1/0; null for other values.
    static const char* auto_fire(int on, int language);
    // Element 1 is the ad network's name, which the caller supplies.
    static const char* consent(int element, int language);
    // The consent question (0) and the replies after a yes (1) and a no (2).
    static const char* consent_block(int block, int language);
};

}  // namespace treadfire
