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
#include "screens/ScreenStyle.hpp"

namespace treadfire::content {

using engine::GameObject;
using engine::ui::RectPlacement;
using glm::vec4;
using namespace style;

namespace {

constexpr int kRows = 16;
constexpr float kRowHeight = 29.0f;
constexpr float kTextWidth = 1020.0f;

}  // namespace

PolicyReader& build_policy_panel(GameObject& canvas) {
    engine::PanelGroup& shade =
        engine::ui::make_panel(canvas, "PolicyPanel", RectPlacement::fill(), kVeil);
    GameObject& panel = shade.game_object();
    engine::Image& card = style::card(panel, "Card", centred({0, 0}, {1160, 680}), kConsentCard);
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
    reader.row_width = kTextWidth;
    for (int i = 0; i < kRows; ++i) {
        engine::Text& row = engine::ui::make_text(
            area.game_object(), "Line" + std::to_string(i + 1),
            RectPlacement::at({0, 1}, {20, -kRowHeight * i}, {kTextWidth, kRowHeight}, {0, 1}), "",
            reader.font_size, engine::TextAlign::MiddleLeft, vec4(0.88f, 0.9f, 0.94f, 1.0f));
        row.wrap = false;
        row.best_fit = false;
        reader.rows.push_back(&row);
    }
    engine::Image& track = engine::ui::make_image(
        c, "ScrollTrack", centred({536, 20}, {10, area_h}), vec4(1.0f, 1.0f, 1.0f, 0.08f));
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
    close.focus_first = close.cancel = true;
    reader.closeLabel = &label_of(close);
    panel.set_active(false);
    return reader;
}

}  // namespace treadfire::content
