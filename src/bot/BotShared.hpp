// SPDX-License-Identifier: MIT
#pragma once
// What the bot's decisions and its hands (the input it sends) share.
#include <cstdint>

#include <glm/glm.hpp>

namespace treadfire::bot {

inline constexpr int kStickFinger = 1;
inline constexpr int kTapFinger = 2;
inline constexpr int kOwnPad = 2000;  // the pad the bot plugs in when there is none
// Frames between taps on the fire: a burst goes out quickly, then the gun reloads.
inline constexpr std::uint64_t kFireGap = 3;
// How far a barrel's blast reaches a tank's centre.
inline constexpr float kBlastReach = 3.2f;
// How far an enemy tank sees the player.
inline constexpr float kSightRange = 25.0f;
// How near an enemy must be for the bot to shoot at it.
inline constexpr float kShotRange = 12.0f;
// Lines shorter than this are not cast: nothing is in their way.
inline constexpr float kNoLength = 1e-3f;

// On the ground plane.
inline glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

inline glm::vec3 flat_dir(glm::vec3 v) {
    v = flat(v);
    float l = glm::length(v);
    return l > 1e-5f ? v / l : glm::vec3(0.0f);
}

}  // namespace treadfire::bot
