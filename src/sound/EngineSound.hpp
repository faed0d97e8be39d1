// SPDX-License-Identifier: MIT
#pragma once
// The engine hum of the player's tank: the looping clip on this object (a
// child of the tank) rises in pitch and volume with the tank's speed, idles
// when it stands, and falls silent while the level is frozen or the tank is
// destroyed. Plays only when sound effects are on ("sound_enabled" 1).
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/GameBehaviour.hpp"

namespace treadfire {
class TankController;
}

namespace treadfire::content {

class EngineSound : public GameBehaviour {
public:
    // Speed (units per second) at which the engine sounds at full throttle:
    // the tank's ordinary top speed.
    float cruise_speed = 5.0f;
    float idle_pitch = 0.8f;
    float pitch_per_cruise = 0.35f;  // added at cruise speed; more above it
    float idle_share = 0.45f;        // of the source's volume while standing
    float smoothing_seconds = 0.12f;

    // Pitch and volume share for a speed, before smoothing.
    struct Throttle {
        float pitch;
        float share;
    };
    Throttle throttle(float speed) const;

    void on_start() override;
    void on_frame() override;

private:
    engine::Ref<engine::AudioSource> source_;
    engine::Ref<engine::RigidBody> body_;
    engine::Ref<TankController> tank_;
    float full_volume_ = 1.0f;
    float pitch_ = 0.8f;
    float share_ = 0.0f;
    bool enabled_ = false;
};

}  // namespace treadfire::content
