// SPDX-License-Identifier: MIT
#include "bot/BotHands.hpp"

#include <cmath>

#include "bot/BotShared.hpp"
#include "bot/KeyHands.hpp"
#include "bot/LineSight.hpp"
#include "bot/MouseHands.hpp"
#include "bot/PadHands.hpp"
#include "bot/TouchHands.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "player/TankController.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire::bot {

// The second player gets keys for every device but the pad. For the first, whatever is not touch,
// pad or keys falls to the mouse.
std::unique_ptr<BotHands> BotHands::for_device(BotInput device, ScreenTaps& taps, int player) {
    if (player == 1)
        return device == BotInput::Pad ? std::unique_ptr<BotHands>(std::make_unique<PadHands>(1))
                                       : std::make_unique<KeyHands>(1);
    switch (device) {
        case BotInput::Touch:
            return std::make_unique<TouchHands>(taps);
        case BotInput::Pad:
            return std::make_unique<PadHands>();
        case BotInput::Keys:
            return std::make_unique<KeyHands>();
        default:
            return std::make_unique<MouseHands>();
    }
}

// Press and release go in together, so the key is not left held down.
void BotHands::resume(engine::World& w) {
    auto* input = w.system<engine::Input>();
    input->push_key(engine::Key::Escape, true);
    input->push_key(engine::Key::Escape, false);
}

// last_fire_ starts at 0, so nothing is fired before frame kFireGap. It must not run ahead of
// `frame`: the unsigned difference would wrap and allow the shot.
bool BotHands::may_fire(std::uint64_t frame) const {
    return frame - last_fire_ >= kFireGap;
}

std::optional<BotHands::TurretAim> BotHands::turret_aim(const TankController& tank,
                                                        const BotIntent& intent,
                                                        const LineSight& sight, bool turns) {
    const glm::vec3 pos = tank.transform().position();
    std::optional<glm::vec3> aim;
    if (intent.shot) aim = intent.shot->at;
    // A blocked shot is dropped here, which lets a turning turret fall back to the ready target
    // below.
    if (aim && intent.shot->needs_clear_line && !sight.clear_line(pos, *aim, 0.0f)) aim.reset();
    const engine::GameObject* turret = tank.cannon ? &tank.cannon->game_object() : nullptr;
    // The turret keys and the pad's stick turn the turret over time: out of
    // sight it already faces the target, so it is on it when the target shows.
    const bool ready_only = turns && !aim && intent.ready;
    if (ready_only) aim = intent.ready;
    if (!aim || !turret) return std::nullopt;
    TurretAim t;
    t.at = *aim;
    t.want = flat_dir(*aim - pos);
    const glm::vec3 ahead = flat_dir(turret->transform().forward());
    // The signed angle, between -180 and 180, so the turret goes the shorter way round: facing +Z
    // with the target toward +X gives atan2(1, 0), 90 degrees.
    t.off =
        glm::degrees(std::atan2(ahead.z * t.want.x - ahead.x * t.want.z, glm::dot(ahead, t.want)));
    t.ready_only = ready_only;
    return t;
}

}  // namespace treadfire::bot
