// SPDX-License-Identifier: MIT
#pragma once
// How the bot presses: a device's way of carrying out an intent, through
// nothing but the input a person has on that device. One subclass per
// device: touch, pad, keys, mouse and keys.
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "bot/BotIntent.hpp"
#include "level/GameFlags.hpp"

namespace engine {
class World;
}

namespace treadfire {
class TankController;
}

namespace treadfire::bot {

class LineSight;
class ScreenTaps;

class BotHands {
public:
    virtual ~BotHands() = default;
    // The hands for `device`; `taps` is the finger every device taps panels
    // with. The second of two players has no mouse and no fingers of its
    // own: a pad when the first plays by pad, else the keyboard's other half.
    static std::unique_ptr<BotHands> for_device(BotInput device, ScreenTaps& taps, int player = 0);

    // Drives `tank` along the unit `direction`.
    virtual void drive(engine::World& w, TankController& tank, glm::vec3 direction) = 0;
    // Lets go of the drive.
    virtual void stop(engine::World& w) = 0;
    // Aims and fires `tank`'s gun as `intent` says. A shot that
    // needs a clear line is checked with `sight` just before it goes.
    virtual void fire(engine::World& w, TankController& tank, const BotIntent& intent,
                      const LineSight& sight, std::uint64_t frame) = 0;
    // Starts the level from its start panel.
    virtual void press_start(engine::World& w) = 0;
    // Resumes a paused level: the pause key, unless the device has another way.
    virtual void resume(engine::World& w);
    // The scene went away, and every touch with it: let go of the drive.
    virtual void scene_gone(engine::World& w) { stop(w); }

protected:
    // The turret's aim for the desktop devices: the shot when its line is
    // clear, else (when `turns`, for a turret that turns over time) the
    // target to be ready for.
    struct TurretAim {
        glm::vec3 at{0.0f};
        glm::vec3 want{0.0f};  // the flat direction from the tank to `at`
        // Degrees the turret must turn, clockwise seen from above (toward +X from +Z).
        float off = 0.0f;
        bool ready_only = false;  // not to fire: only facing the target
    };
    static std::optional<TurretAim> turret_aim(const TankController& tank, const BotIntent& intent,
                                               const LineSight& sight, bool turns);
    bool may_fire(std::uint64_t frame) const;

    std::uint64_t last_fire_ = 0;
};

}  // namespace treadfire::bot
