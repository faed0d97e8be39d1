// SPDX-License-Identifier: MIT
#include "templates/GameCameraTemplate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"

namespace treadfire::content {

engine::Template game_camera_template(glm::vec4 sky) {
    return engine::Template("GameCamera", [sky](engine::GameObject& root) {
        root.set_tag("MainCamera");
        auto& cam = root.add_component<engine::Camera>();
        // From 11.5 up, pitched 53 degrees, this frames about 14 x 12 cells of arena.
        cam.field_of_view = 55.0f;
        cam.near_clip = 0.5f;
        cam.far_clip = 200.0f;
        cam.clear_color = sky;
    });
}

}  // namespace treadfire::content
