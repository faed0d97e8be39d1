// SPDX-License-Identifier: MIT
#pragma once
// The level camera: slides over the ground to keep the player's tank in
// view, trailing it by PosCam toward -Z, smoothed per axis (critically
// damped). Height and rotation stay as the level set them. Others only
// assign Player (respawn, tank-model change).
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class LooK_AT_PLAYER : public engine::Behaviour {
public:
    glm::vec3 velosity{0.0f};                // smoothing state: x for X, z for Z
    float Smooth_X = 0.15f;                  // seconds
    float Smooth_Z = 0.15f;                  // seconds
    float PosCam = 0.0f;                     // trail along -Z; the start hook adds 8.5
    engine::Ref<engine::GameObject> Player;  // the followed tank
    engine::Ref<engine::GameObject> Camers;  // the moved object (this one, from start)

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
