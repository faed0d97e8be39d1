// SPDX-License-Identifier: MIT
#include "screens/MenuSceneControls.hpp"

#include <string>

#include "art/Art.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/Widgets.hpp"
#include "menus/BindingsPage.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "screens/Reflow.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::content {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::ui::RectPlacement;
using glm::vec2;
using glm::vec4;
using namespace style;

namespace {

// As built where the screen is wide enough: each action's name, key and
// pad button on one row. Narrower, the name takes a line and its two
// buttons the line under it, in the key and pad columns, and the foot's
// switch sits over its two buttons.
void layout_bindings(GameObject& card, vec2 room) {
    // A one-row card needs its 1220 units plus a scroll margin on each side. With less room the
    // card takes what is left between the margins and everything stacks.
    constexpr float kWide = 1220.0f, kInset = 24.0f, kGap = 12.0f;
    auto* rt = card.get_component<engine::RectTransform>();
    const bool wide = room.x >= kWide + 2 * engine::RectTransform::scroll_margin;
    const float width = wide ? kWide : room.x - 2 * engine::RectTransform::scroll_margin;
    // The two button columns share what the insets and the gap leave: for a card 700 wide that is
    // (700 - 48 - 12) / 2 = 320 each, with the pad column starting at 24 + 320 + 12 = 356.
    const float column = (width - 2 * kInset - kGap) * 0.5f;
    const float key_x = wide ? 430.0f : kInset, pad_x = wide ? 760.0f : kInset + column + kGap;
    const vec2 key_size = wide ? vec2(300, 48) : vec2(column, 48);
    const vec2 pad_size = wide ? vec2(340, 48) : vec2(column, 48);
    // Objects are found by the names build_controls_panel gives them, and set_rect silently skips
    // a name it can't find, so a rename has to be made in both places. Only position and size are
    // written; the anchors stay as built, which is why the title's x is 0 from the centre while
    // the others count from the left edge.
    set_rect(card, "Title", {0, -48}, {wide ? 1000.0f : width - 2 * kInset, 70});
    // Narrower, the players' switch takes a line of its own over the headers.
    const float drop = wide ? 0.0f : 52.0f;
    set_rect(card, "SWITCH_PLAYER", {wide ? 60.0f : kInset, -92},
             wide ? vec2(300, 40) : vec2(width - 2 * kInset, 40));
    set_rect(card, "KeyHeader", {key_x, -92 - drop}, {key_size.x, 36});
    set_rect(card, "PadHeader", {pad_x, -92 - drop}, {pad_size.x, 36});
    // Narrow rows hold a 36-unit name with 48-unit buttons starting 40 below its top, so a row
    // ends 88 down and a pitch of 102 leaves 14 before the next. Wide rows are 48 high and leave
    // 6.
    const float pitch = wide ? 54.0f : 102.0f;
    for (int i = 0; i < kActionCount; ++i) {
        const std::string name(InputBindings::name(static_cast<Action>(i)));
        // Offsets run downwards from the card's top edge, hence negative: the third action (i = 2)
        // sits at -132 - 108 = -240 when wide, and at -132 - 52 - 204 = -388 when narrow, with its
        // buttons at -428.
        const float y = -132.0f - drop - pitch * static_cast<float>(i);
        const float buttons_y = wide ? y : y - 40.0f;
        set_rect(card, "Action_" + name, {wide ? 60.0f : kInset, y},
                 wide ? vec2(360, 48) : vec2(width - 2 * kInset, 36));
        set_rect(card, "BIND_KEY_" + name, {key_x, buttons_y}, key_size);
        set_rect(card, "BIND_PAD_" + name, {pad_x, buttons_y}, pad_size);
    }
    // These figures repeat the ones build_controls_panel uses, and have to be written again here
    // because an earlier narrow layout may have moved everything.
    if (wide) {
        set_rect(card, "BindingsMessage", {60, -566}, {1100, 36});
        set_rect(card, "RumbleToggleButtonEvent", {60, -610}, {56, 56});
        set_rect(card, "RESET_BINDINGS", {540, -610}, {280, 60});
        set_rect(card, "BACK_BINDINGS", {840, -610}, {320, 60});
        rt->size_delta = {kWide, 680};
        return;
    }
    // Adding 14 takes back the space the pitch leaves after a row, so y lands exactly on the
    // bottom edge of the last action's buttons.
    float y = -132.0f - drop - pitch * kActionCount + 14.0f;
    set_rect(card, "BindingsMessage", {kInset, y}, {width - 2 * kInset, 60});
    // From here y walks down the foot: each step is the height of the item just placed plus the
    // gap, so changing an item's height means changing its step too.
    y -= 60.0f + kGap;
    set_rect(card, "RumbleToggleButtonEvent", {kInset, y}, {56, 56});
    y -= 56.0f + kGap;
    set_rect(card, "RESET_BINDINGS", {kInset, y}, {column, 60});
    set_rect(card, "BACK_BINDINGS", {kInset + column + kGap, y}, {column, 60});
    // y is the negative top of the last button row, so the card's height is that depth plus the
    // 60-unit buttons and the bottom inset. It therefore grows by 102 with each action added.
    rt->size_delta = {width, -y + 60.0f + kInset};
}

}  // namespace

// Creates every object at its wide position, hands the page pointers to the texts and buttons it
// works with, and leaves the fitting to layout_bindings, which the canvas's Reflow runs. The panel
// ends up hidden, and OPEN_BINDINGS on the options card calls the page to open it.
void build_controls_panel(GameObject& canvas, MenuButtonEvents& menu) {
    GameObject* card_object = nullptr;
    engine::PanelGroup& group = page_panel(canvas, "bindingsPanel", {1220, 680}, card_object);
    GameObject& card = *card_object;

    // On the canvas, which stays active: it names the options' button too.
    auto& page = canvas.add_component<BindingsPage>();
    // The handlers below hold this Ref rather than a plain reference to the page, so they can look
    // it up when they run.
    const Ref<BindingsPage> ref(page);
    page.menu = &menu;
    page.optionsPanel = menu.optionsPanel;
    page.bindingsPanel = &group;

    page.titleText = &caption(card, "Title", RectPlacement::at({0.5f, 1.0f}, {0, -48}, {1000, 70}),
                              48.0f, kTitle, engine::TextAlign::MiddleCenter);
    page.keyHeader = &caption(card, "KeyHeader", top_left({430, -92}, {300, 36}), 24.0f, kTitle,
                              engine::TextAlign::MiddleCenter);
    page.padHeader = &caption(card, "PadHeader", top_left({760, -92}, {340, 36}), 24.0f, kTitle,
                              engine::TextAlign::MiddleCenter);
    engine::Button& player =
        sprite_button(card, "SWITCH_PLAYER", top_left({60, -92}, {300, 40}), "", kSecondary, 22.0f);
    on_click(player, ref, [](BindingsPage& p) { p.SWITCH_PLAYER(); });
    page.playerText = &label_of(player);
    // The arrays on the page are indexed by the action's numeric value, so slot i holds the name,
    // key and pad texts of the same action.
    for (int i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        const std::string name(InputBindings::name(a));
        const float y = -132.0f - 54.0f * static_cast<float>(i);
        page.actionTexts[i] =
            &caption(card, "Action_" + name, top_left({60, y}, {360, 48}), 26.0f, vec4(1.0f));
        engine::Button& key = sprite_button(card, "BIND_KEY_" + name, top_left({430, y}, {300, 48}),
                                            "", kSecondary, 24.0f);
        // The action is captured by value: it is a local of this loop pass, and each button has to
        // keep its own after the loop moves on.
        on_click(key, ref, [a](BindingsPage& p) { p.SELECT_KEY(a); });
        key.focus_first = i == 0;  // above it, the players' switch is not where one starts
        page.keyTexts[i] = &label_of(key);
        engine::Button& pad = sprite_button(card, "BIND_PAD_" + name, top_left({760, y}, {340, 48}),
                                            "", kSecondary, 24.0f);
        on_click(pad, ref, [a](BindingsPage& p) { p.SELECT_PAD(a); });
        page.padTexts[i] = &label_of(pad);
    }
    page.messageText = &caption(card, "BindingsMessage", top_left({60, -566}, {1100, 36}), 24.0f,
                                vec4(0.85f, 0.88f, 0.95f, 1.0f), engine::TextAlign::MiddleCenter);

    engine::Toggle& rumble = engine::ui::make_toggle(card, "RumbleToggleButtonEvent",
                                                     top_left({60, -610}, {56, 56}), "", true);
    Text* rumble_label = rumble.game_object().find_child("Label")->get_component<Text>();
    rumble_label->font_size = 26.0f;
    page.rumbleText = rumble_label;
    page.rumbleButton = &rumble;
    // The new value is ignored; the page is only told that the switch changed, and nothing happens
    // if the Ref no longer yields one.
    rumble.on_value_changed.add_listener([ref](bool) {
        if (BindingsPage* p = ref.get()) p->RumbleToggleButtonEvent();
    });
    engine::Button& reset = sprite_button(card, "RESET_BINDINGS", top_left({540, -610}, {280, 60}),
                                          "", kSecondary, 24.0f);
    on_click(reset, ref, [](BindingsPage& p) { p.RESET_BINDINGS(); });
    page.resetText = &label_of(reset);
    engine::Button& back =
        sprite_button(card, "BACK_BINDINGS", top_left({840, -610}, {320, 60}), "", kPrimary, 30.0f);
    on_click(back, ref, [](BindingsPage& p) { p.BACK_BINDINGS(); });
    page.backText = &label_of(back);
    back.cancel = true;  // Escape and the pad's B leave the page

    // The way in: the third row of the options' controls section, a row
    // step below the second.
    if (engine::PanelGroup* options = menu.optionsPanel.get())
        if (GameObject* options_card = options->game_object().find_child("Card"))
            if (GameObject* section = options_card->find_child("ControlsBlock")) {
                // The row step is measured from the two rows already there, so the new button
                // follows their spacing. With rows at -40 and -92 the step is 52 and the button
                // goes to -144. If the first row is missing 52 is assumed, and if the second is
                // missing the button goes straight to -144.
                auto* type = section->find_child("ControlTypeButtonEvent");
                auto* fire = section->find_child("ChangeAutiFire_0");
                auto* row = type ? type->get_component<engine::RectTransform>() : nullptr;
                auto* next = fire ? fire->get_component<engine::RectTransform>() : nullptr;
                const float step =
                    row && next ? row->anchored_position.y - next->anchored_position.y : 52.0f;
                const float y = next ? next->anchored_position.y - step : -144.0f;
                engine::Button& open = sprite_button(
                    *section, "OPEN_BINDINGS", top_left({0, y}, {530, 46}), "", kSecondary, 22.0f);
                on_click(open, ref, [](BindingsPage& p) { p.OPEN_BINDINGS(); });
                // Set only when the options panel, its card and the controls section were all
                // found; otherwise there is no button and openText keeps its initial value.
                page.openText = &label_of(open);
            }
    // Has to follow the creation of all the card's children: add() runs the layout at once, and
    // set_rect would pass over any not made yet.
    reflow_of(canvas).add([card = Ref<GameObject>(card)](vec2 room) {
        if (GameObject* c = card.get()) layout_bindings(*c, room);
    });
    group.game_object().set_active(false);
}

}  // namespace treadfire::content
