// SPDX-License-Identifier: MIT
#include "bot/TargetScore.hpp"

namespace treadfire::bot {

float target_score(const EnemySeen& e) {
    // In sight at 10 with 2 lives scores 10 - 6 + 0.8 = 4.8, ahead of a hidden one-life enemy at 5
    // (5.4).
    float score = e.distance - (e.in_sight ? 6.0f : 0.0f) + 0.4f * static_cast<float>(e.lives);
    if (e.gun) {
        if (*e.gun == BulletType::HomingMissile) score -= 3.0f;
        if (*e.gun == BulletType::MortarBomb) score -= 1.5f;
    }
    return score;
}

}  // namespace treadfire::bot
