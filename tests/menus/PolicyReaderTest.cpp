// SPDX-License-Identifier: MIT
// The privacy policy: shipped for every language and naming what the game
// really keeps, shown in the game's own scrolling panel from every place
// that offers it, scrolled by every device, and linking to a web page only
// when an address is configured.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/os/DataPaths.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/os/Settings.hpp"
#include "engine/os/UserDirs.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "menus/PolicyReader.hpp"
#include "screens/PolicyPanel.hpp"

using namespace treadfire;
using treadfire::testing::MenuFixture;

namespace {

// Adds to the menu fixture what the policy tests share: a launcher that records addresses instead
// of starting a browser, access to the open panel's reader and rows, and input helpers. The
// helpers push raw events into the engine's Input and run frames, so a test goes through the same
// handling as a player's device. A test opens the panel first, then acts, then compares the
// reader's first line with the text in the rows.
class PolicyReaderTest : public MenuFixture {
public:
    std::vector<std::string> opened;  // addresses handed to the browser

    void SetUp() override {
        // Must come first: the base installs the engine's systems, and OsServices has to exist
        // before its launcher can be replaced.
        MenuFixture::SetUp();
        world.system<engine::OsServices>()->set_launcher(
            [this](const std::vector<std::string>& argv) {
                // The address is the last argument of the command. Returning true reports a
                // successful launch.
                opened.push_back(argv.back());
                return true;
            });
    }
    bool visible(const std::string& name) {
        return world.ui_probe()->find_visible(name).has_value();
    }
    // The open panel's reader; a test whose panel did not open fails here.
    PolicyReader& reader() {
        engine::GameObject* area = world.find("PolicyLines");
        // ASSERT macros return without a value, so they cannot be used in a function that returns
        // a reference. GoogleTest reports the exception as a failure of the running test.
        if (!area) throw std::runtime_error("the policy panel is not open");
        return *area->get_component<PolicyReader>();
    }
    std::string row(int i) {
        // i counts from 0 while the objects are numbered from 1, so row(0) reads "Line1", the top
        // row.
        return world.find("Line" + std::to_string(i + 1))->get_component<engine::Text>()->text;
    }
    engine::Input& input() { return *world.system<engine::Input>(); }
    void key(engine::Key k) {
        input().push_key(k, true);
        // Press and release get a frame each, so the press is seen before the release arrives.
        frames(1);
        input().push_key(k, false);
        frames(1);
    }
    void pad(engine::PadButton b) {
        // The pad with id 1 must have been announced with push_pad_added(1) before this is used.
        input().push_pad_button(1, b, true);
        frames(1);
        input().push_pad_button(1, b, false);
        frames(1);
    }
    // A finger (or the mouse) on the text, moved by `rows` rows' height.
    void drag(int finger, float rows) {
        auto area = world.ui_probe()->find_visible("PolicyLines");
        ASSERT_TRUE(area.has_value());
        glm::vec2 size(world.screen_size());
        // The probe gives its rectangle as fractions of the screen. The centre is found in those
        // units and then scaled to pixels.
        glm::vec2 at =
            glm::vec2(area->rect.x + area->rect.z / 2, area->rect.y + area->rect.w / 2) * size;
        // The text area holds page() rows, so its height in pixels divided by that is the height
        // of one row.
        float row_px = area->rect.w * size.y / static_cast<float>(reader().page());
        auto down = [&](glm::vec2 p) {
            if (finger == engine::Input::mouse_finger_id)
                input().push_mouse_button(true, p);
            else
                input().push_touch_down(finger, p);
        };
        auto move = [&](glm::vec2 p) {
            if (finger == engine::Input::mouse_finger_id)
                input().push_mouse_move(p);
            else
                input().push_touch_move(finger, p);
        };
        // Half a pixel past the rows, so rounding never loses one.
        const float reach = rows * row_px + (rows > 0 ? 0.5f : -0.5f);
        down(at);
        frames(1);
        // The way is split into four moves with a frame each, so it arrives as a drag and not as
        // one jump. For 3 rows of 20 pixels reach is 60.5, and the moves stop at 15.125, 30.25,
        // 45.375 and 60.5. A positive count moves the pointer towards smaller y, which scrolls the
        // text forward.
        for (int step = 1; step <= 4; ++step) {
            move(at - glm::vec2(0, reach * step / 4.0f));
            frames(1);
        }
        // Releasing the mouse button needs a position, which must be the last one reached; lifting
        // a finger needs only its id.
        if (finger == engine::Input::mouse_finger_id)
            input().push_mouse_button(false, at - glm::vec2(0, reach));
        else
            input().push_touch_up(finger);
        frames(2);
    }
    void open_from_the_options() {
        open_menu();
        tap("OPEN_OPTIONS");
        tap("PRIVACE_POLICY");
    }
};

// The newline after each paragraph keeps a searched name from matching across the end of one and
// the start of the next.
std::string joined(const std::vector<std::string>& paragraphs) {
    std::string all;
    for (const std::string& p : paragraphs) all += p + "\n";
    return all;
}

}  // namespace

TEST_F(PolicyReaderTest, EveryLanguageShipsAPolicyNamingWhatTheGameKeeps) {
    // Where the engine has a constant for a name it is used here, so renaming a file or the key's
    // variable fails this test until every policy text follows.
    const std::string kept[] = {engine::PrefStore::file_name,
                                engine::Settings::file_name,
                                engine::UserDirs::log_name,
                                std::string(engine::UserDirs::log_name) + ".1",
                                "screenshots/",
                                "~/.cache/treadfire",
                                "IndexedDB",
                                engine::Settings::ad_key_env};
    for (int language : engine::languages().numbers()) {
        std::string code = engine::languages().code(language);
        SCOPED_TRACE(code);
        EXPECT_TRUE(std::filesystem::exists(engine::data_path(
            std::string(PolicyReader::folder) + "/" + code + ".txt")));  // its own, not English
        std::string text = joined(PolicyReader::paragraphs(language));
        for (const std::string& name : kept) EXPECT_NE(text.find(name), std::string::npos) << name;
        EXPECT_EQ(text.find('#'), std::string::npos);  // the file's comments stay out
    }
}

TEST_F(PolicyReaderTest, WrappedLinesFitTheRowAndKeepEveryWord) {
    auto font = engine::Font::default_font();
    ASSERT_TRUE(font && font->valid());
    struct Case {
        const char* name;
        std::vector<std::string> paragraphs;
        std::vector<std::string> lines;
    };
    // The width comes from the font itself: three words fit with one pixel to spare and a fourth
    // does not. The expected lines therefore hold whatever the glyph sizes are.
    const float width = font->measure("aaaa bbbb cccc", 20.0f).x + 1.0f;
    // In the list case the leading "- " takes up room, so the third word no longer fits and moves
    // down, indented by three spaces. Plain paragraphs get a blank line between them, list items
    // do not.
    const Case cases[] = {
        {"one short line", {"aaaa bbbb"}, {"aaaa bbbb"}},
        {"broken between words", {"aaaa bbbb cccc dddd"}, {"aaaa bbbb cccc", "dddd"}},
        {"a blank line between paragraphs", {"aaaa", "bbbb"}, {"aaaa", "", "bbbb"}},
        {"list items together, continued under their text",
         {"- aaaa bbbb cccc", "- dddd"},
         {"- aaaa bbbb", "   cccc", "- dddd"}},
        {"a word longer than the row keeps its own line",
         {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbb"},
         {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbb"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolicyReader::wrap(c.paragraphs, *font, 20.0f, width), c.lines) << c.name;
    // The shipped text at the panel's own size and width.
    auto& r = [&]() -> PolicyReader& {
        open_from_the_options();
        return reader();
    }();
    for (const std::string& line : r.lines()) {
        // Skips lines of a single word, which may be wider than the row. The search for a space
        // starts after the indent or dash: "   cccc" has none from its first letter on and is
        // skipped. A blank line is skipped too, as both searches give npos.
        if (line.find(' ', line.find_first_not_of(" -")) == std::string::npos) continue;
        EXPECT_LE(font->measure(line, r.font_size).x, r.row_width) << line;
    }
}

TEST_F(PolicyReaderTest, EveryPlaceThatOffersThePolicyShowsItInTheGame) {
    struct Case {
        const char* name;
        bool ad_network;
        const char* before;  // pressed first, if any
    };
    const Case cases[] = {
        {"the first screen's privacy panel", false, nullptr},
        {"the consent question", true, "YesPrivacyPolicy"},
        {"the options", false, "menu"},
    };
    // All cases share one world and store, so each pass clears the stored state first and closes
    // the panel at its end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ad_network && !TREADFIRE_ADS) continue;
        // Nothing in the loop sets the mode back, so the first screen's case without a network has
        // to come before this one.
        if (c.ad_network) configure_ads();
        // With the file gone, load() reads back nothing that an earlier case saved.
        std::filesystem::remove(store->path());
        store->load();
        // "menu" is a marker for the way through the options, not a button. The null case is
        // replaced by an empty string because a std::string must not be built from a null pointer.
        if (std::string(c.before ? c.before : "") == "menu") {
            open_from_the_options();
        } else {
            load("GDPR");
            seconds(0.5);
            if (c.before) tap(c.before);
            tap("PRIVACE_POLICY");
        }
        ASSERT_TRUE(visible("PolicyLines"));
        EXPECT_EQ(row(0), reader().lines().at(0));
        EXPECT_FALSE(row(0).empty());
        EXPECT_FALSE(visible("OpenPolicyPage"));  // no address configured
        EXPECT_TRUE(opened.empty());
        engine::GameObject* focus = world.system<engine::UiSystem>()->focused();
        // The close button has the focus as soon as the panel opens, so a player without a pointer
        // can leave at once.
        EXPECT_EQ(focus ? focus->name() : "", "ClosePolicy");
        tap("ClosePolicy");
        EXPECT_FALSE(visible("PolicyLines"));
    }
}

TEST_F(PolicyReaderTest, ScrollsByEveryDeviceInsideTheText) {
    open_from_the_options();
    PolicyReader& r = reader();
    const int page = r.page(), last = r.line_count() - r.page();
    // Keeps the cases that end at 5 + page clear of the last line, where the limit could hide a
    // wrong step.
    ASSERT_GE(last, 2 * page);  // the text runs over three pages or more
    input().push_pad_added(1);
    frames(1);
    using engine::Key;
    using engine::PadButton;
    struct Case {
        const char* name;
        int from;
        std::function<void()> act;
        int to;
    };
    // The cases starting at 0, at last, or within a page of the top check that scrolling stops at
    // the ends; the others check the exact step and its direction.
    const Case cases[] = {
        {"wheel down", 5, [&] { input().push_mouse_wheel(-1.0f), frames(1); },
         5 + PolicyReader::wheel_lines},
        {"wheel up", 5, [&] { input().push_mouse_wheel(1.0f), frames(1); },
         5 - PolicyReader::wheel_lines},
        {"wheel up at the top", 0, [&] { input().push_mouse_wheel(2.0f), frames(1); }, 0},
        {"arrow down", 5, [&] { key(Key::Down); }, 6},
        {"arrow up", 5, [&] { key(Key::Up); }, 4},
        {"page down", 5, [&] { key(Key::PageDown); }, 5 + page},
        {"page up near the top", 5, [&] { key(Key::PageUp); }, 0},
        {"end", 5, [&] { key(Key::End); }, last},
        {"arrow down at the end", last, [&] { key(Key::Down); }, last},
        {"home", 5, [&] { key(Key::Home); }, 0},
        {"pad down", 5, [&] { pad(PadButton::DpadDown); }, 6},
        {"pad up", 5, [&] { pad(PadButton::DpadUp); }, 4},
        {"pad right shoulder", 5, [&] { pad(PadButton::RightShoulder); }, 5 + page},
        {"pad left shoulder", 5 + page, [&] { pad(PadButton::LeftShoulder); }, 5},
        {"finger dragged up", 5, [&] { drag(0, 3.0f); }, 8},
        {"finger dragged down", 5, [&] { drag(0, -2.0f); }, 3},
        {"mouse dragged up", 5, [&] { drag(engine::Input::mouse_finger_id, 3.0f); }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // scroll() moves by a relative amount and stops at the ends. Going back by the whole line
        // count always lands on 0, so the next call starts the case exactly at from.
        r.scroll(-r.line_count());
        r.scroll(c.from);
        c.act();
        EXPECT_EQ(r.first_line(), c.to);
        // Checks the row on screen as well as the number, since first_line() could change without
        // the rows being filled again.
        EXPECT_EQ(row(0), r.lines().at(static_cast<std::size_t>(c.to)));
        EXPECT_TRUE(visible("PolicyLines"));  // scrolling never closes it
    }
}

TEST_F(PolicyReaderTest, EscapePadBAndTheCloseButtonCloseIt) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"escape", [&] { key(engine::Key::Escape); }},
        {"pad B",
         [&] {
             input().push_pad_added(1);
             frames(1);
             pad(engine::PadButton::B);
         }},
        {"close button", [&] { tap("ClosePolicy"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the menu afresh for each case, so a panel left open by a failed case does not
        // affect the next.
        open_from_the_options();
        ASSERT_TRUE(visible("PolicyLines"));
        c.act();
        frames(2);
        EXPECT_FALSE(visible("PolicyLines"));
        EXPECT_TRUE(visible("BACK_OPTIONS"));  // back where it was opened
        // Only the pad case adds a pad. It is removed here, with a frame to take effect, so the
        // close button is tried without one. The comma keeps both calls under the if.
        if (input().pad_count() > 0) input().push_pad_removed(1), frames(1);
    }
}

// Builds a bare world with only the UI and OS services instead of using the fixture, because the
// address must be in the settings before OsServices is created from them.
TEST(PolicyWebPageTest, OpensOnlyTheConfiguredAddress) {
    for (const char* url : {"", "https://example.org/privacy"}) {
        SCOPED_TRACE(url);
        engine::World world;
        world.add_system<engine::UiSystem>(world);
        engine::Settings settings;
        settings.set(engine::Settings::privacy_policy_url, url);
        auto& os = world.add_system<engine::OsServices>(world, settings);
        std::vector<std::string> opened;
        os.set_launcher([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        engine::GameObject& canvas = engine::ui::make_canvas(world, "Canvas").game_object();
        PolicyReader& reader = content::build_policy_panel(canvas);
        reader.open(0);
        world.frame(0.02);
        EXPECT_TRUE(reader.is_open());
        // *url is the first character, which is 0 for the empty string, so the button is expected
        // only when an address is set.
        EXPECT_EQ(reader.webButton->active_self(), *url != 0);
        // Called directly even when the button is hidden: without an address the method itself
        // must launch nothing.
        reader.OpenPolicyPage();
        EXPECT_EQ(opened, *url ? std::vector<std::string>{url} : std::vector<std::string>{});
    }
}
