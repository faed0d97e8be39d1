// SPDX-License-Identifier: MIT
#pragma once
// Surface values of a collider: how much it bounces and how it grips.

namespace engine {

// How the values of two touching colliders are combined. When the two sides
// ask for different modes the first in this order wins: Maximum, Multiply,
// Minimum, Average.
enum class MaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
    float bounciness = 0.0f;  // 0 (no bounce) .. 1 (keeps its speed)
    float friction = 0.6f;    // 0 (ice) .. 1 and above
    MaterialCombine bounce_combine = MaterialCombine::Average;
    MaterialCombine friction_combine = MaterialCombine::Average;
};

}  // namespace engine
