// SPDX-License-Identifier: MIT
#include "engine/core/Transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/MathUtil.hpp"

namespace engine {

namespace {
// Keeps each object's position, rotation and scale relative to its parent and works out world
// values on demand by walking up the parent links. World setters convert to local values and go
// through the local setters, which call touch. touch takes its numbers from this one counter, so a
// change to a transform or to an ancestor always raises what version returns.
std::uint64_t g_version = 1;
}

void Transform::touch() {
    version_ = ++g_version;
}

std::uint64_t Transform::version() const {
    std::uint64_t v = version_;
    // With an own number of 5 under a parent at 9 the result is 9; moving the child next gives it
    // at least 10.
    for (Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::set_local_position(glm::vec3 p) {
    local_position_ = p;
    touch();
}
void Transform::set_local_rotation(glm::quat q) {
    local_rotation_ = glm::normalize(q);
    touch();
}
void Transform::set_local_scale(glm::vec3 s) {
    local_scale_ = s;
    touch();
}
glm::vec3 Transform::local_euler_angles() const {
    return math::euler_angles(local_rotation_);
}
void Transform::set_local_euler_angles(glm::vec3 d) {
    set_local_rotation(math::euler(d));
}

glm::mat4 Transform::local_matrix() const {
    glm::mat4 m =
        glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_);
    // A point is scaled first, then rotated, then moved.
    return glm::scale(m, local_scale_);
}

glm::mat4 Transform::local_to_world() const {
    glm::mat4 m = local_matrix();
    for (Transform* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    if (!parent_) return local_position_;
    // An object's own rotation and scale do not shift its origin, so the parent's matrix is
    // enough.
    return glm::vec3(parent_->local_to_world() * glm::vec4(local_position_, 1.0f));
}

glm::quat Transform::rotation() const {
    glm::quat q = local_rotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->local_rotation_ * q;
    return q;
}

glm::vec3 Transform::lossy_scale() const {
    glm::vec3 s = local_scale_;
    // Multiplies axis by axis without regard to rotation, so a rotated child under an unevenly
    // scaled parent gets only an approximation.
    for (Transform* p = parent_; p; p = p->parent_) s *= p->local_scale_;
    return s;
}

void Transform::set_position(glm::vec3 p) {
    if (!parent_) {
        set_local_position(p);
        return;
    }
    set_local_position(glm::vec3(glm::inverse(parent_->local_to_world()) * glm::vec4(p, 1.0f)));
}

void Transform::set_rotation(glm::quat q) {
    if (!parent_) {
        set_local_rotation(q);
        return;
    }
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted rotation.
    set_local_rotation(glm::inverse(parent_->rotation()) * q);
}

glm::vec3 Transform::euler_angles() const {
    return math::euler_angles(rotation());
}
void Transform::set_euler_angles(glm::vec3 d) {
    set_rotation(math::euler(d));
}

glm::vec3 Transform::transform_point(glm::vec3 p) const {
    return glm::vec3(local_to_world() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::inverse_transform_point(glm::vec3 p) const {
    return glm::vec3(world_to_local() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::inverse_transform_direction(glm::vec3 d) const {
    // Undoes the rotation alone, so the direction keeps its length whatever the scale.
    return glm::inverse(rotation()) * d;
}

void Transform::rotate(glm::vec3 degrees) {
    set_local_rotation(local_rotation_ * math::euler(degrees));
}

void Transform::look_at(glm::vec3 point, glm::vec3 up) {
    glm::vec3 dir = point - position();
    // A point closer than about 1e-6 gives no usable direction, and the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    set_rotation(math::look_rotation(dir, up));
}

void Transform::turn_toward(glm::vec3 direction, float fraction) {
    if (glm::dot(direction, direction) < 1e-10f) return;
    set_rotation(math::slerp(rotation(), math::look_rotation(direction), fraction));
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the link changes, since all three depend on the old chain of parents.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossy_scale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        set_position(wp);
        set_rotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossy_scale() : glm::vec3(1.0f);
        set_local_scale(ws / glm::max(ps, glm::vec3(1e-6f)));
    }
    touch();
    owner_.refresh_active_from_parent();
}

// Tries the direct children first, then searches each child's subtree the same way. A deep match
// under the first child therefore wins over a shallower one under the second.
Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_.name() == name) return c;
    for (Transform* c : children_)
        if (Transform* t = c->find(name)) return t;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
