// SPDX-License-Identifier: MIT
#pragma once
// Fires the player's gun by itself whenever an enemy tank is straight ahead
// of the turret: a short ray along the turret's heading every physics step
// (and the entry of an enemy into a trigger volume on this object) asks the
// gun for one shot, then holds further requests for 0.1 s and a frame.
// Removes itself at start when the option "AutoFireGet" is 0.
#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Physics.hpp"

namespace treadfire {

class Cannon;

class AutoFireCannon : public engine::Behaviour {
public:
    engine::Ref<Cannon> CannonPlayer;              // the tank's gun
    bool Fire = false;                             // a request is held (until 0.1 s after the shot)
    float Px = 0.0f;                               // not used
    float Py = 0.65f;                              // ray origin height over this object
    float Pz = 0.0f;                               // not used
    engine::Ref<engine::GameObject> RayCastPivot;  // gives the ray origin's x and z
    int sideRayLength = 3;                         // ray length, world units
    std::uint32_t obstacleLayers = engine::Physics::all_layers;
    engine::Ref<engine::GameObject> CannonRot;         // the turret; its yaw turns the ray
    int AutoFireGet = 1;                               // the option: 1 on, 0 off
    engine::Ref<AutoFireCannon> AutoFireCannonScript;  // removed when off

    engine::Sequence StartFireCannon();

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(engine::Collider& other) override;
    void inspect(engine::Inspector& in) override;

private:
    void request();
};

}  // namespace treadfire
