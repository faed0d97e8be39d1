// SPDX-License-Identifier: MIT
// The shipped language files: every language has every text the game asks
// for, and a new player gets the language of the system locale.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "TestSupport.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "engine/core/Log.hpp"
#include "engine/lang/LanguageDir.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/InGameTexts.hpp"
#include "level/PrefKeys.hpp"
#include "level/RecordTexts.hpp"
#include "menus/GameSettings.hpp"
#include "menus/LanguageChoice.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "menus/MenuTexts.hpp"

using namespace treadfire;
using engine::Log;

namespace {

using LanguageFilesTest = treadfire::testing::LoggedTest;

// Compares the key sets both ways: English against each language for missing keys, then each
// language against English for stray ones. Passing both means the sets are equal.
TEST_F(LanguageFilesTest, EveryFileHasEveryKeyAndNoBadLine) {
    const engine::Languages l = engine::Languages::load_dir(engine::language_dir());
    EXPECT_EQ(Log::captured(), "");  // no malformed line, no refused file
    // Fatal, unlike the checks around it, because the lines below read languages 0 and 1 and
    // dereference table 0.
    ASSERT_GE(l.numbers().size(), 2u);
    EXPECT_EQ(l.code(0), "en");
    EXPECT_EQ(l.code(1), "ru");  // the numbers players have saved
    const std::vector<std::string> english = l.table(0)->keys();
    for (int n : l.numbers()) {
        SCOPED_TRACE(l.code(n));
        const std::vector<std::string> keys = l.table(n)->keys();
        for (const std::string& key : english)
            EXPECT_NE(l.table(n)->find(key), nullptr) << "missing " << key;
        for (const std::string& key : keys)
            EXPECT_NE(l.table(0)->find(key), nullptr) << "not in en.txt: " << key;
    }
}

// Asks through the same accessors with an explicit language number, so an index that leads to no
// text fails here even when the files agree with each other.
TEST_F(LanguageFilesTest, EveryTextTheGameShowsIsThereInEveryLanguage) {
    const engine::Languages& l = engine::languages();
    for (int lang : l.numbers()) {
        SCOPED_TRACE(l.code(lang));
        // Starts empty for each language, and a wording used twice counts once.
        std::set<std::string> seen;
        // A null text is reported but kept out of the set, since building a std::string from null
        // is undefined.
        auto check = [&](const char* text, const std::string& what) {
            EXPECT_NE(text, nullptr) << what;
            if (text) seen.insert(text);
        };
        // Elements the scene or the caller fills are the only gaps.
        const std::set<int> menu_gaps = {12};
        for (int i = 0; i < MenuTexts::menu_count; ++i)
            if (!menu_gaps.contains(i))
                check(MenuTexts::menu(i, lang), "menu " + std::to_string(i));
        for (int i = 0; i < MenuTexts::quit_count; ++i)
            if (i != 2) check(MenuTexts::quit_banner(i, lang), "quit " + std::to_string(i));
        for (int i = 0; i < MenuTexts::consent_count; ++i)
            if (i != 1) check(MenuTexts::consent(i, lang), "consent " + std::to_string(i));
        for (int type : {1, 2}) check(MenuTexts::control_type(type, lang), "control type");
        for (int on : {0, 1}) check(MenuTexts::auto_fire(on, lang), "auto fire");
        check(MenuTexts::screen_resolution(lang), "screen resolution");
        check(MenuTexts::auto_fire_caption(lang), "auto fire caption");
        for (std::size_t i = 0; i < in_game_text_count; ++i)
            check(in_game_text(i, lang), "in game " + std::to_string(i));
        // These labels are compared with the empty string directly and do not go through check, so
        // they add nothing to the count of distinct texts below.
        for (int kind = 0; kind < 12; ++kind)
            EXPECT_NE(Bonus_Scr::label_for(kind, 5, lang), "") << "bonus " << kind;
        for (const char* key : {"level.new_tank", "level.new_tank_offer", "level.watch_video"})
            check(l.text(key, lang), key);
        for (const char* key : record_text_keys) check(l.text(key, lang), key);
        // The null checks alone would pass if many indexes gave the same text; needing at least 41
        // different ones catches that.
        EXPECT_GT(seen.size(), 40u);
    }
    // No text fell back to English or was missing altogether.
    EXPECT_EQ(Log::captured(), "");
}

TEST_F(LanguageFilesTest, NewPlayerGetsTheLocalesLanguage) {
    // Lies outside the values stored here, 0 and 1, so a missing key can be told from a saved 0.
    constexpr int absent = INT_MIN;
    struct Case {
        const char* name;
        const char* locale;
        int new_game;  // "NewGame" before; absent: not there
        int language;  // "PEREVOD_TEXT" before; absent: not there
        int want;      // after; absent: still not there
    };
    const Case cases[] = {
        {"first start in Russian", "ru_RU.UTF-8", absent, absent, 1},
        {"after a progress reset", "ru_RU.UTF-8", 0, absent, 1},
        {"English needs no key", "en_US.UTF-8", absent, absent, absent},
        {"a language without a file", "de_DE.UTF-8", absent, absent, absent},
        {"the player's choice stands", "ru_RU.UTF-8", absent, 0, 0},
        {"a player from before keeps English", "ru_RU.UTF-8", 1, absent, absent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        treadfire::testing::ScopedEnv env;
        // LC_ALL takes precedence over the other locale variables, so the machine's own LANG does
        // not decide the case.
        env.set("LC_ALL", c.locale);
        // A new store for each case, so keys written by one never reach the next.
        engine::PrefStore store{std::filesystem::path()};
        // An absent value is skipped, not written: storing INT_MIN would make the key exist.
        if (c.new_game != absent) store.set_int(keys::NewGame, c.new_game);
        if (c.language != absent) store.set_int(keys::PEREVOD_TEXT, c.language);
        // This setting is shared by all cases; without the reset, a 1 left by a Russian case would
        // fail the English one after it.
        game_settings().PEREVOD = 0;
        LanguageChoice::pick_first(store);
        // With absent as the default, a result of INT_MIN means pick_first wrote no key.
        EXPECT_EQ(store.get_int(keys::PEREVOD_TEXT, absent), c.want);
        // A want of 0 and a want of absent both expect 0 here; only the first two cases expect 1.
        EXPECT_EQ(game_settings().PEREVOD, c.want == 1 ? 1 : 0);
    }
    // The last case should leave 0 already; this also covers a failed one, so later tests in the
    // process start from language 0.
    game_settings().PEREVOD = 0;
}

}  // namespace
