// SPDX-License-Identifier: MIT
#include "engine/render/TrailRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

void TrailRenderer::simulate(float dt) {
    for (Point& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age >= time) points_.pop_front();
    if (!emitting) return;
    glm::vec3 here = transform().position();
    // The newest point is a moving head until the object has gone far
    // enough from the point before it; then it stays and a new head starts.
    if (points_.size() >= 2) {
        Point& head = points_.back();
        const Point& prev = points_[points_.size() - 2];
        head.position = here;
        head.age = 0.0f;
        if (glm::distance(prev.position, here) >= min_vertex_distance)
            points_.push_back({here, 0.0f});
    } else if (points_.empty() ||
               glm::distance(points_.back().position, here) >= min_vertex_distance) {
        points_.push_back({here, 0.0f});
        if (points_.size() == 1) points_.push_back({here, 0.0f});
    }
}

void TrailRenderer::on_attach() {
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void TrailRenderer::on_detach() {
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace engine
