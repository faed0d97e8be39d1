// SPDX-License-Identifier: MIT
// Every screen fits every window shape, at the normal interface size and
// the largest on the common landscape shapes: at each, each element a
// player can press lies on the screen (the whole window, portrait too), or
// comes onto it when a card too tall for the screen scrolls to it, and
// overlaps no other; the HUD's boxes keep apart as well. On the menu and
// consent screens every element lies inside its card and on the screen
// (a card that scrolls may run off its top and foot), and every text
// inside its own box, in each language; a card that opens over another
// screen hides it.
#include <set>

#include <glm/glm.hpp>

#include "ScreenFixture.hpp"
#include "art/Art.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "screens/HouseAdCard.hpp"

using namespace treadfire;
using treadfire::testing::Screen;
using treadfire::testing::screen_name;

using LayoutTest = treadfire::testing::ScreenFixture;

namespace {

// The name serves only the failure messages; the geometry checks use the rectangle alone.
struct Box {
    std::string name;
    glm::vec4 rect;  // x, y, w, h in pixels
};

// Each edge of r may stick out by up to half a pixel. With outer {0, 0, 960, 720}, a right edge at
// 960.4 still passes and one at 960.6 fails. In these vectors z is the width and w the height.
bool covers(glm::vec4 outer, glm::vec4 r) {
    const float e = 0.5f;  // rounding
    return r.x >= outer.x - e && r.y >= outer.y - e && r.x + r.z <= outer.x + outer.z + e &&
           r.y + r.w <= outer.y + outer.w + e;
}

// w and h are the sides of the shared area, zero or negative when the boxes are apart. {0, 0, 100,
// 50} and {100, 0, 100, 50} only touch: w is 100 - 100 = 0, so they don't overlap.
bool overlap(glm::vec4 a, glm::vec4 b) {
    const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

// A window size at an interface size.
struct Shape {
    glm::ivec2 size;
    float ui_scale = 1.0f;
};

std::string shape_name(const Shape& s) {
    return std::to_string(s.size.x) + "x" + std::to_string(s.size.y) + " at " +
           std::to_string(static_cast<int>(s.ui_scale * 100.0f + 0.5f)) + "%";
}

const Shape kShapes[] = {{{960, 720}},        {{1024, 768}},       {{960, 540}},
                         {{1280, 720}},       {{2560, 1080}},      {{3840, 2160}},
                         {{720, 1280}},       {{1080, 1920}},      {{600, 960}},
                         {{1280, 720}, 1.5f}, {{1024, 768}, 1.5f}, {{1280, 720}, 0.8f},
                         {{720, 1280}, 1.5f}};

// The card above an element that scrolls because it is taller than the
// screen, or null.
engine::RectTransform* scrolling_card(engine::GameObject& o) {
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent())
        if (auto* rt = t->game_object().get_component<engine::RectTransform>();
            rt && rt->scroll_to_fit && rt->scroll_range() > 0.0f)
            return rt;
    return nullptr;
}

bool is_card(engine::GameObject& o) {
    auto* img = o.get_component<engine::Image>();
    return img && img->enabled() && img->sprite == art::sprite(art::Sprite::Panel);
}

// The nearest card above an element, or null.
engine::GameObject* card_of(engine::GameObject& o) {
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent())
        if (is_card(t->game_object())) return &t->game_object();
    return nullptr;
}

// The box around a text's drawn glyphs, in screen pixels; none for no text.
std::optional<glm::vec4> ink(engine::Text& t) {
    auto* rt = t.game_object().get_component<engine::RectTransform>();
    auto layout = rt->layout();
    if (t.text.empty() || !layout) return std::nullopt;
    std::vector<engine::GlyphQuad> glyphs;
    t.layout_quads(rt->screen_rect(), layout->scale.y * rt->canvas()->scale_factor(), glyphs);
    if (glyphs.empty()) return std::nullopt;
    glm::vec2 lo = glyphs[0].min, hi = glyphs[0].max;
    for (const auto& g : glyphs) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    return glm::vec4(lo, hi - lo);
}

}  // namespace

TEST_F(LayoutTest, EveryElementLiesInsideItsCardAndEveryTextInItsBox) {
    const Screen screens[] = {Screen::ConsentPolicy,  Screen::Consent,   Screen::Menu,
                              Screen::Options,        Screen::Controls,  Screen::Access,
                              Screen::DeleteProgress, Screen::OpenAll,   Screen::ConsentDialog,
                              Screen::Quit,           Screen::Locations, Screen::Levels,
                              Screen::HowToPlay,      Screen::Policy,    Screen::MyLevels};
    for (int language : {0, 1})
        for (Screen s : screens) {
            open(s, language);
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE(std::string(screen_name(s)) + " in language " +
                             std::to_string(language) + " at " + shape_name(shape));
                world.set_screen_size(shape.size);
                ui().set_ui_scale(shape.ui_scale);
                frames(1);
                const glm::vec2 px(shape.size);
                std::vector<std::pair<engine::GameObject*, Box>> inks;  // by card
                for (const auto& e : ui().describe_all()) {
                    if (!e.active || e.alpha <= 0.0f) continue;
                    engine::GameObject& o = *e.object;
                    const glm::vec4 rect{e.rect.x * px.x, e.rect.y * px.y, e.rect.z * px.x,
                                         e.rect.w * px.y};
                    engine::GameObject* card = card_of(o);
                    if (!card) continue;
                    const glm::vec4 outer =
                        card->get_component<engine::RectTransform>()->screen_rect();
                    auto* text = o.get_component<engine::Text>();
                    const bool drawn =
                        text ? !text->text.empty() : o.get_component<engine::Image>() != nullptr;
                    if (!drawn) continue;
                    EXPECT_TRUE(covers(outer, rect)) << o.name() << " sticks out of its card";
                    // On the screen; a card that scrolls may run off its top and foot.
                    glm::vec4 screen{0.0f, 0.0f, px.x, px.y};
                    if (scrolling_card(o)) screen = {0.0f, rect.y, px.x, rect.w};
                    EXPECT_TRUE(covers(screen, rect)) << o.name() << " runs off the screen";
                    if (!text) continue;
                    if (auto box = ink(*text)) {
                        EXPECT_TRUE(
                            covers(glm::vec4(rect.x - 1, rect.y - 1, rect.z + 2, rect.w + 2), *box))
                            << o.name() << " \"" << text->text << "\" runs out of its box";
                        inks.push_back({card, {o.name(), *box}});
                    }
                }
                EXPECT_FALSE(inks.empty());
                for (std::size_t i = 0; i < inks.size(); ++i)
                    for (std::size_t j = i + 1; j < inks.size(); ++j)
                        if (inks[i].first == inks[j].first) {
                            EXPECT_FALSE(overlap(inks[i].second.rect, inks[j].second.rect))
                                << inks[i].second.name << " runs into " << inks[j].second.name;
                        }
            }
            world.set_screen_size({1280, 720});
            ui().set_ui_scale(1.0f);
        }
}

// A card opened over another screen is opaque, over a veil that dims the
// whole view, so the words under it never mix with its own.
TEST_F(LayoutTest, ACardOverAnotherScreenHidesIt) {
    struct Case {
        Screen screen;
        const char* then;  // pressed after reaching the screen, or null
        const char* panel;
    };
    const Case cases[] = {{Screen::ConsentPolicy, nullptr, "PrivacyPolicyMenu"},
                          {Screen::Consent, "PRIVACE_POLICY", "PolicyPanel"},
                          {Screen::Options, "PRIVACE_POLICY", "PolicyPanel"},
                          {Screen::DeleteProgress, nullptr, "DeleteGameProgressPanel"},
                          {Screen::OpenAll, nullptr, "OpenAllLevelsPanel"},
                          {Screen::ConsentDialog, nullptr, "MenuGDPR"},
                          {Screen::Quit, nullptr, "QuitPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(screen_name(c.screen)) + " " + c.panel);
        open(c.screen);
        if (c.then) go(c.then);
        seconds(0.5);
        auto shown = world.ui_probe()->find_visible(c.panel);
        ASSERT_TRUE(shown);
        engine::GameObject& panel = *shown->object;
        auto* veil = panel.get_component<engine::Image>();
        ASSERT_NE(veil, nullptr) << "no veil";
        const glm::vec2 screen(world.screen_size());
        EXPECT_TRUE(covers(panel.get_component<engine::RectTransform>()->screen_rect(),
                           {0.0f, 0.0f, screen.x, screen.y}));
        EXPECT_GE(veil->color.a * shown->alpha, 0.75f);
        engine::GameObject* card = panel.find_child("Card");
        ASSERT_NE(card, nullptr);
        auto* img = card->get_component<engine::Image>();
        EXPECT_FLOAT_EQ(img->color.a * shown->alpha, 1.0f);
        ASSERT_TRUE(img->sprite);
        const glm::ivec2 mid{img->sprite->width() / 2, img->sprite->height() / 2};
        EXPECT_EQ(img->sprite->pixel(mid.x, mid.y).a, 255)
            << "the card's sprite lets light through";
    }
}

TEST_F(LayoutTest, NothingIsCutOffOrOverlapsInAnyWindowShape) {
    const Screen screens[] = {
        Screen::ConsentPolicy, Screen::Consent,    Screen::Menu,           Screen::Options,
        Screen::Controls,      Screen::Access,     Screen::DeleteProgress, Screen::OpenAll,
        Screen::ConsentDialog, Screen::Quit,       Screen::Locations,      Screen::Levels,
        Screen::LevelStart,    Screen::Hud,        Screen::Pause,          Screen::Win,
        Screen::GameOver,      Screen::HowToPlay,  Screen::Policy,         Screen::MyLevels,
        Screen::Viewer,        Screen::CoopLevels, Screen::CoopHud,        Screen::Editor};
    const char* hud_boxes[] = {"HudStatus", "BonusSpeed", "EnemyCounter", "LevelProgress",
                               "HudStatus_P2"};
    // Shown over the level before it starts (the sticks may show through).
    const char* prompts[] = {"PromptBacking", "StartText", "ControlsHintBacking", "ControlsHint"};
    for (Screen s : screens) {
        open(s);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(screen_name(s)) + " at " + shape_name(shape));
            const glm::ivec2 size = shape.size;
            world.set_screen_size(size);
            ui().set_ui_scale(shape.ui_scale);
            frames(1);
            // The UI has the whole window, the bars around a portrait band too.
            const glm::vec4 view{0.0f, 0.0f, float(size.x), float(size.y)};
            std::vector<Box> boxes;
            std::vector<engine::GameObject*> scrolled;  // on a card that scrolls
            for (const auto& e : ui().interactive_elements()) {
                // A whole-screen tap target (the start prompt) lies under everything.
                if (covers(e.rect, view)) continue;
                if (scrolling_card(*e.object))
                    scrolled.push_back(e.object);
                else
                    boxes.push_back({e.object->name(), e.rect});
            }
            if (s == Screen::Hud || s == Screen::CoopHud)
                for (const char* name : hud_boxes)
                    if (world.ui_probe()->find_visible(name)) {
                        auto* rt = world.find(name)->get_component<engine::RectTransform>();
                        boxes.push_back({name, rt->screen_rect()});
                    }
            if (s == Screen::LevelStart)
                for (const char* name : prompts)
                    if (world.ui_probe()->find_visible(name)) {
                        auto* rt = world.find(name)->get_component<engine::RectTransform>();
                        const glm::vec4 r = rt->screen_rect();
                        auto* text = world.find(name)->get_component<engine::Text>();
                        const auto drawn = text ? ink(*text) : std::optional<glm::vec4>(r);
                        if (drawn) {
                            EXPECT_TRUE(covers(view, *drawn)) << name << " is cut off";
                        }
                    }
            EXPECT_FALSE(boxes.empty() && scrolled.empty() && s != Screen::LevelStart);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(covers(view, boxes[i].rect)) << boxes[i].name << " is cut off";
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect))
                        << boxes[i].name << " overlaps " << boxes[j].name;
            }
            // An element of a scrolling card comes whole onto the screen when
            // it has the focus, clear of everything else there.
            for (engine::GameObject* o : scrolled) {
                ui().set_focus(o);
                frames(1);
                if (ui().focused() != o) continue;  // covered: nothing else can press it
                const auto r = o->get_component<engine::RectTransform>()->screen_rect();
                EXPECT_TRUE(covers(view, r)) << o->name() << " does not scroll onto the screen";
                for (const auto& e : ui().interactive_elements()) {
                    if (e.object == o || covers(e.rect, view)) continue;
                    EXPECT_FALSE(overlap(r, e.rect))
                        << o->name() << " overlaps " << e.object->name();
                }
            }
        }
        world.set_screen_size({1280, 720});
        ui().set_ui_scale(1.0f);
    }
}

// The house ad covers whatever window it opens in: its texts and buttons
// all on the screen and apart from each other, at each shape and size.
TEST_F(LayoutTest, TheHouseAdFitsEveryWindowShape) {
    for (int language : {0, 1})
        for (int kind : {engine::AdNetwork::interstitial, engine::AdNetwork::rewarded_video}) {
            open(Screen::Menu, language);
            auto& ads = *world.system<engine::AdNetwork>();
            ads.set_card_template(content::house_ad_card());
            ASSERT_TRUE(ads.show(kind));
            // Counting down (a headless run closes an interstitial itself
            // once it may); a rewarded video has its close button from the start.
            seconds(kind == engine::AdNetwork::interstitial ? 1.5 : 0.5);
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE("ad " + std::to_string(kind) + " in language " +
                             std::to_string(language) + " at " + shape_name(shape));
                world.set_screen_size(shape.size);
                ui().set_ui_scale(shape.ui_scale);
                frames(1);
                const glm::vec4 view{0.0f, 0.0f, float(shape.size.x), float(shape.size.y)};
                std::vector<Box> drawn;
                const std::set<std::string> parts = {"AdLabel",      "AdBody",      "AdTitle",
                                                     "AdTagline",    "AdCountdown", "AdCloseButton",
                                                     "AdConsentText"};
                for (const auto& e : ui().describe_all()) {
                    engine::GameObject& o = *e.object;
                    if (!e.active || e.alpha <= 0.0f || !parts.count(o.name())) continue;
                    auto* text = o.get_component<engine::Text>();
                    const auto box =
                        text ? ink(*text)
                             : std::optional<glm::vec4>(
                                   o.get_component<engine::RectTransform>()->screen_rect());
                    if (!box) continue;
                    EXPECT_TRUE(covers(view, *box)) << o.name() << " is cut off";
                    drawn.push_back({o.name(), *box});
                }
                std::string names;
                for (const Box& b : drawn) names += b.name + " ";
                EXPECT_GE(drawn.size(), 5u) << "the card shows: " << names;
                for (std::size_t i = 0; i < drawn.size(); ++i)
                    for (std::size_t j = i + 1; j < drawn.size(); ++j)
                        EXPECT_FALSE(overlap(drawn[i].rect, drawn[j].rect))
                            << drawn[i].name << " runs into " << drawn[j].name;
            }
            world.set_screen_size({1280, 720});
            ui().set_ui_scale(1.0f);
            ads.close_card();
            seconds(0.5);
        }
}

// The editor's grid has the map's shape (16 by 14 cells when it opens) at
// each shape, after the layout has changed to and fro too.
TEST_F(LayoutTest, TheEditorGridKeepsTheMapsShapeAsTheLayoutChanges) {
    open(Screen::Editor);
    for (const Shape& shape : {Shape{{1280, 720}}, Shape{{720, 1280}}, Shape{{1280, 720}},
                               Shape{{1280, 720}, 1.5f}, Shape{{1024, 768}}}) {
        SCOPED_TRACE(shape_name(shape));
        world.set_screen_size(shape.size);
        ui().set_ui_scale(shape.ui_scale);
        frames(2);
        const glm::vec4 r =
            world.find("EditorGrid")->get_component<engine::RectTransform>()->screen_rect();
        EXPECT_NEAR(r.z / r.w, 16.0f / 14.0f, 0.01f);
    }
    world.set_screen_size({1280, 720});
    ui().set_ui_scale(1.0f);
}
