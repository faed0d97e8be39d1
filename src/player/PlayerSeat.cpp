// SPDX-License-Identifier: MIT
#include "player/PlayerSeat.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "player/DesktopInput.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"
#include "player/TouchControls.hpp"

namespace treadfire {

namespace {

void repaint(engine::GameObject& part, glm::vec4 tint) {
    auto* r = part.get_component<engine::MeshRenderer>();
    if (!r) return;
    // The paint is the first material of the hull and of the turret.
    r->material(0).color = tint;
}

}  // namespace

glm::vec4 player_paint(int player) {
    // The second player's: a violet no enemy wears, beside the first's blue.
    return player == 1 ? glm::vec4(0.72f, 0.40f, 0.95f, 1.0f)
                       : glm::vec4(0.30f, 0.55f, 0.95f, 1.0f);
}

void seat_player(engine::GameObject& root, int player, int players) {
    auto* tank = root.get_component<TankController>();
    if (!tank) return;
    const bool split = players > 1;
    tank->player = player;
    tank->shared_screen = split;
    if (auto* touch = root.get_component<TouchControls>()) {
        touch->player = player;
        touch->split = split;
    }
    if (engine::GameObject* ui = tank->ControlUI.get())
        if (auto* desk = ui->get_component<DesktopInput>()) {
            desk->player = player;
            desk->split = split;
        }
    // The second player's movement stick where the first's aiming stick
    // would be: the bottom right corner, mirrored.
    if (split && player == 1)
        if (Joystick* left = tank->leftJoystick.get())
            if (auto* rect = left->game_object().get_component<engine::RectTransform>()) {
                rect->anchor_min = rect->anchor_max = {1.0f, 0.0f};
                rect->anchored_position.x = -rect->anchored_position.x;
            }
    // Each player's stick ring in their colour, so two thumbs find their own.
    if (split)
        if (Joystick* left = tank->leftJoystick.get())
            if (auto* ring = left->game_object().get_component<engine::Image>()) {
                const glm::vec4 paint = player_paint(player);
                ring->color = glm::vec4(glm::vec3(paint), ring->color.a);
            }
    if (player == 1) {
        if (engine::GameObject* hull = tank->body.get()) repaint(*hull, player_paint(1));
        if (auto* r = tank->Body_Cannon.get()) repaint(r->game_object(), player_paint(1));
    }
}

}  // namespace treadfire
