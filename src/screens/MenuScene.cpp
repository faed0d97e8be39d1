// SPDX-License-Identifier: MIT
#include "screens/MenuScene.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/Art.hpp"
#include "editor/MakeLevelButton.hpp"
#include "editor/MyLevelsPanel.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/LevelRecord.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "menus/LanguageLabel.hpp"
#include "menus/LevelTile.hpp"
#include "menus/LocationCard.hpp"
#include "menus/MenuBackdrop.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "menus/MenuTexts.hpp"
#include "menus/PlayersChoice.hpp"
#include "menus/PolicyReader.hpp"
#include "menus/SELECT_LEVEL_BUTTON.hpp"
#include "menus/UiSizeControl.hpp"
#include "replay/ReplayProof.hpp"
#include "replay/ReplayShelf.hpp"
#include "replay/WatchBest.hpp"
#include "screens/AccessPanel.hpp"
#include "screens/CardFit.hpp"
#include "screens/HowToPlayPanel.hpp"
#include "screens/MenuSceneControls.hpp"
#include "screens/PolicyPanel.hpp"
#include "screens/Reflow.hpp"
#include "screens/ScreenStyle.hpp"
#include "sound/LevelSongs.hpp"
#include "sound/SoundClips.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::content {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::PanelGroup;
using engine::Ref;
using engine::Text;
using engine::ui::RectPlacement;
using glm::vec2;
using glm::vec4;

namespace {

using namespace style;

// The three location colours are used in the order of the location index 0 to 2, both for the
// location buttons and for that location's level tiles. A locked entry uses the same colour with
// its red, green and blue multiplied by 0.38, so a change here also changes the dimmed look.
const vec4 kForest{0.30f, 0.58f, 0.30f, 1.0f};
const vec4 kWinter{0.45f, 0.68f, 0.90f, 1.0f};
const vec4 kDesert{0.86f, 0.66f, 0.36f, 1.0f};
const vec4 kStarLit = kPrimary;
const vec4 kStarDim{0.02f, 0.03f, 0.05f, 0.45f};

constexpr float kButtonHeight = 88.0f;

// Carries what the panel functions share while the scene is being built: the world, the menu
// behaviour and a Ref to it. The Builder is a local of build_menu_scene and is gone before a
// button can be pressed, so listeners must copy `ref` and not keep a reference to the Builder.
struct Builder {
    engine::World& w;
    MenuButtonEvents& menu;
    Ref<MenuButtonEvents> ref;

    // Binds a press to a handler of the menu behaviour.
    template <class F>
    Button& button(GameObject& parent, std::string name, const RectPlacement& place,
                   std::string label, vec4 color, F call, float font = 34.0f) {
        // Labels are often passed empty here, and the caller then registers label_of(button) with
        // menu_text so that the menu behaviour words it. `call` receives the MenuButtonEvents, so
        // handlers need no capture to reach the menu.
        Button& b = sprite_button(parent, std::move(name), place, std::move(label), color, font);
        on_click(b, ref, call);
        return b;
    }

    Text& text(GameObject& parent, std::string name, const RectPlacement& place, float size = 30.0f,
               vec4 color = vec4(1.0f), engine::TextAlign align = engine::TextAlign::MiddleCenter) {
        // The text starts empty. The caller either writes `text` itself or hands the widget to the
        // menu behaviour through TEXT_MENU or a named member.
        Text& t = engine::ui::make_text(parent, std::move(name), place, "", size, align, color);
        return t;
    }
    // Keeps a widget as TEXT_MENU element `i`.
    Text& menu_text(int i, Text& t) {
        // TEXT_MENU must already have its full size, which build_menu_scene gives it before the
        // first panel is built, and `i` must lie below MenuTexts::menu_count. Using an index twice
        // silently replaces the earlier widget, which then gets no wording through this slot.
        menu.TEXT_MENU[static_cast<std::size_t>(i)] = &t;
        return t;
    }

    // A full-screen panel group with the show/hide clips and a centred card.
    PanelGroup& panel(GameObject& parent, std::string name, vec2 card, GameObject*& card_object,
                      vec4 shade = vec4(0.0f, 0.0f, 0.0f, 0.0f)) {
        // The panel is left active, so a caller that wants it hidden at the start calls
        // set_active(false) after filling it. The card comes back through `card_object`, and
        // widgets go on the card rather than on the full-screen group unless they belong to the
        // screen itself.
        PanelGroup& group =
            engine::ui::make_panel(parent, std::move(name), RectPlacement::fill(), shade);
        engine::StandardClips::add_panel_clips(group.game_object());
        Image& c = style::card(group.game_object(), "Card",
                               RectPlacement::at({0.5f, 0.5f}, {0, 0}, card), kCard);
        // The child's name "Card" is also a lookup key: build_menu_scene finds the main panel's
        // card by it.
        card_object = &c.game_object();
        card_object->get_component<engine::RectTransform>()->scroll_to_fit = true;
        return group;
    }
    Text& title(GameObject& card, float y, float size = 54.0f) {
        // As wide as the card, less a margin each side.
        RectPlacement place = RectPlacement::stretch({0, 1}, {1, 1});
        // With the anchors stretched across the card's top edge, the size's x is a difference from
        // the card's width, so -80 on a 620 wide card gives a 540 wide title. It follows the card
        // when a layout function changes the width. A negative `y` lies below the top edge.
        place.position = {0, y};
        place.size = {-80, 80};
        return text(card, "Title", place, size, kTitle);
    }
};

// Builds the opening screen: start, level editor, options and quit on the card, and the language
// button on the panel itself. build_menu_scene later looks that button up by its name under the
// panel to dock it beside the card, so neither its name nor its parent can change alone.
void main_panel(Builder& b, GameObject& canvas) {
    GameObject* card = nullptr;
    PanelGroup& p = b.panel(canvas, "mainPanel", {620, 600}, card);
    b.menu.mainPanel = &p;
    Text& name = b.text(*card, "GameTitle", RectPlacement::at({0.5f, 1.0f}, {0, -70}, {600, 90}),
                        72.0f, kPrimary);
    // The game's name is written directly and has no TEXT_MENU slot, so it stays the same in each
    // language, unlike the subtitle below it.
    name.text = "TREADFIRE";
    b.menu_text(3, b.text(*card, "Subtitle", RectPlacement::at({0.5f, 1.0f}, {0, -128}, {600, 40}),
                          24.0f, vec4(0.75f, 0.8f, 0.88f, 1.0f)));
    auto& start = b.button(
        *card, "OPEN_SELECT_SESONS", centred({0, 85}, {500, 100}), "", kPrimary,
        [](MenuButtonEvents& m) { m.OPEN_SELECT_SESONS(); }, 40.0f);
    b.menu_text(0, label_of(start));
    start.focus_first = true;
    editor::add_make_level_button(*card, centred({0, -20}, {500, kButtonHeight}));
    auto& opt = b.button(*card, "OPEN_OPTIONS", centred({0, -115}, {500, kButtonHeight}), "",
                         kSecondary, [](MenuButtonEvents& m) { m.OPEN_OPTIONS(); });
    b.menu_text(1, label_of(opt));
    auto& quit = b.button(*card, "QuitShowPanel", centred({0, -210}, {500, kButtonHeight}), "",
                          kSecondary, [](MenuButtonEvents& m) { m.QuitShowPanel(); });
    b.menu_text(2, label_of(quit));
    quit.cancel = true;  // Escape on the main screen asks to quit
    // The language button sits in the screen's corner, away from the card,
    // and names the languages it goes through ("EN | RU").
    std::string codes;
    // Joins the language codes in the order numbers() gives, with the separator put before each
    // code but the first. So "en" and "ru" become "EN | RU", and a single language shows no bar.
    // Just the letters a to z are raised, by arithmetic on the character, and other characters
    // pass unchanged.
    for (int n : engine::languages().numbers()) {
        if (!codes.empty()) codes += " | ";
        for (char ch : engine::languages().code(n))
            codes += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    auto& lang = b.button(
        p.game_object(), "CHANGE_PEREVOD", RectPlacement::at({1, 1}, {-30, -30}, {200, 90}, {1, 1}),
        codes, kSecondary, [](MenuButtonEvents& m) { m.CHANGE_PEREVOD(); }, 30.0f);
    b.menu.PEREVOD_BUTTON = lang.game_object().get_component<Image>();
    b.menu.SPRITE_RUS_ENG = {art::sprite(art::Sprite::Button), art::sprite(art::Sprite::Panel)};
}

// Builds the quit question over a veil and leaves it hidden. Its texts go into Quit_Banner rather
// than TEXT_MENU, so the menu behaviour words them from a list of their own.
void quit_panel(Builder& b, GameObject& canvas) {
    GameObject* card = nullptr;
    PanelGroup& p = b.panel(canvas, "QuitPanel", {760, 420}, card, kVeil);
    b.menu.QuitPanel = &p;
    // The list is sized before its elements are filled out of order. The slots are 0 for the yes
    // label, 1 for the no label, 2 for the hint, 3 for the question and 4 for the title, and code
    // that words them relies on these positions.
    b.menu.Quit_Banner.assign(5, {});
    b.menu.Quit_Banner[4] = &b.title(*card, -60);
    Text& q = b.text(*card, "Question", centred({0, 40}, {700, 80}), 36.0f);
    b.menu.Quit_Banner[3] = &q;
    Text& hint =
        b.text(*card, "Hint", centred({0, -10}, {700, 40}), 22.0f, vec4(0.7f, 0.75f, 0.8f, 1));
    hint.text = "";
    b.menu.Quit_Banner[2] = &hint;
    auto& yes = b.button(*card, "ExitGameButtonEvent", centred({-170, -120}, {300, kButtonHeight}),
                         "", kDanger, [](MenuButtonEvents& m) { m.ExitGameButtonEvent(); });
    b.menu.Quit_Banner[0] = &label_of(yes);
    auto& no = b.button(*card, "QuitHidePanel", centred({170, -120}, {300, kButtonHeight}), "",
                        kSecondary, [](MenuButtonEvents& m) { m.QuitHidePanel(); });
    b.menu.Quit_Banner[1] = &label_of(no);
    // The answer that stays in the game takes both the first focus and the cancel press, so
    // confirming or cancelling without moving the focus does not quit.
    no.focus_first = no.cancel = true;
    reflow_of(canvas).add(CardFit(*card));
    p.game_object().set_active(false);
}

// The options page is sections of rows, each row a label on the left and
// its control in a column on the right, so no label can be read as
// another's. Each section is a block the page places: in two columns where
// the screen is wide enough (sound, interface and controls left; picture
// and data right), else in one, in reading order.
namespace grid {
constexpr float margin = 56.0f;    // the columns' left edge in the card
constexpr float gutter = 48.0f;    // between the two columns
constexpr float width = 530.0f;    // of a column
constexpr float label = 250.0f;    // of a row's label
constexpr float control = 260.0f;  // a control's offset in its column
// The control column is what remains of the 530 wide section after the offset of 260, which is
// 270. The label ends at 250, leaving 10 units between the two.
constexpr float control_width = width - control;
constexpr float top = -92.0f;  // where the sections start
// Heights in the vertical grid. A row is 46 tall and the next starts 52 lower, which leaves 6
// between rows, while `gap` separates whole sections.
constexpr float header = 32.0f, row = 46.0f, step = 52.0f, gap = 16.0f;
// The top of row `n` (0 first) of a section starting at `y`.
constexpr float row_y(float y, int n) {
    // Y grows upwards, so going down subtracts. With y at 0, the first row starts at -(32 + 8) =
    // -40 and the second at -92. The extra 8 leaves room for the rule under the section's title.
    return y - header - 8.0f - step * static_cast<float>(n);
}
// The height of a section of `rows` rows.
constexpr float height(int rows) {
    // Takes the place where one more row would start and removes the space that would come before
    // it. Four rows give 40 + 4 * 52 - 6 = 242, five give 294 and one gives 86.
    return -row_y(0.0f, rows) - (step - row);
}
// Comes to 112 + 1060 + 48 = 1220, the same width options_panel first gives its card. Changing a
// column or margin means changing that number as well.
constexpr float wide_card = 2 * margin + 2 * width + gutter;
}  // namespace grid

// Anchor and pivot are both the top-left corner, so `pos` is the offset between the parent's
// corner and the widget's own. Positions further down are negative in y.
RectPlacement top_left(vec2 pos, vec2 size) {
    return RectPlacement::at({0, 1}, pos, size, {0, 1});
}

// A section's block on the options card, placed by layout_options.
struct Block {
    // Held as a Ref because the layout function keeps its list of blocks after building has ended
    // and has to notice an object that no longer exists.
    Ref<GameObject> object;
    float height;
    int column;  // in the two-column layout
};

// Creates an empty container at a provisional place with no height, as layout_options sets both
// later. The widgets inside are placed from the block's own corner, so they move along with it.
// `rows` must cover what the section really holds, since the next block is put below that height.
// The order of calls is the reading order in one column.
GameObject& block(GameObject& card, std::string name, int rows, int column,
                  std::vector<Block>& blocks) {
    GameObject& o = engine::ui::make_rect(card, std::move(name), top_left({0, 0}, {grid::width, 0}))
                        .game_object();
    blocks.push_back({&o, grid::height(rows), column});
    return o;
}

// Two columns where the card fits them, else one; the card's height
// follows, and it scrolls when that is taller than the screen.
void layout_options(GameObject& card, const std::vector<Block>& blocks, vec2 room) {
    // The room must hold the full 1220 wide card and a scroll margin on each side. At exactly that
    // width the two columns are still used.
    const bool two = room.x >= grid::wide_card + 2 * engine::RectTransform::scroll_margin;
    // One running y for each column, pointing to where its next block starts. In a single column
    // the second entry stays at the top value and so never decides the card's height.
    float y[2] = {grid::top, grid::top};
    for (const Block& b : blocks) {
        const int c = two ? b.column : 0;
        GameObject* o = b.object.get();
        auto* rt = o ? o->get_component<engine::RectTransform>() : nullptr;
        // A block that is gone is passed over before the running y moves, so the blocks after it
        // close up.
        if (!rt) continue;
        // The second column starts at 56 + 530 + 48 = 634 and ends at 1164, which leaves the same
        // 56 on the right as on the left.
        rt->anchored_position = {grid::margin + c * (grid::width + grid::gutter), y[c]};
        rt->size_delta.y = b.height;
        y[c] -= b.height + grid::gap;
    }
    auto* rt = card.get_component<engine::RectTransform>();
    // Both values are negative, so the smaller one belongs to the longer column. The gap added
    // after the last block is taken off again. In two columns the left one ends at -710 and the
    // right one at -712, so 696 is used.
    const float used = -std::min(y[0], y[1]) - grid::gap;
    // With 696 used, the 30 below the last block makes the two-column card 726 tall. In one column
    // the five blocks use 1314, so the card becomes 642 wide and 1344 tall. The lower limit of 680
    // keeps a short page from shrinking the card.
    rt->size_delta = {two ? grid::wide_card : 2 * grid::margin + grid::width,
                      std::max(680.0f, used + 30.0f)};
}

// A section's title with a faint rule under it.
// Worded as TEXT_MENU element `text`, or by the caller when that is -1.
Text& section(Builder& b, GameObject& c, std::string name, int text, float x, float y) {
    // The name is copied here and not moved, because the rule below derives its own name from it.
    Text& title = b.text(c, name, top_left({x, y}, {grid::width, grid::header}), 26.0f, kPrimary,
                         engine::TextAlign::MiddleLeft);
    if (text >= 0) b.menu_text(text, title);
    Image& rule =
        engine::ui::make_image(c, name + "Rule", top_left({x, y - grid::header}, {grid::width, 2}),
                               vec4(1.0f, 1.0f, 1.0f, 0.14f));
    // The rule is decoration, so it is taken out of pointer hits and cannot receive a press meant
    // for a control.
    rule.raycast_target = false;
    return title;
}

// A row's label, left of its control.
Text& row_label(Builder& b, GameObject& c, std::string name, float x, float y) {
    return b.text(c, std::move(name), top_left({x, y}, {grid::label, grid::row}), 24.0f, vec4(1.0f),
                  engine::TextAlign::MiddleLeft);
}

// A switch in the control column with its label, the toggle's own, moved
// to the row's left.
engine::Toggle& toggle(Builder& b, GameObject& parent, std::string name, float x, float y, int text,
                       void (MenuButtonEvents::*handler)()) {
    const float box = 44.0f;
    // The 44 unit box is centred in the 46 unit row, which moves it down by 1. The toggle is made
    // with an empty label, which is then restyled below.
    engine::Toggle& t = engine::ui::make_toggle(
        parent, std::move(name),
        top_left({x + grid::control, y - (grid::row - box) * 0.5f}, {box, box}), "", true);
    // The child is dereferenced without a test, so this depends on make_toggle creating one with
    // the name "Label".
    GameObject& label_object = *t.game_object().find_child("Label");
    auto* place = label_object.get_component<engine::RectTransform>();
    // Ties the label to the box's left edge at the box's full height, with the label's own right
    // edge as pivot. An offset of -10 and a width of 250 then put its left end at the start of the
    // row, in line with the labels from row_label. The height is 2 more than the box, which is the
    // row's 46.
    place->anchor_min = {0, 0};
    place->anchor_max = {0, 1};
    place->pivot = {1, 0.5f};
    place->anchored_position = {-(grid::control - grid::label), 0};
    place->size_delta = {grid::label, grid::row - box};
    Text* label = label_object.get_component<Text>();
    label->font_size = 24.0f;
    if (text >= 0) b.menu_text(text, *label);  // else the menu behaviour words it
    // The listener outlives the Builder, so it takes its own copy of the Ref and of the member
    // pointer, and does nothing once the menu behaviour is gone. The new value is not passed on:
    // the handler takes no argument.
    t.on_value_changed.add_listener([r = b.ref, handler](bool) {
        if (MenuButtonEvents* m = r.get()) (m->*handler)();
    });
    return t;
}

engine::Slider& slider(Builder& b, GameObject& c, std::string name, float x, float y,
                       void (MenuButtonEvents::*handler)()) {
    // The handle stands out of the track by half its width on each end.
    const float h = 30.0f, inset = h * 0.7f;
    // The handle's room is 0.7 of the 30 unit height, so 21 on each side. The track thus runs from
    // 281 to 509 inside a control column of 260 to 530, and it sits 8 below the row's top to be
    // centred.
    engine::Slider& s =
        engine::ui::make_slider(c, std::move(name),
                                top_left({x + grid::control + inset, y - (grid::row - h) * 0.5f},
                                         {grid::control_width - 2 * inset, h}),
                                0.7f);
    s.on_value_changed.add_listener([r = b.ref, handler](float) {
        if (MenuButtonEvents* m = r.get()) (m->*handler)();
    });
    return s;
}

void options_sound(Builder& b, GameObject& card, std::vector<Block>& blocks) {
    // The row count of 4 must match the two switches and two sliders below, as it fixes the
    // block's height. A slider shares its row number with its caption, which keeps the pair level.
    GameObject& c = block(card, "SoundBlock", 4, 0, blocks);
    const float x = 0, y = 0;
    section(b, c, "SoundSection", MenuTexts::options_sound, x, y);
    b.menu.soundButton = &toggle(b, c, "SoundToggleButtonEvent", x, grid::row_y(y, 0), 10,
                                 &MenuButtonEvents::SoundToggleButtonEvent);
    // The sound switch takes the first focus for the whole options page, since this is the first
    // block in both the one and the two column layout.
    b.menu.soundButton->focus_first = true;
    b.menu.musicButton = &toggle(b, c, "MusicToggleButtonEvent", x, grid::row_y(y, 1), 9,
                                 &MenuButtonEvents::MusicToggleButtonEvent);
    b.menu_text(26, row_label(b, c, "TotalVolumeCaption", x, grid::row_y(y, 2)));
    b.menu.AudioGlobalScrollBar = &slider(b, c, "AudioGlobalScrollBar", x, grid::row_y(y, 2),
                                          &MenuButtonEvents::SoundGlobalVolume);
    b.menu_text(27, row_label(b, c, "MusicVolumeCaption", x, grid::row_y(y, 3)));
    b.menu.AudioMenuMusicScrollBar = &slider(b, c, "AudioMenuMusicScrollBar", x, grid::row_y(y, 3),
                                             &MenuButtonEvents::MenuMusicVolume);
}

void options_picture(Builder& b, GameObject& card, std::vector<Block>& blocks) {
    GameObject& c = block(card, "PictureBlock", 5, 1, blocks);
    const float x = 0, y = 0, cx = x + grid::control;
    section(b, c, "PictureSection", MenuTexts::options_picture, x, y);
    b.menu.ShadowsButton = &toggle(b, c, "SHADOWSToggleButtonEvent", x, grid::row_y(y, 0), 8,
                                   &MenuButtonEvents::SHADOWSToggleButtonEvent);
    b.menu.LightTurnButton = &toggle(b, c, "LIGHT_TURN_ToggleButtonEvent", x, grid::row_y(y, 1), 13,
                                     &MenuButtonEvents::LIGHT_TURN_ToggleButtonEvent);
    // The -1 keeps this switch out of TEXT_MENU. Its label is still reachable through the toggle
    // itself.
    b.menu.fullScreenButton = &toggle(b, c, "FullScreenToggleButtonEvent", x, grid::row_y(y, 2), -1,
                                      &MenuButtonEvents::FullScreenToggleButtonEvent);
    const float cap_y = grid::row_y(y, 3);
    b.menu_text(MenuTexts::options_frame_cap, row_label(b, c, "FrameCapCaption", x, cap_y));
    b.menu.frameCapText = &label_of(b.button(
        c, "FrameCapButtonEvent", top_left({cx, cap_y}, {grid::control_width, grid::row}), "",
        kSecondary, [](MenuButtonEvents& m) { m.FrameCapButtonEvent(); }, 22.0f));

    const float res_y = grid::row_y(y, 4);
    b.menu.TEXT_SCREEN_REN = &row_label(b, c, "TEXT_SCREEN_REN", x, res_y);
    // A minus and a plus button, 60 wide each, stand at the two ends of the 270 wide control
    // column, and the value between them gets the remaining 150. The automatic fire, interface
    // size and replay rows use the same division.
    b.button(
        c, "ChangeResolutionMin", top_left({cx, res_y}, {60, grid::row}), "-", kSecondary,
        [](MenuButtonEvents& m) { m.ChangeResolutionMin(); }, 36.0f);
    b.menu.TEXT_SCREEN_RENDER_SIZE =
        &b.text(c, "TEXT_SCREEN_RENDER_SIZE",
                top_left({cx + 60, res_y}, {grid::control_width - 120, grid::row}), 28.0f);
    b.button(
        c, "ChangeResolution", top_left({cx + grid::control_width - 60, res_y}, {60, grid::row}),
        "+", kSecondary, [](MenuButtonEvents& m) { m.ChangeResolution(); }, 36.0f);
}

// The text and interface size, a step smaller or larger.
void options_interface(Builder& b, GameObject& card, std::vector<Block>& blocks) {
    GameObject& c = block(card, "InterfaceBlock", 1, 0, blocks);
    // The behaviour for this section sits on the block and holds its own title, caption and value
    // texts, so none of them has a TEXT_MENU slot and `section` is called with -1.
    auto& size = c.add_component<UiSizeControl>();
    size.title = &section(b, c, "InterfaceSection", -1, 0, 0);
    const float y = grid::row_y(0, 0), cx = grid::control;
    size.label = &row_label(b, c, "UiSizeCaption", 0, y);
    // Each press clicks as the page's other buttons do.
    auto step = [&b, ref = Ref<UiSizeControl>(size)](Button& button, int steps) {
        on_click(button, ref, [steps](UiSizeControl& u) { u.change(steps); });
        on_click(button, b.ref, [](MenuButtonEvents& m) { m.PlaySound_click_button(); });
    };
    step(sprite_button(c, "UiSizeSmaller", top_left({cx, y}, {60, grid::row}), "-", kSecondary,
                       36.0f),
         -1);
    size.value = &b.text(c, "UiSizeValue",
                         top_left({cx + 60, y}, {grid::control_width - 120, grid::row}), 28.0f);
    step(sprite_button(c, "UiSizeLarger",
                       top_left({cx + grid::control_width - 60, y}, {60, grid::row}), "+",
                       kSecondary, 36.0f),
         1);
}

void options_controls(Builder& b, GameObject& card, std::vector<Block>& blocks) {
    // Reserves the height of four rows although this function fills the first two. Lowering the
    // count to fit the code below would let the data section overlap the remaining rows in the
    // one-column layout.
    GameObject& c = block(card, "ControlsBlock", 4, 0, blocks);
    const float x = 0, y = 0, cx = x + grid::control;
    section(b, c, "ControlsSection", MenuTexts::options_controls, x, y);
    const float type_y = grid::row_y(y, 0);
    b.menu_text(7, row_label(b, c, "ControlTypeCaption", x, type_y));
    // The handler is empty on purpose: ControlTypeButtonEvent needs the button's label, which
    // exists once the button has been made. The real listener is therefore added below with the
    // label captured.
    Button& ctl = b.button(
        c, "ControlTypeButtonEvent", top_left({cx, type_y}, {grid::control_width, grid::row}), "",
        kSecondary, [](MenuButtonEvents&) {}, 22.0f);
    Text* ctl_label = &label_of(ctl);
    b.menu_text(12, *ctl_label);
    ctl.on_click.add_listener([r = b.ref, ctl_label] {
        if (MenuButtonEvents* m = r.get()) m->ControlTypeButtonEvent(ctl_label);
    });

    const float fire_y = grid::row_y(y, 1);
    b.menu.TextAutoFire2 = &row_label(b, c, "TextAutoFire2", x, fire_y);
    b.button(
        c, "ChangeAutiFire_0", top_left({cx, fire_y}, {60, grid::row}), "<", kSecondary,
        [](MenuButtonEvents& m) { m.ChangeAutiFire(0); }, 30.0f);
    b.menu.TextAutoFire =
        &b.text(c, "TextAutoFire",
                top_left({cx + 60, fire_y}, {grid::control_width - 120, grid::row}), 26.0f);
    b.button(
        c, "ChangeAutiFire_1", top_left({cx + grid::control_width - 60, fire_y}, {60, grid::row}),
        ">", kSecondary, [](MenuButtonEvents& m) { m.ChangeAutiFire(1); }, 30.0f);
    // The keys and pad buttons page opens from the third row (build_controls_panel).
}

// How many runs of each level the replays folder keeps: a row of the data section.
void replays_kept_row(Builder& b, GameObject& c, float y) {
    // This caption is worded by a LanguageLabel with a text key and not through a TEXT_MENU slot,
    // so it needs no index.
    Text& caption = row_label(b, c, "ReplaysKeptCaption", 0, y);
    auto& words = caption.game_object().add_component<LanguageLabel>();
    words.text = &caption;
    words.key = "replay.kept";
    const float cx = grid::control;
    Text& value = b.text(c, "ReplaysKept",
                         top_left({cx + 60, y}, {grid::control_width - 120, grid::row}), 26.0f);
    // Shows the stored count straight away. Later changes come from the two buttons below, which
    // write the text themselves.
    value.text = std::to_string(replay::ReplayShelf::kept(c.world().prefs()));
    Ref<Text> shown(value);
    // One pass builds the "<" button at the left end for -1, the next the ">" button at the right
    // end for 1. The listener takes `by` by value, since the loop variable is gone when the button
    // is pressed.
    for (int by : {-1, 1})
        b.button(
            c, by < 0 ? "ReplaysKeptFewer" : "ReplaysKeptMore",
            top_left({by < 0 ? cx : cx + grid::control_width - 60, y}, {60, grid::row}),
            by < 0 ? "<" : ">", kSecondary,
            [shown, by](MenuButtonEvents& m) {
                // Shows the number step_kept returns rather than adding `by` to the displayed one,
                // so the text agrees with what the shelf reports after the step. The text is
                // reached through a Ref and skipped if it has gone.
                const int n = replay::ReplayShelf::step_kept(m.prefs(), by);
                if (Text* t = shown.get()) t->text = std::to_string(n);
            },
            30.0f);
}

// Progress, the policy and the consent question, then the way back.
void options_data(Builder& b, GameObject& card, std::vector<Block>& blocks) {
    // How many replays to keep, two rows of buttons, then the way back,
    // about a row and a half.
    GameObject& c = block(card, "DataBlock", 5, 1, blocks);
    // Two buttons share a line with 10 between them, so each is (530 - 10) / 2 = 260 wide and the
    // right one starts at 270.
    const float x = 0, y = 0, half = (grid::width - 10.0f) * 0.5f;
    const vec2 size{half, 52.0f};
    section(b, c, "DataSection", MenuTexts::options_data, x, y);
    replays_kept_row(b, c, grid::row_y(y, 0));
    // These button lines are 60 apart and not on the 52 unit row grid. The first starts at -92,
    // the second at -152 and the way back at -220, which ends at -272. The block's five rows give
    // a height of 294, so all of it fits.
    const float first = grid::row_y(y, 1), second = first - 60.0f;
    auto& del = b.button(
        c, "OPEN_PANEL_DELETEGAMEPROGRESS", top_left({x, first}, size), "", kDanger,
        [](MenuButtonEvents& m) { m.OPEN_PANEL_DELETEGAMEPROGRESS(); }, 20.0f);
    b.menu_text(28, label_of(del));
    auto& all = b.button(
        c, "OPENALLLEVELS", top_left({x + half + 10, first}, size), "", kSecondary,
        [](MenuButtonEvents& m) { m.OPEN_PANEL_OPENALLLEVELS(); }, 20.0f);
    b.menu_text(4, label_of(all));
    auto& policy = b.button(
        c, "PRIVACE_POLICY", top_left({x, second}, size), "", kSecondary,
        [](MenuButtonEvents& m) { m.PRIVACE_POLICY(); }, 20.0f);
    b.menu_text(25, label_of(policy));
    auto& consent = b.button(
        c, "ResetGdpr", top_left({x + half + 10, second}, size), "", kSecondary,
        [](MenuButtonEvents& m) { m.ResetGdpr(); }, 20.0f);
    b.menu_text(33, label_of(consent));
    b.menu.AdConsentButton = &consent.game_object();
    auto& back = b.button(
        c, "BACK_OPTIONS", top_left({x, second - 68.0f}, {grid::width, 52}), "", kPrimary,
        [](MenuButtonEvents& m) { m.BACK_OPTIONS(); }, 30.0f);
    b.menu_text(11, label_of(back));
    // The cancel press on the options page leads back, through the same handler as pressing the
    // button.
    back.cancel = true;
}

// ---- replays: the tile's WATCH of the level's best run, and how many
// replays the data folder keeps (options) ----

void watch_best(GameObject& record, const std::string& scene) {
    // The holder is a child of the tile's record, so it is shown and hidden with the stars and the
    // time. It carries the WatchBest component, and the button fills it.
    GameObject& holder =
        engine::ui::make_rect(record, "WatchBest", centred({44, 30}, {44, 30})).game_object();
    auto& watch = holder.add_component<replay::WatchBest>();
    watch.level = scene;
    Button& b = sprite_button(holder, "WatchBestButton", RectPlacement::fill(), "\u25B6",
                              kSecondary, 16.0f);
    // The press goes to this tile's own WatchBest and not to the menu behaviour, which is why
    // Builder::button is not used here.
    on_click(b, Ref<replay::WatchBest>(watch), [](replay::WatchBest& w) { w.watch(); });
}

// Builds the settings page by letting one function after another add a block to the card, then
// registers the layout that places them. Blocks have no usable position or height until
// layout_options has run.
void options_panel(Builder& b, GameObject& canvas) {
    GameObject* card = nullptr;
    PanelGroup& p = b.panel(canvas, "optionsPanel", {1220, 680}, card);
    b.menu.optionsPanel = &p;
    b.menu_text(6, b.title(*card, -46, 48.0f));
    // The order of the five calls below decides the order of the sections. In two columns a block
    // goes under the earlier ones with its column number, and in one column under all the earlier
    // ones.
    std::vector<Block> blocks;
    options_sound(b, *card, blocks);
    options_picture(b, *card, blocks);
    options_interface(b, *card, blocks);
    options_controls(b, *card, blocks);
    options_data(b, *card, blocks);
    // The list of blocks is copied into the callback because the local one ends with this
    // function. The card is held as a Ref, and nothing is laid out once it is gone.
    reflow_of(canvas).add([card = Ref<GameObject>(*card), blocks](vec2 room) {
        if (GameObject* c = card.get()) layout_options(*c, blocks, room);
    });
    p.game_object().set_active(false);
}

// Confirmation for deleting progress.
void delete_progress_panel(Builder& b, GameObject& canvas) {
    GameObject* dcard = nullptr;
    PanelGroup& d = b.panel(canvas, "DeleteGameProgressPanel", {900, 440}, dcard, kVeil);
    b.menu.DeleteGameProgressPanel = &d;
    b.menu_text(30, b.title(*dcard, -60));
    b.menu_text(29, b.text(*dcard, "Question", centred({0, 30}, {840, 100}), 30.0f));
    auto& yes =
        b.button(*dcard, "DELETESAVE_GAME_PROGRESS", centred({-180, -130}, {300, kButtonHeight}),
                 "", kDanger, [](MenuButtonEvents& m) { m.DELETESAVE_GAME_PROGRESS(); });
    b.menu_text(32, label_of(yes));
    auto& no = b.button(*dcard, "BACK_PANEL_DELETEGAMEPROGRESS",
                        centred({180, -130}, {300, kButtonHeight}), "", kSecondary,
                        [](MenuButtonEvents& m) { m.BACK_PANEL_DELETEGAMEPROGRESS(); });
    b.menu_text(31, label_of(no));
    no.focus_first = no.cancel = true;  // the safe answer
    reflow_of(canvas).add(CardFit(*dcard));
}

// Asks before opening every level, then says it did.
void open_all_panel(Builder& b, GameObject& canvas) {
    GameObject* card = nullptr;
    PanelGroup& p = b.panel(canvas, "OpenAllLevelsPanel", {900, 440}, card, kVeil);
    b.menu.OpenAllLevelsPanel = &p;
    b.menu_text(MenuTexts::open_all_title, b.title(*card, -60));
    Text& question = b.text(*card, "Question", centred({0, 30}, {840, 100}), 30.0f);
    b.menu_text(MenuTexts::open_all_question, question);
    // The question is registered twice: its TEXT_MENU slot gives it the normal wording, while this
    // member, with the yes button and the no label below, gives the menu behaviour direct hold of
    // the parts that differ between asking and reporting.
    b.menu.OpenAllQuestion = &question;
    auto& yes =
        b.button(*card, "CONFIRM_OPENALLLEVELS", centred({-180, -130}, {300, kButtonHeight}), "",
                 kPrimary, [](MenuButtonEvents& m) { m.CONFIRM_OPENALLLEVELS(); });
    b.menu_text(MenuTexts::open_all_yes, label_of(yes));
    b.menu.OpenAllYes = &yes.game_object();
    auto& no =
        b.button(*card, "BACK_PANEL_OPENALLLEVELS", centred({180, -130}, {300, kButtonHeight}), "",
                 kSecondary, [](MenuButtonEvents& m) { m.BACK_PANEL_OPENALLLEVELS(); });
    b.menu_text(MenuTexts::open_all_no, label_of(no));
    b.menu.OpenAllNoLabel = &label_of(no);
    no.focus_first = no.cancel = true;  // the safe answer
    reflow_of(canvas).add(CardFit(*card));
}

// The consent dialog the options' consent button opens: the question, the
// reply to the last answer, yes, no and close.
void consent_dialog(Builder& b, GameObject& canvas) {
    // Builds the dialog with three texts stacked in one place, of which just the question starts
    // visible. The menu behaviour gets each of them as an object, so it can swap them by switching
    // objects on and off.
    GameObject* card = nullptr;
    PanelGroup& p = b.panel(canvas, "MenuGDPR", {1000, 560}, card, kVeil);
    b.menu.MenuGDPR = &p.game_object();
    b.menu_text(34, b.title(*card, -60, 46.0f));
    // Holders and names run in parallel, and their order must also match three consecutive
    // TEXT_MENU slots starting at consent_question: the question, the reply to yes, the reply to
    // no.
    engine::Ref<GameObject>* holders[3] = {&b.menu.MenuGDPRTextGDPR, &b.menu.MenuGDPRTextYes,
                                           &b.menu.MenuGDPRTextNo};
    const char* names[3] = {"MenuGDPRTextGDPR", "MenuGDPRTextYes", "MenuGDPRTextNo"};
    for (int i = 0; i < 3; ++i) {
        Text& t = b.text(*card, names[i], centred({0, 50}, {900, 200}), 28.0f);
        b.menu_text(MenuTexts::consent_question + i, t);
        *holders[i] = &t.game_object();
        // The two replies are hidden at the start, as they cover the same area as the question.
        if (i > 0) t.game_object().set_active(false);
    }
    const vec2 size{280, kButtonHeight};
    auto& yes = b.button(*card, "YesGDPR", centred({-310, -170}, size), "", kSecondary,
                         [](MenuButtonEvents& m) { m.YesGDPR(); });
    b.menu_text(38, label_of(yes));
    auto& no = b.button(*card, "NoGDPR", centred({0, -170}, size), "", kSecondary,
                        [](MenuButtonEvents& m) { m.NoGDPR(); });
    b.menu_text(39, label_of(no));
    // The values are given by position: yes image, no image, yes label, no label, then two
    // colours. Neighbours of the same type can be swapped without a compile error, so keep this
    // order in step with the struct.
    b.menu.consentAnswer = {yes.game_object().get_component<Image>(),
                            no.game_object().get_component<Image>(),
                            &label_of(yes),
                            &label_of(no),
                            kPrimary,
                            kSecondary};
    auto& close = b.button(*card, "CloseGDPR", centred({310, -170}, size), "", kSecondary,
                           [](MenuButtonEvents& m) { m.CloseGDPR(); });
    b.menu_text(40, label_of(close));
    // Focus and cancel go to close and not to yes or no, so leaving the dialog with the cancel
    // press does not call either answer's handler.
    close.focus_first = close.cancel = true;
    reflow_of(canvas).add(CardFit(*card));
    p.game_object().set_active(false);
}

// Under the location's name: the stars collected, or what opens it.
void location_card(Button& btn, int location, vec4 color) {
    GameObject& o = btn.game_object();
    // Adds the component that shows the location's state and gives it the widgets it works with.
    // The button must already have its Image, and `location` counts from 0.
    auto& card = o.add_component<LocationCard>();
    card.location = location;
    card.background = o.get_component<Image>();
    card.openColor = color;
    // Dims the three colour channels and keeps the alpha at 1, so the card stays opaque. The
    // forest colour (0.30, 0.58, 0.30) becomes about (0.11, 0.22, 0.11).
    card.lockedColor = vec4(glm::vec3(color) * 0.38f, 1.0f);
    // The star and its count sit under one object, so they can be switched together. The lock
    // reason is a separate child of the button at nearly the same height, which means the two are
    // meant to be shown one at a time.
    GameObject& row =
        engine::ui::make_rect(o, "StarsCollected", centred({0, -100}, {300, 50})).game_object();
    card.starsRow = &row;
    Image& star = engine::ui::make_image(row, "Star", centred({-56, 0}, {44, 44}), kStarLit,
                                         art::sprite(art::Sprite::Star));
    star.raycast_target = false;
    card.starsText = &engine::ui::make_text(row, "StarsText", centred({48, 0}, {150, 50}), "",
                                            32.0f, engine::TextAlign::MiddleLeft, vec4(1.0f));
    card.reasonText =
        &engine::ui::make_text(o, "LockReason", centred({0, -102}, {300, 56}), "", 26.0f,
                               engine::TextAlign::MiddleCenter, vec4(1.0f, 1.0f, 1.0f, 0.85f));
}

// Puts `o` `pos` from its parent's top centre.
void from_top(GameObject& o, vec2 pos) {
    auto* rt = o.get_component<engine::RectTransform>();
    // Moves both anchors but leaves the pivot and the size alone. Entries placed from the centre
    // when built are thus measured from the top edge, and stay there when the card's height
    // changes.
    rt->anchor_min = rt->anchor_max = {0.5f, 1.0f};
    rt->anchored_position = pos;
}

// Lays a grid of `count` equal entries out on a card, as many a row as
// the room takes (up to `most`), under the card's title and above what
// sits at its foot, the card as tall as they need. Returns the columns.
struct CardGrid {
    vec2 pitch;       // from one entry's centre to the next
    float top;        // from the card's top to the first row's centres
    float foot;       // from the last row's centres to the card's bottom
    float side;       // the card's width beyond the entries' pitch
    float min_width;  // for the title
    int most;         // entries a row at most
};

// Works out the columns first, places the entries, and sizes the card last. It can be called again
// with a larger `foot`: that changes just the card's height and not the columns, because the
// entries hang from the top. Each pointer in `entries` is dereferenced, so none may be null.
int layout_grid(GameObject& card, const std::vector<GameObject*>& entries, const CardGrid& g,
                vec2 room) {
    const float usable = room.x - 2 * engine::RectTransform::scroll_margin - g.side;
    // The conversion drops the fraction, so a usable width of 900 with a pitch of 160 gives 5
    // columns. The lower limit of 1 keeps the division below valid on a very narrow screen, where
    // `usable` may even be negative.
    const int cols = std::clamp(static_cast<int>(usable / g.pitch.x), 1, g.most);
    const int count = static_cast<int>(entries.size());
    // Rounds up: 10 entries in 7 columns need (10 + 6) / 7 = 2 rows.
    const int rows = (count + cols - 1) / cols;
    for (int i = 0; i < count; ++i) {
        const int col = i % cols, row = i / cols;
        // A short last row is centred under the others.
        const int in_row = row == rows - 1 ? count - row * cols : cols;
        // Columns are spread evenly around the middle. Three entries in a row with a pitch of 160
        // stand at -160, 0 and 160, two at -80 and 80, and a single one at 0.
        from_top(*entries[static_cast<std::size_t>(i)],
                 {(col - (in_row - 1) * 0.5f) * g.pitch.x, -g.top - row * g.pitch.y});
    }
    auto* rt = card.get_component<engine::RectTransform>();
    // For the locations, three columns give 3 * 370 + 70 = 1180 by 290 + 330 = 620, and seven
    // level columns give 7 * 160 + 100 = 1220. Both widths match the sizes their panels are built
    // with. With few columns `min_width` takes over.
    rt->size_delta = {std::max(g.min_width, cols * g.pitch.x + g.side),
                      g.top + (rows - 1) * g.pitch.y + g.foot};
    return cols;
}

// Finds its widgets by name on the card, so the names here must stay equal to those given when the
// buttons are made. The location buttons are required, while a missing foot button is left out and
// the others close up.
void layout_locations(GameObject& card, vec2 room) {
    std::vector<GameObject*> entries;
    for (const char* name : {"OPEN_SESON_1", "OPEN_SESON_2", "OPEN_SESON_3"})
        entries.push_back(card.find_child(name));
    // The buttons along the foot (MY LEVELS, the difficulty, the way back)
    // take the locations' columns, in as many rows as that needs.
    std::vector<GameObject*> foot;
    for (const char* name : {"OPEN_MY_LEVELS", "DIFFICULTY_CHOICE", "BACK_SELECT_SESONS"})
        if (GameObject* o = card.find_child(name)) foot.push_back(o);
    // As built: three in a row 370 apart, centres 330 below the top, 330
    // above the bottom with the foot's row on it.
    constexpr float foot_pitch = 110.0f;
    CardGrid grid{{370, 320}, 290, 330, 70, 640, 3};
    // This first pass is needed to learn the column count, which decides how many rows the foot
    // takes. The second pass below just makes the card taller.
    const int cols = layout_grid(card, entries, grid, room);
    const int count = static_cast<int>(foot.size());
    const int rows = (count + cols - 1) / cols;
    if (rows > 1) {
        // With two columns the three foot buttons need two rows, so the foot grows from 330 to
        // 440. With one column they need three rows and it becomes 550.
        grid.foot += (rows - 1) * foot_pitch;
        layout_grid(card, entries, grid, room);
    }
    for (int i = 0; i < count; ++i) {
        const int col = i % cols, row = i / cols;
        const int in_row = row == rows - 1 ? count - row * cols : cols;
        auto* rt = foot[static_cast<std::size_t>(i)]->get_component<engine::RectTransform>();
        // The foot is anchored to the card's bottom, unlike the locations above it, so it keeps
        // its distance from the bottom edge whatever the card's height.
        rt->anchor_min = rt->anchor_max = {0.5f, 0.0f};
        // The last row stays 80 above the bottom and earlier rows stack upwards by 110. With two
        // columns the first two buttons are at -185 and 185 at a height of 190, and the third is
        // centred at 80.
        rt->anchored_position = {(col - (in_row - 1) * 0.5f) * grid.pitch.x,
                                 80 + (rows - 1 - row) * foot_pitch};
    }
}

void locations_panel(Builder& b, GameObject& canvas) {
    // MY LEVELS shares the bottom row with the way back.
    GameObject* card = nullptr;
    PanelGroup& p = b.panel(canvas, "SelectSesonsPanel", {1180, 620}, card);
    b.menu.SelectSesonsPanel = &p;
    b.menu_text(17, b.title(*card, -60));
    // One line per location: the button's name, the TEXT_MENU slot of its label, its colour and
    // the menu method that opens it. The position in the table is also the location index given to
    // LocationCard.
    struct Loc {
        const char* name;
        int text;
        vec4 color;
        void (MenuButtonEvents::*open)();
    };
    const Loc locs[3] = {{"OPEN_SESON_1", 14, kForest, &MenuButtonEvents::OPEN_SESON_1},
                         {"OPEN_SESON_2", 15, kWinter, &MenuButtonEvents::OPEN_SESON_2},
                         {"OPEN_SESON_3", 16, kDesert, &MenuButtonEvents::OPEN_SESON_3}};
    for (int i = 0; i < 3; ++i) {
        const Loc& l = locs[i];
        // The member pointer is copied into the handler because the table is a local of this
        // function. The three buttons start at -370, 0 and 370.
        Button& btn = b.button(
            *card, l.name, centred({-370.0f + 370.0f * i, 20}, {330, 300}), "", l.color,
            [open = l.open](MenuButtonEvents& m) { (m.*open)(); }, 40.0f);
        Text& label = label_of(btn);
        // Lowers the name from the button's centre to make room for the large icon above it. The
        // stars or the lock reason come below the name.
        label.game_object().get_component<engine::RectTransform>()->anchored_position = {0, -40};
        b.menu_text(l.text, label);
        location_card(btn, i, l.color);
        // The lock (or, once open, a star) over the entry.
        Image& icon =
            engine::ui::make_image(btn.game_object(), "LockIcon", centred({0, 62}, {120, 120}),
                                   vec4(1.0f), art::sprite(art::Sprite::Star));
        // The icon lies over the button, so it must not catch the pointer or presses on it would
        // miss the button.
        icon.raycast_target = false;
        // The first location takes the focus and keeps its star icon. It has no icon member in the
        // menu behaviour, so the sprite pair below is set up for the other two alone.
        if (i == 0) {
            btn.focus_first = true;
            continue;
        }
        std::vector<engine::TexturePtr> sprites = {art::sprite(art::Sprite::Star),
                                                   art::sprite(art::Sprite::Lock)};
        if (i == 1) {
            b.menu.Location_2_img = &icon;
            b.menu.Location_2_spr = sprites;
        } else {
            b.menu.Location_3_img = &icon;
            b.menu.Location_3_spr = sprites;
        }
    }
    auto& back = b.button(*card, "BACK_SELECT_SESONS", centred({370, -230}, {330, kButtonHeight}),
                          "", kSecondary, [](MenuButtonEvents& m) { m.BACK_SELECT_SESONS(); });
    b.menu_text(21, label_of(back));
    back.cancel = true;
    editor::build_my_levels(canvas, p, *card, centred({-370, -230}, {330, kButtonHeight}), b.menu);
    reflow_of(canvas).add([card = Ref<GameObject>(*card)](vec2 room) {
        if (GameObject* c = card.get()) layout_locations(*c, room);
    });
}

// The number moves up for the stars and best time under it; locked, a lock
// and what opens the level take their place.
void level_tile(Button& btn, SELECT_LEVEL_BUTTON& level, const std::string& scene, vec4 color) {
    // Adds a LevelTile to the button and hands it the widgets and colours for the open and the
    // locked look. What an open level shows is gathered under one record object, while the lock is
    // a sibling of that record.
    GameObject& o = btn.game_object();
    auto& tile = o.add_component<LevelTile>();
    tile.level = scene;
    tile.button = &level;
    tile.background = o.get_component<Image>();
    tile.openColor = color;
    tile.lockedColor = vec4(glm::vec3(color) * 0.38f, 1.0f);
    tile.litStar = kStarLit;
    tile.dimStar = kStarDim;
    // Raises the number to 24 above the centre, clear of the stars at -12 and the time at -36.
    label_of(btn).game_object().get_component<engine::RectTransform>()->anchored_position = {0, 24};
    // The record fills the whole button, so its children use the same centre coordinates as the
    // button's own children.
    GameObject& record = engine::ui::make_rect(o, "Record", RectPlacement::fill()).game_object();
    tile.record = &record;
    for (int i = 0; i < LevelRecord::max_stars; ++i) {
        // The offsets are -30, 0 and 30, which centres a row of three. With another max_stars the
        // `i - 1` has to change too, or the row sits off centre.
        Image& star = engine::ui::make_image(record, "Star" + std::to_string(i + 1),
                                             centred({(i - 1) * 30.0f, -12}, {28, 28}), kStarDim,
                                             art::sprite(art::Sprite::Star));
        // A star that caught the pointer would leave a dead spot on the button underneath.
        star.raycast_target = false;
        tile.stars[static_cast<std::size_t>(i)] = &star;
    }
    tile.bestText =
        &engine::ui::make_text(record, "BestTime", centred({0, -36}, {120, 22}), "", 18.0f,
                               engine::TextAlign::MiddleCenter, vec4(1.0f, 1.0f, 1.0f, 0.9f));
    // Under the number, where an open level shows its stars.
    Image& lock = engine::ui::make_image(o, "LockIcon", centred({0, -24}, {36, 36}),
                                         vec4(1, 1, 1, 0.6f), art::sprite(art::Sprite::Lock));
    lock.raycast_target = false;
    tile.lockIcon = &lock.game_object();
    watch_best(record, scene);
}

// Lays the tiles out, then places what stands at the card's foot according to the width that came
// out. `location` must be 0 to 2, as it indexes the names of the back buttons.
void layout_levels(GameObject& card, int location, vec2 room) {
    std::vector<GameObject*> tiles;
    for (int n = 1; n <= Locations::levels_each; ++n)
        tiles.push_back(card.find_child(keys::level_unlock(location, n)));
    // As built: seven a row 160 apart, rows 140 apart, the first centred
    // 190 below the top; the hint and the way back under the last, the
    // players' two switches either side of the way back. A card too narrow
    // for that row puts the switches in a row of their own above it.
    CardGrid grid{{160, 140}, 190, 210, 100, 640, 7};
    layout_grid(card, tiles, grid, room);
    float width = card.get_component<engine::RectTransform>()->size_delta.x;
    // Seven columns make the card 1220 wide and six make it 1060, so just the full row of seven
    // passes this test. Narrower cards get the switches' extra row.
    const bool one_row = width >= 1200.0f;
    constexpr float switches_row = 80.0f;
    if (!one_row) {
        grid.foot += switches_row;
        // The second pass adds 80 to the height for that row. The tiles keep their places under
        // the title.
        layout_grid(card, tiles, grid, room);
        width = card.get_component<engine::RectTransform>()->size_delta.x;
    }
    const char* back_names[3] = {"BACK_SESON_1", "BACK_SESON_2", "BACK_SESON_3"};
    const float lift = one_row ? 0.0f : switches_row;
    const float side = one_row ? 390.0f : 140.0f;
    // On a wide card the hint is at 132 above the bottom, and the switches are at 70 on both sides
    // of the way back, 390 from the middle. On a narrow card the hint moves to 212 and the
    // switches to 150, 140 from the middle, while the way back stays at 70.
    const std::tuple<const char*, float, float> foot[] = {{"LockHint", 0, 132 + lift},
                                                          {back_names[location], 0, 70},
                                                          {"TwoPlayersButton", -side, 70 + lift},
                                                          {"PlayWithBotButton", side, 70 + lift}};
    for (const auto& [name, x, y] : foot)
        if (GameObject* o = card.find_child(name)) {
            auto* rt = o->get_component<engine::RectTransform>();
            rt->anchor_min = rt->anchor_max = {0.5f, 0.0f};
            rt->anchored_position = {x, y};
            // Applies to an entry that is a Text itself, such as the hint. It keeps 1000 on a 1220
            // wide card and shrinks to 580 on one of 640, so the line stays inside the card.
            if (o->get_component<Text>()) rt->size_delta.x = std::min(1000.0f, width - 60);
        }
}

// Builds one location's page of levels, with `location` from 0 to 2 choosing the names, the
// colour, the menu's panel member and the text slots. The tile positions given here are the
// starting layout, and layout_levels sets them again for the room there is.
void level_panel(Builder& b, GameObject& canvas, int location) {
    static const char* panel_names[3] = {"Seson1", "Seson2", "Seson3"};
    static const char* back_names[3] = {"BACK_SESON_1", "BACK_SESON_2", "BACK_SESON_3"};
    const vec4 colors[3] = {kForest, kWinter, kDesert};
    GameObject* card = nullptr;
    PanelGroup& p = b.panel(canvas, panel_names[location], {1220, 680}, card);
    (location == 0 ? b.menu.Seson1 : location == 1 ? b.menu.Seson2 : b.menu.Seson3) = &p;
    // The titles take the slots 18 to 20, one per location, and the back labels further down take
    // 22 to 24. Slot 21 between them belongs to the back button of the locations page.
    b.menu_text(18 + location, b.title(*card, -50));
    // How the levels open, said once under the grid.
    Text& hint = b.text(*card, "LockHint", centred({0, -208}, {1000, 34}), 24.0f,
                        vec4(0.85f, 0.88f, 0.95f, 1.0f));
    for (int n = 1; n <= Locations::levels_each; ++n) {
        // Level numbers start at 1, so 1 is subtracted before dividing into rows of seven. Level 7
        // is at the end of the first row, and level 8 starts the second at x -480 and y 10.
        const int col = (n - 1) % 7, row = (n - 1) / 7;
        // The key has two uses, as the button's object name for layout_levels and as NameLevel,
        // while the scene's name goes to NameLevelLoad and to the tile.
        const std::string key = keys::level_unlock(location, n);
        const std::string scene = Locations::scene(location, n);
        Button& btn = engine::ui::make_button(
            *card, key, centred({-480.0f + 160.0f * col, 150.0f - 140.0f * row}, {130, 118}),
            std::to_string(n), colors[location], 44.0f);
        auto& level = btn.game_object().add_component<SELECT_LEVEL_BUTTON>();
        level.ID = n;
        level.NameLevel = key;
        level.NameLevelLoad = scene;
        level.ButtonOpen = art::sprite(art::Sprite::Button);
        // Locked, the button keeps its shape, dimmed, with a lock in it (LevelTile).
        level.ButtonClose = art::sprite(art::Sprite::Button);
        level_tile(btn, level, scene, colors[location]);
        // Just the last tile is given the hint, so the page's single line of text has one tile in
        // charge of it and not all of them.
        if (n == Locations::levels_each)
            btn.game_object().get_component<LevelTile>()->lockHint = &hint;
        btn.focus_first = n == 1;
        // The press goes to the level's own component and not to the menu behaviour, so the button
        // is made without Builder::button and gets its listener here. The Ref makes it do nothing
        // once that component is gone.
        btn.on_click.add_listener([r = Ref<SELECT_LEVEL_BUTTON>(level)] {
            if (SELECT_LEVEL_BUTTON* l = r.get()) l->SELECT_LEVEL_RUN();
        });
    }
    // The menu behaviour has a separate back method for each location, so the handler keeps the
    // index by value and picks one when pressed.
    auto& back = b.button(*card, back_names[location], centred({0, -270}, {400, 80}), "",
                          kSecondary, [location](MenuButtonEvents& m) {
                              if (location == 0) m.BACK_SESON_1();
                              if (location == 1) m.BACK_SESON_2();
                              if (location == 2) m.BACK_SESON_3();
                          });
    b.menu_text(22 + location, label_of(back));
    back.cancel = true;
    PlayersChoice::add_to(*card);
    reflow_of(canvas).add([card = Ref<GameObject>(*card), location](vec2 room) {
        if (GameObject* c = card.get()) layout_levels(*c, location, room);
    });
}

void covers(Builder& b, GameObject& canvas) {
    PanelGroup& loading =
        engine::ui::make_panel(canvas, "loadingPanel", RectPlacement::fill(), kBack);
    auto& clips = engine::StandardClips::add_panel_clips(loading.game_object());
    // The loading panel gets one clip more than the standard set. The black start panel below is
    // made without adding clips here.
    clips.add_clip(engine::StandardClips::show_loading_overlay());
    b.menu.loadingPanel = &loading;
    b.menu_text(5, b.text(loading.game_object(), "LoadingText", centred({0, 0}, {800, 100}), 56.0f,
                          kTitle));
    PanelGroup& black = engine::ui::make_panel(canvas, "BlackScreenPanelStart",
                                               RectPlacement::fill(), vec4(0, 0, 0, 1));
    b.menu.BlackScreenPanelStart = &black;
}

}  // namespace

// Creates the objects of the menu in a fixed order: camera, menu behaviour, canvas, then the
// panels, which fill in the members of that behaviour as they are built. Until the end of this
// function many of those members are still empty, so nothing here should call a menu handler.
void build_menu_scene(engine::World& w) {
    GameObject& cam = backdrop_camera(w);
    // The menu's behaviour with the audio source that the click sound and
    // the menu music need.
    GameObject& root = w.create("MenuButtonEvents");
    auto& music = root.add_component<engine::AudioSource>(menu_song(w));
    music.spatial_blend = 0.0f;
    music.loop = true;
    music.priority = 0;
    auto& menu = root.add_component<MenuButtonEvents>();
    menu.Click_sound = effect_clip(w, sound::Effect::Click);
    menu.camera = &cam;
    // Gives TEXT_MENU its full size before the first panel is built, because menu_text writes by
    // index and does not grow the list.
    menu.TEXT_MENU.assign(MenuTexts::menu_count, {});
    Builder b{w, menu, Ref<MenuButtonEvents>(menu)};

    GameObject& canvas = engine::ui::make_canvas(w, "MenuCanvas", &root).game_object();
    Image& bg = engine::ui::make_image(canvas, "Background", RectPlacement::fill(), kBack);
    bg.raycast_target = false;
    // The arena behind the menu, when the run has one, shows through the background.
    root.add_component<MenuBackdrop>().veil = Ref<Image>(bg);
    // The kept best runs not yet proven re-play while the menu is up.
    root.add_component<replay::ReplayProof>();
    main_panel(b, canvas);
    build_how_to_play_panel(canvas, menu);
    // Has to follow both main_panel and build_how_to_play_panel, because the two buttons docked
    // beside the card are made by those functions and found here by name.
    if (PanelGroup* main = menu.mainPanel.get())
        if (GameObject* card = main->game_object().find_child("Card"))
            reflow_of(canvas).add(
                CardFit(*card).dock({main->game_object().find_child("OPEN_HOW_TO_PLAY"),
                                     main->game_object().find_child("CHANGE_PEREVOD")}));
    options_panel(b, canvas);
    // Must come after options_panel, since the controls block it takes its row in is created
    // there.
    build_controls_panel(canvas, menu);
    delete_progress_panel(b, canvas);
    open_all_panel(b, canvas);
    consent_dialog(b, canvas);
    quit_panel(b, canvas);
    locations_panel(b, canvas);
    // Builds the three level pages with the same index that LocationCard and the level keys use,
    // starting at 0.
    for (int l = 0; l < 3; ++l) level_panel(b, canvas, l);
    build_access_panel(canvas, menu);
    menu.PolicyPanel = &build_policy_panel(canvas);
    covers(b, canvas);
    w.create("BK");
}

// Just stores the builder under the name "menu" and creates nothing itself. It must run before
// that scene is asked for by name.
void register_menu_scene() {
    engine::SceneTable::register_global("menu", [](engine::World& w) { build_menu_scene(w); });
}

}  // namespace treadfire::content
