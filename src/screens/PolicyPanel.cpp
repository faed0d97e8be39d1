// SPDX-License-Identifier: MIT
#include "screens/PolicyPanel.hpp"

#include <string>

#include "art/Art.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "menus/PolicyReader.hpp"
#include "screens/Reflow.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::content {

using engine::GameObject;
using engine::ui::RectPlacement;
using glm::vec4;
using namespace style;

namespace {

// Builds a hidden panel with a fixed set of text rows, a scroll bar and two buttons, and wires
// them to a PolicyReader. The objects are created once at their wide positions; a layout function
// given to the canvas's Reflow then moves them by name to suit the room and tells the reader how
// wide its lines may be. Both steps use the same row count and height, so rows and area stay in
// line: 16 rows of 29 units fill an area 464 high.
constexpr int kRows = 16;
constexpr float kRowHeight = 29.0f;
constexpr float kTextWidth = 1020.0f;
constexpr glm::vec2 kCardSize{1160, 680};

// As built where the screen is wide enough. Narrower, the text takes the
// card's width less its margins and wraps to it, and the web page's button
// goes over the close button.
void layout_policy(GameObject& card, PolicyReader& reader, glm::vec2 room) {
    constexpr float kInset = 24.0f, kTrack = 10.0f, kStacked = 84.0f;
    const bool wide = room.x >= kCardSize.x + 2 * engine::RectTransform::scroll_margin;
    const float width = wide ? kCardSize.x : room.x - 2 * engine::RectTransform::scroll_margin;
    const float grown = wide ? 0.0f : kStacked;
    // Text area, an 8-unit space and the track together fill the card between its insets. For a
    // card 700 wide the area is 700 - 48 - 10 - 8 = 634 and its centre moves 9 to the left, so its
    // left edge is at -326, and the track's right edge at 326, both 24 from the card's sides.
    const float area = wide ? 1060.0f : width - 2 * kInset - kTrack - 8.0f;
    const float text = wide ? kTextWidth : area - 40.0f;
    const float area_x = wide ? -14.0f : -(kTrack + 8.0f) * 0.5f;
    // The card grows from its centre, so its top rises by half of the added height. Raising the
    // area by the same 42 units keeps its distance from the title.
    const float y = 20.0f + grown * 0.5f;
    set_rect(card, "Title", {0, -48}, {wide ? 1000.0f : width - 2 * kInset, 60});
    set_rect(card, "PolicyLines", {area_x, y}, {area, kRows * kRowHeight});
    // The rows are children of the text area, not of the card, so they are looked up there. Their
    // names count from 1 while the offsets count from 0: "Line3" sits at -58.
    if (GameObject* lines = card.find_child("PolicyLines"))
        for (int i = 0; i < kRows; ++i)
            set_rect(*lines, "Line" + std::to_string(i + 1), {20, -kRowHeight * i},
                     {text, kRowHeight});
    set_rect(card, "ScrollTrack", {wide ? 536.0f : area_x + area * 0.5f + 8.0f + kTrack * 0.5f, y},
             {kTrack, kRows * kRowHeight});
    // Narrow, the card is 764 high, so the close button's centre is at -382 + 55 = -327 and the
    // web button's 84 higher at -243. Both are 72 high, which leaves 12 between them.
    const float foot = -(kCardSize.y + grown) * 0.5f + 55.0f;
    set_rect(card, "OpenPolicyPage", {wide ? -250.0f : 0.0f, wide ? -285.0f : foot + kStacked},
             {wide ? 460.0f : std::min(460.0f, width - 2 * kInset), 72});
    set_rect(card, "ClosePolicy", {wide ? 330.0f : 0.0f, wide ? -285.0f : foot}, {300, 72});
    card.get_component<engine::RectTransform>()->size_delta = {width, kCardSize.y + grown};
    // Wrapped a little inside the rows: glyphs drawn at other pixel sizes
    // round wider than they measure.
    reader.set_row_width(text * 0.95f);
}

}  // namespace

PolicyReader& build_policy_panel(GameObject& canvas) {
    engine::PanelGroup& shade =
        engine::ui::make_panel(canvas, "PolicyPanel", RectPlacement::fill(), kVeil);
    GameObject& panel = shade.game_object();
    engine::Image& card = style::card(panel, "Card", centred({0, 0}, kCardSize), kConsentCard);
    card.game_object().get_component<engine::RectTransform>()->scroll_to_fit = true;
    GameObject& c = card.game_object();
    engine::Text& title =
        engine::ui::make_text(c, "Title", RectPlacement::at({0.5f, 1}, {0, -48}, {1000, 60}), "",
                              40.0f, engine::TextAlign::MiddleCenter, kTitle);

    // The text area takes the drags; a faint panel shows where it is.
    const float area_h = kRows * kRowHeight;
    engine::Image& area = engine::ui::make_image(
        c, "PolicyLines", centred({-14, 20}, {1060, area_h}), vec4(0.0f, 0.0f, 0.0f, 0.18f));
    auto& reader = area.game_object().add_component<PolicyReader>();
    reader.panel = &panel;
    reader.title = &title;
    // A starting value only: the layout run at the end of this function replaces it with 95% of
    // the text width, 969 when wide.
    reader.row_width = kTextWidth;
    for (int i = 0; i < kRows; ++i) {
        engine::Text& row = engine::ui::make_text(
            area.game_object(), "Line" + std::to_string(i + 1),
            RectPlacement::at({0, 1}, {20, -kRowHeight * i}, {kTextWidth, kRowHeight}, {0, 1}), "",
            reader.font_size, engine::TextAlign::MiddleLeft, vec4(0.88f, 0.9f, 0.94f, 1.0f));
        // Each row object shows one line at the reader's font size, so neither wrapping nor
        // fitting may change it on its own.
        row.wrap = false;
        row.best_fit = false;
        reader.rows.push_back(&row);
    }
    engine::Image& track = engine::ui::make_image(
        c, "ScrollTrack", centred({536, 20}, {10, area_h}), vec4(1.0f, 1.0f, 1.0f, 0.08f));
    // Track and thumb are drawn but take no pointer hits.
    track.raycast_target = false;
    engine::Image& thumb =
        engine::ui::make_image(track.game_object(), "ScrollThumb", RectPlacement::fill(), kPrimary);
    thumb.raycast_target = false;
    reader.thumb = thumb.game_object().get_component<engine::RectTransform>();

    engine::Ref<PolicyReader> ref(reader);
    engine::Button& web =
        sprite_button(c, "OpenPolicyPage", centred({-250, -285}, {460, 72}), "", kSecondary, 24.0f);
    on_click(web, ref, [](PolicyReader& r) { r.OpenPolicyPage(); });
    reader.webButton = &web.game_object();
    reader.webLabel = &label_of(web);
    engine::Button& close =
        sprite_button(c, "ClosePolicy", centred({330, -285}, {300, 72}), "", kPrimary, 30.0f);
    on_click(close, ref, [](PolicyReader& r) { r.close(); });
    // One button serves both as the starting focus and as the target of cancel.
    close.focus_first = close.cancel = true;
    reader.closeLabel = &label_of(close);
    // Added after all the named children exist, since the layout runs immediately. It writes to
    // the card and to the reader, so it needs both Refs to resolve.
    reflow_of(canvas).add([card = engine::Ref<GameObject>(c), ref](glm::vec2 room) {
        GameObject* o = card.get();
        PolicyReader* r = ref.get();
        if (o && r) layout_policy(*o, *r, room);
    });
    panel.set_active(false);
    return reader;
}

}  // namespace treadfire::content
