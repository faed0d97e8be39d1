// SPDX-License-Identifier: MIT
#include "screens/FpsOverlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "scenery/FpsToggle.hpp"
#include "scenery/HUDFPS.hpp"

namespace treadfire::content {

namespace {
// Over every other canvas, the ad card's included.
constexpr int fps_canvas_order = 20000;
}  // namespace

// Each call creates another persistent root, as nothing here looks for an earlier one, so the
// caller must keep it to a single call.
engine::GameObject& add_fps_overlay(engine::World& world) {
    using engine::ui::RectPlacement;
    auto& root = world.create("FpsOverlay");
    root.set_persistent(true);
    auto& canvas = engine::ui::make_canvas(world, "FpsCanvas", &root, fps_canvas_order);
    // Anchor and pivot are both bottom centre, so the box stands 4 units above the screen's lower
    // edge and its top is at 4 + 34 = 38.
    auto& back = engine::ui::make_image(canvas.game_object(), "FpsBack",
                                        RectPlacement::at({0.5f, 0}, {0, 4}, {190, 34}, {0.5f, 0}),
                                        {0.0f, 0.0f, 0.0f, 0.55f});
    // Keeps the backing from taking pointer input meant for what it covers.
    back.raycast_target = false;
    auto& label =
        engine::ui::make_text(back.game_object(), "HUDFPS", RectPlacement::fill(), "", 24.0f,
                              engine::TextAlign::MiddleCenter, {1.0f, 1.0f, 0.6f, 1.0f});
    label.game_object().add_component<HUDFPS>();
    canvas.game_object().set_active(false);
    // The toggle sits on the root because the canvas it switches starts inactive; the root stays
    // active while the canvas is hidden.
    root.add_component<FpsToggle>().overlay = canvas.game_object();
    return root;
}

}  // namespace treadfire::content
