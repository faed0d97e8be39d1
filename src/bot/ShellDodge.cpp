// SPDX-License-Identifier: MIT
#include "bot/ShellDodge.hpp"

#include <algorithm>
#include <cmath>

#include "bot/BotShared.hpp"

namespace treadfire::bot {

glm::vec3 shell_dodge(glm::vec3 tank, const ShellSeen& shell, float gravity) {
    const glm::vec3 p = shell.position;
    if (shell.falling) {
        // It lands where the tank was when it was fired: keep clear of that point.
        const glm::vec3 v = shell.velocity;
        const float g = std::max(1.0f, -gravity);
        const float t = (v.y + std::sqrt(std::max(0.0f, v.y * v.y + 2.0f * g * p.y))) / g;
        const glm::vec3 land = flat(p + v * t);
        const glm::vec3 off = flat(tank) - land;
        const float miss = glm::length(off);
        if (!(t < 2.5f && miss < 1.6f)) return glm::vec3(0.0f);
        glm::vec3 side = miss > 0.05f ? off / miss : flat_dir(glm::vec3(-v.z, 0, v.x));
        return side * (1.6f - miss) * 2.0f;
    }
    glm::vec3 v = flat(shell.velocity);
    float speed2 = glm::dot(v, v);
    glm::vec3 bp = flat(p);
    glm::vec3 rel = flat(tank) - bp;
    if (speed2 < 0.25f) {
        // A shell that stands still (a landed mortar, a mine): keep off it.
        float d = glm::length(rel);
        return d < 1.4f ? flat_dir(rel) * (1.4f - d) : glm::vec3(0.0f);
    }
    // Where it passes the tank, and how soon.
    float t = glm::dot(rel, v) / speed2;
    if (t < 0.0f || t > 1.3f) return glm::vec3(0.0f);
    glm::vec3 closest = bp + v * t;
    glm::vec3 off = flat(tank) - closest;
    float miss = glm::length(off);
    if (miss > 1.1f) return glm::vec3(0.0f);
    glm::vec3 side = miss > 0.05f ? off / miss : glm::normalize(glm::vec3(-v.z, 0, v.x));
    return side * (1.1f - miss) * (1.5f - t);
}

}  // namespace treadfire::bot
