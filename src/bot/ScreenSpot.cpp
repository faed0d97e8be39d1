// SPDX-License-Identifier: MIT
#include "bot/ScreenSpot.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"

namespace treadfire::bot {

std::optional<glm::vec2> screen_spot(engine::World& w, glm::vec3 pos, glm::vec3 aim, int half) {
    auto* cam = engine::Camera::main(w);
    if (!cam) return std::nullopt;
    auto* ui = w.system<engine::UiSystem>();
    glm::vec2 screen(w.screen_size());
    // Nearer the tank last: a half of the screen may hold only those.
    for (float f : {1.0f, 0.7f, 1.4f, 0.5f, 2.0f, 0.3f, 0.15f}) {
        // The two shortest factors are tried only when a half is asked for; otherwise the search
        // ends after 2.0.
        if (f < 0.5f && half < 0) break;
        glm::vec3 s = cam->world_to_screen_point(pos + (aim - pos) * f);
        // Rejects points behind the camera and those within 2 pixels of the edge.
        if (s.z <= 0 || s.x < 2 || s.y < 2 || s.x > screen.x - 2 || s.y > screen.y - 2) continue;
        // On a screen 1000 wide, x = 499 belongs to half 0 and x = 500 to half 1.
        if (half >= 0 && (s.x * 2.0f < screen.x) != (half == 0)) continue;
        if (ui && !ui->hit_test({s.x, s.y}).empty()) continue;
        return glm::vec2(s.x, s.y);
    }
    return std::nullopt;
}

}  // namespace treadfire::bot
