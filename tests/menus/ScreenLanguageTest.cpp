// SPDX-License-Identifier: MIT
// Every screen speaks the chosen language to the end: in Russian, no text
// a player can see carries a Latin word that the Russian table does not
// use itself (key caps such as ENTER and ESC). The only Latin allowed
// beyond that is a name: the game's, the ad network's, a level's or a
// file's (level names take only a-z, like file names), and the letters and
// short marks printed on keys and pad buttons.
#include <cctype>
#include <set>

#include "ScreenFixture.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/ui/Text.hpp"
#include "player/DeviceHints.hpp"
#include "player/InputBindings.hpp"
#include "screens/HouseAdCard.hpp"

using namespace treadfire;
using treadfire::testing::Screen;
using treadfire::testing::screen_name;

using ScreenLanguageTest = treadfire::testing::ScreenFixture;

namespace {

constexpr int ru = 1;

// A word that names a file, a folder or a level: "prefs.txt",
// "~/.local/share", "forest_01".
bool file_name(std::string_view token) {
    return token.find_first_of("/_$~") != std::string_view::npos ||
           (token.find('.') != std::string_view::npos && token.find('.') + 1 < token.size() &&
            std::isalnum(static_cast<unsigned char>(token[token.find('.') + 1])));
}

std::vector<std::string> latin_words(std::string_view text) {
    std::vector<std::string> out;
    std::string w;
    std::string s;  // the text without its file names
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(" \n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(at, end - at);
        if (!file_name(token)) s.append(token);
        s += ' ';
        at = end + 1;
    }
    for (char c : s) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            out.push_back(w);
            w.clear();
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// Latin words the Russian texts use on purpose, plus the names.
std::set<std::string> allowed_latin(const std::string& network) {
    std::set<std::string> ok = {"TREADFIRE"};
    for (const std::string& w : latin_words(network)) ok.insert(w);
    const engine::TextTable* table = engine::languages().table(ru);
    for (const std::string& key : table->keys())
        for (const std::string& w : latin_words(*table->find(key))) ok.insert(w);
    // The drive keys' caps in one word (WASD).
    for (const std::string& w : latin_words(DeviceHints::drive_keys(InputBindings(), ru)))
        ok.insert(w);
    return ok;
}

}  // namespace

TEST_F(ScreenLanguageTest, RussianScreensShowNoEnglish) {
    const std::set<std::string> ok =
        allowed_latin(world.system<engine::AdNetwork>()->network_name());
    // A short word of capitals and digits is a key cap or button mark (W, A,
    // LB, RB, F3): it reads the same in any language.
    auto mark = [](const std::string& w) { return w.size() <= 2; };
    auto check_text = [&](const std::string& where, engine::GameObject& o) {
        auto* text = o.get_component<engine::Text>();
        if (!text || !text->enabled() || text->text.empty()) return;
        // The editor's level name is the player's own (a-z only).
        if (auto* up = o.transform().parent(); up && up->game_object().name() == "EditorName")
            return;
        for (const std::string& w : latin_words(text->text))
            EXPECT_TRUE(ok.count(w) || mark(w))
                << where << ": " << o.name() << " \"" << text->text << "\"";
    };
    auto check = [&](const std::string& where) {
        for (const auto& e : ui().describe_all())
            if (e.active && e.alpha > 0.0f) check_text(where, *e.object);
    };
    for (int i = 0; i <= static_cast<int>(Screen::CoopHud); ++i) {
        const auto s = static_cast<Screen>(i);
        open(s, ru);
        check(screen_name(s));
    }
    // The first screen's cover on its way to the menu, taken while it
    // fades in.
    open(Screen::Consent, ru);
    go("YesGDPR");
    tap("CloseGDPR");
    engine::GameObject* cover = world.find("LoadingText");
    ASSERT_TRUE(cover && cover->active_in_hierarchy());
    check_text("consent loading cover", *cover);
    // The house ad, both kinds, counting down and ready to close.
    open(Screen::Menu, ru);
    auto& ads = *world.system<engine::AdNetwork>();
    ads.set_card_template(content::house_ad_card());
    for (int kind : {engine::AdNetwork::interstitial, engine::AdNetwork::rewarded_video}) {
        ASSERT_TRUE(ads.show(kind));
        seconds(0.5);
        check("ad card " + std::to_string(kind));
        seconds(6.0);
        check("ad card " + std::to_string(kind) + " at its end");
        ads.close_card();
        seconds(0.5);
    }
}

TEST_F(ScreenLanguageTest, PauseAndGameOverSayRestartAlike) {
    for (int language : {0, ru}) {
        open(Screen::Pause, language);
        // The panel's own restart button: the one shown, named alike on both.
        auto restart_words = [&] {
            for (const auto& e : ui().describe_all()) {
                auto* text = e.object->get_component<engine::Text>();
                auto* parent = e.object->transform().parent();
                if (e.active && e.alpha > 0.0f && text && parent &&
                    parent->game_object().name() == "RestartButtonEvent")
                    return text->text;
            }
            return std::string("(none shown)");
        };
        const std::string pause = restart_words();
        open(Screen::GameOver, language);
        EXPECT_EQ(restart_words(), pause) << "language " << language;
    }
}
