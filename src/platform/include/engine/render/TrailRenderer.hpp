// SPDX-License-Identifier: MIT
#pragma once
// A ribbon behind a moving object: a point is dropped every
// min_vertex_distance, each fades out over `time` seconds of scaled time.
// The head follows the object every frame. Drawn facing the camera.
#include <deque>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace engine {

class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position{0.0f};
        float age = 0.0f;  // seconds since dropped
    };

    MaterialPtr material;    // null: plain white, alpha blended
    float width = 0.2f;      // world units at the head
    float end_width = 0.0f;  // at the tail
    float time = 0.5f;       // seconds a point lives
    float min_vertex_distance = 0.1f;
    glm::vec4 start_color{1.0f};                  // head (display colour)
    glm::vec4 end_color{1.0f, 1.0f, 1.0f, 0.0f};  // tail
    // False: no new points; the old ones still fade.
    bool emitting = true;

    // Oldest first; the last is the head at the object's position.
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    // Ages points and follows the object (RenderSystem calls it).
    void simulate(float dt);

protected:
    void on_attach() override;
    void on_detach() override;

private:
    std::deque<Point> points_;
};

}  // namespace engine
