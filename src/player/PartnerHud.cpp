// SPDX-License-Identifier: MIT
#include "player/PartnerHud.hpp"

#include "art/Art.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/GameManager.hpp"
#include "level/HudBarFlash.hpp"
#include "level/LevelState.hpp"
#include "player/PlayerSeat.hpp"
#include "screens/Reflow.hpp"

namespace treadfire {

namespace {

using engine::ui::RectPlacement;

engine::Image& deco(engine::GameObject& parent, const char* name, const RectPlacement& place,
                    glm::vec4 color, art::Sprite sprite) {
    engine::Image& img = engine::ui::make_image(parent, name, place, color, art::sprite(sprite));
    // HUD decoration must not catch pointer presses meant for what lies beneath it.
    img.raycast_target = false;
    return img;
}

// Builds a white frame with the coloured fill as its child and returns the fill. Callers that want
// to show or hide the whole bar therefore go through the fill's parent.
engine::Image& bar(engine::GameObject& parent, const char* frame_name, const char* name,
                   const RectPlacement& place, glm::vec4 color, float fill) {
    engine::Image& frame = deco(parent, frame_name, place, glm::vec4(1.0f), art::Sprite::BarFrame);
    engine::Image& inner =
        deco(frame.game_object(), name, RectPlacement::fill(4.0f), color, art::Sprite::BarFill);
    inner.type = engine::ImageType::Filled;
    inner.fill_amount = fill;
    return inner;
}

// Colours of the first player's panel, so the two read alike.
glm::vec4 colour_of(engine::World& w, const char* name, glm::vec4 otherwise) {
    engine::GameObject* o = w.find(name);
    auto* img = o ? o->get_component<engine::Image>() : nullptr;
    // The fallback covers both a missing object and one without an Image.
    return img ? img->color : otherwise;
}

}  // namespace

void PartnerHud::on_start() {
    engine::World& w = world();
    engine::GameObject* first = w.find("HudStatus");
    engine::Transform* above = first ? first->transform().parent() : nullptr;
    // The new panel becomes a sibling of the first player's. Without that panel nothing is built
    // and the bar references stay empty, but on_late_frame still runs the bonus clock.
    if (!above) return;
    engine::GameObject* hud = &above->game_object();
    const glm::vec4 back = colour_of(w, "HudStatus", {0.05f, 0.07f, 0.10f, 0.55f});
    const glm::vec4 life = colour_of(w, "LIFE_BAR", {0.38f, 0.86f, 0.32f, 1.0f});
    const glm::vec4 armor = colour_of(w, "ARMOR_BAR", {0.32f, 0.66f, 1.0f, 1.0f});
    const glm::vec4 speed = colour_of(w, "BonusSpeedImageBar", {1.0f, 0.82f, 0.22f, 1.0f});

    // Left of the pause button, which takes the top right corner.
    engine::GameObject& panel =
        deco(*hud, "HudStatus_P2", RectPlacement::at({1, 1}, {-84, -6}, {300, 42}, {1, 1}), back,
             art::Sprite::Panel)
            .game_object();
    deco(panel, "HeartIcon_P2", RectPlacement::at({0, 1}, {22, -13}, {18, 18}),
         {1, 0.35f, 0.35f, 1}, art::Sprite::Heart);
    LIFE_BAR = &bar(panel, "LIFE_BAR_P2_frame", "LIFE_BAR_P2",
                    RectPlacement::at({0, 1}, {38, -4}, {250, 18}, {0, 1}), life, 1.0f);
    deco(panel, "ShieldIcon_P2", RectPlacement::at({0, 1}, {22, -31}, {15, 15}), armor,
         art::Sprite::Shield);
    // Starts empty, while life starts full; on_late_frame replaces both values on its next 20th
    // frame.
    ARMOR_BAR = &bar(panel, "ARMOR_BAR_P2_frame", "ARMOR_BAR_P2",
                     RectPlacement::at({0, 1}, {38, -25}, {250, 13}, {0, 1}), armor, 0.0f);
    engine::Image& speed_bar =
        bar(panel, "SPEED_BAR_P2_frame", "SPEED_BAR_P2",
            RectPlacement::at({0, 0}, {38, -10}, {250, 8}, {0, 1}), speed, 1.0f);
    SPEED_BAR = &speed_bar;
    auto& flash = panel.add_component<HudBarFlash>();
    flash.player = player;
    flash.LIFE_BAR = LIFE_BAR;
    flash.ARMOR_BAR = ARMOR_BAR;
    // Switches off the frame, which hides the fill inside it too. on_late_frame turns it on when a
    // bonus starts.
    speed_bar.game_object().transform().parent()->game_object().set_active(false);

    // Where the top row cannot hold it beside the first player's panel and
    // speed bonus, it takes a row of its own under the HUD's second row.
    if (engine::Transform* canvas = hud->transform().parent()) {
        auto* rect = panel.get_component<engine::RectTransform>();
        content::reflow_of(canvas->game_object()).add([rect](glm::vec2 room) {
            constexpr float beside = 870.0f;  // both panels, the bonus and pause in one row
            const bool row = room.x >= beside;
            // Anchor and pivot move to the same corner together, so the offset below is measured
            // from that corner. A room 900 wide puts the panel at the top right, 84 in and 6 down;
            // 800 wide puts it at the top left, 10 in and 124 down.
            rect->anchor_min = rect->anchor_max = rect->pivot =
                row ? glm::vec2(1, 1) : glm::vec2(0, 1);
            rect->anchored_position = row ? glm::vec2(-84, -6) : glm::vec2(10, -124);
        });
    }

    // A chip in each tank's paint says whose panel is whose.
    deco(panel, "Chip_P2", RectPlacement::at({0, 0.5f}, {5, 0}, {6, 30}), player_paint(1),
         art::Sprite::BarFill);
    // This chip is added to the first player's existing panel, not to the new one.
    deco(*first, "Chip_P1", RectPlacement::at({0, 0.5f}, {5, 0}, {6, 30}), player_paint(0),
         art::Sprite::BarFill);
}

void PartnerHud::on_late_frame() {
    // A pause stops the bonus countdown as well as the bar updates.
    if (level_state().PAUSE_GAME != 0) return;
    PlayerState& ps = player_state(player);
    const auto& t = world().time();
    engine::Image* speed = SPEED_BAR.get();
    // Null when on_start built no bars; the countdown below then runs without drawing.
    engine::GameObject* speed_frame =
        speed ? &speed->game_object().transform().parent()->game_object() : nullptr;
    if (ps.IsSpeedBonus) {
        // The flag set with no time left means a bonus has just begun. While time remains, setting
        // the flag again changes nothing, so a second pickup does not extend the bonus.
        if (speed_left_ <= 0.0f) speed_left_ = GameManager::speed_bonus_seconds;
        if (speed_frame) speed_frame->set_active(true);
        // Drawn before this frame's time is taken off, so the bar's first frame is exactly full.
        if (speed) speed->fill_amount = speed_left_ / GameManager::speed_bonus_seconds;
        speed_left_ -= t.delta_time;
        if (speed_left_ <= 0.0f) {
            if (speed_frame) speed_frame->set_active(false);
            // Clearing the flag ends the bonus. The remainder may be slightly below zero, which
            // the `<= 0` test above treats as spent, so the next bonus gets its full time.
            ps.IsSpeedBonus = false;
        }
    }
    // Runs after the countdown, so a bonus that ends on such a frame already gives 250 here.
    // Otherwise the drive speed and both bars lag a change by up to 19 frames.
    if (t.frame_count % 20 == 0) {
        ps.tankMoveSpeedStatic = ps.IsSpeedBonus ? 400.0f : 250.0f;
        if (auto* l = LIFE_BAR.get()) l->fill_amount = ps.ALL_LIFE_BAR / kFullBar;
        if (auto* a = ARMOR_BAR.get()) a->fill_amount = ps.ALL_ARMOR_BAR / kFullBar;
    }
}

void PartnerHud::inspect(engine::Inspector& in) {
    in.field("speed_left", speed_left_);
}

}  // namespace treadfire
