// SPDX-License-Identifier: MIT
#pragma once
// A perspective camera looking along its object's +Z with +Y up. The main
// camera draws the 3D view into the letterboxed view (ui/Letterbox.hpp);
// screen points are pixels of the window's drawable (World::screen_size)
// with the origin at the top-left, the same as Input's touches.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ray.hpp"

namespace engine {

class Camera : public Component {
public:
    // The enabled, active camera tagged "MainCamera", else the first such
    // camera of any tag in `world`; null when there is none (or no RenderSystem).
    static Camera* main(const World& world);

    float field_of_view = 60.0f;  // vertical, degrees, clamped to 1..179 when used
    float near_clip = 0.3f;       // world units, > 0
    float far_clip = 1000.0f;     // world units, > near_clip
    glm::vec4 clear_color{0.52f, 0.74f, 0.93f, 1.0f};  // display colour behind everything

    // Width / height of the view.
    float aspect() const;
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix() const;
    glm::mat4 projection_matrix(float aspect) const;

    // The ray from the camera through a screen pixel (top-left origin),
    // starting on the near plane, unit direction.
    Ray screen_point_to_ray(glm::vec2 pixels) const;
    // (x, y) pixels from the top-left, z = distance in front of the camera
    // along its forward axis (negative: behind it).
    glm::vec3 world_to_screen_point(glm::vec3 world) const;
    // The point at distance z in front of the camera under a screen pixel.
    glm::vec3 screen_to_world_point(glm::vec3 pixels_and_depth) const;

protected:
    void on_attach() override;
    void on_detach() override;
};

}  // namespace engine
