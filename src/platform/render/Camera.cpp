// SPDX-License-Identifier: MIT
#include "engine/render/Camera.hpp"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/World.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

// Registers a camera with the world's RenderSystem while it is attached, and converts between
// world space and window pixels. Both directions go through the same letterboxed rectangle, view
// matrix and projection, so a change to one needs the matching change in its inverse. Without a
// RenderSystem there is no main camera and the result is null.
Camera* Camera::main(const World& world) {
    auto* rs = world.system<RenderSystem>();
    return rs ? rs->main_camera() : nullptr;
}

float Camera::aspect() const {
    glm::vec4 v = letterbox_view(world().screen_size());
    return v.z / v.w;
}

glm::mat4 Camera::view_matrix() const {
    // Scale is ignored: a camera only has a pose.
    const Transform& t = transform();
    glm::mat4 pose = glm::mat4_cast(t.rotation());
    pose[3] = glm::vec4(t.position(), 1.0f);
    return glm::inverse(pose);
}

glm::mat4 Camera::projection_matrix() const {
    return projection_matrix(aspect());
}

glm::mat4 Camera::projection_matrix(float a) const {
    float fov = glm::radians(std::clamp(field_of_view, 1.0f, 179.0f));
    float n = std::max(near_clip, 1e-4f);
    // Far is kept beyond near, since equal planes would divide by zero in the matrix: near 1 with
    // far 0.5 gives far 1.001.
    float f = std::max(far_clip, n * 1.001f);
    // An aspect that is zero, negative or NaN falls back to a square view.
    return glm::perspectiveLH_NO(fov, a > 0.0f ? a : 1.0f, n, f);
}

Ray Camera::screen_point_to_ray(glm::vec2 pixels) const {
    glm::vec4 v = letterbox_view(world().screen_size());
    // Pixel rows run down while NDC y runs up, hence the flip: in an 800 x 600 view at the origin,
    // pixel (400, 150) becomes (0, 0.5).
    glm::vec2 ndc{2.0f * (pixels.x - v.x) / v.z - 1.0f, 1.0f - 2.0f * (pixels.y - v.y) / v.w};
    glm::mat4 inv = glm::inverse(projection_matrix() * view_matrix());
    // NDC depth runs from -1 at the near plane to 1 at the far one, so the ray starts on the near
    // plane, not at the eye.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 pa = glm::vec3(a) / a.w;
    glm::vec3 pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::world_to_screen_point(glm::vec3 world_point) const {
    glm::vec4 v = letterbox_view(world().screen_size());
    glm::vec4 view = view_matrix() * glm::vec4(world_point, 1.0f);
    glm::vec4 clip = projection_matrix() * view;
    // Divide by |w| so that points behind the camera still land on a
    // definite side instead of flipping through infinity.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // The third component is the distance along the camera's forward axis, negative behind it,
    // which is what screen_to_world_point takes as p.z.
    return {v.x + (ndc.x + 1.0f) * 0.5f * v.z, v.y + (1.0f - ndc.y) * 0.5f * v.w, view.z};
}

glm::vec3 Camera::screen_to_world_point(glm::vec3 p) const {
    Ray r = screen_point_to_ray(glm::vec2(p));
    // The ray's direction is not along forward; scale so that the forward
    // distance is p.z.
    glm::vec3 fwd = transform().forward();
    glm::vec3 eye = transform().position();
    float along = glm::dot(r.direction, fwd);
    if (along <= 1e-6f) return eye;
    // With along 0.8 and p.z 4, the point lies 5 units from the eye.
    return eye + r.direction * (p.z / along);
}

void Camera::on_attach() {
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void Camera::on_detach() {
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace engine
