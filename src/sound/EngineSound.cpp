// SPDX-License-Identifier: MIT
#include "sound/EngineSound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "player/TankController.hpp"

namespace treadfire::content {

namespace {
// A full-speed bonus drives the engine this far past cruise, no further.
constexpr float kMaxOverCruise = 1.6f;
}  // namespace

EngineSound::Throttle EngineSound::throttle(float speed) const {
    // A cruise speed of zero or a speed that is not finite counts as standing still. With the
    // defaults, 2.5 gives k = 0.5, pitch 0.975 and share 0.725; 10 is held at k = 1.6, pitch 1.36
    // and share 1, since only pitch climbs past cruise.
    const float k = cruise_speed > 0.0f && std::isfinite(speed)
                        ? std::clamp(speed / cruise_speed, 0.0f, kMaxOverCruise)
                        : 0.0f;
    return {idle_pitch + pitch_per_cruise * k,
            idle_share + (1.0f - idle_share) * std::min(k, 1.0f)};
}

void EngineSound::on_start() {
    // Read once here, so a later change of the setting does not reach this object until on_start
    // runs again.
    enabled_ = prefs().get_int(keys::sound_enabled, 1) == 1;
    source_ = game_object().get_component<engine::AudioSource>();
    body_ = game_object().get_component_in_parent<engine::RigidBody>();
    tank_ = game_object().get_component_in_parent<TankController>();
    if (auto* s = source_.get()) {
        full_volume_ = s->volume;
        s->loop = true;
        s->volume = 0.0f;
        pitch_ = idle_pitch;
        s->pitch = pitch_;
    }
}

void EngineSound::on_frame() {
    auto* s = source_.get();
    if (!s || !enabled_) return;
    const TankController* tank = tank_.get();
    const bool running = level_state().PAUSE_GAME == 0 && (!tank || tank->alive());
    Throttle want{idle_pitch, 0.0f};
    if (running) {
        glm::vec3 v = body_ ? body_->velocity() : glm::vec3(0.0f);
        // Vertical speed is left out, so a fall does not rev the engine.
        want = throttle(std::hypot(v.x, v.z));
    }
    // Unscaled time: the engine winds down while a won level slows to a stop.
    const float dt = world().time().unscaled_delta_time;
    // Exponential smoothing that does not depend on frame rate: after 0.12 s about 63% of the gap
    // is closed. The floor avoids dividing by zero.
    const float a = 1.0f - std::exp(-dt / std::max(1e-3f, smoothing_seconds));
    pitch_ += (want.pitch - pitch_) * a;
    share_ += (want.share - share_) * a;
    s->pitch = pitch_;
    s->volume = full_volume_ * share_;
    if (running && !s->is_playing()) s->play();
    // Waits until the share is below 1%, so the fade is heard before the stop.
    if (!running && share_ < 0.01f && s->is_playing()) s->stop();
}

}  // namespace treadfire::content
