// SPDX-License-Identifier: MIT
#include "engine/core/MathUtil.hpp"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {
constexpr glm::vec3 axis_x(1, 0, 0), axis_y(0, 1, 0), axis_z(0, 0, 1);
}

glm::quat euler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, axis_y) * glm::angleAxis(r.x, axis_x) * glm::angleAxis(r.z, axis_z);
}

glm::vec3 euler_angles(glm::quat q) {
    // In double: near pitch ±90 the float matrix loses the yaw/roll split.
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    // m[col][row]. For Ry*Rx*Rz: row1 col2 = -sin(x), row0 col2 = sin(y)cos(x),
    // row2 col2 = cos(y)cos(x), row1 col0 = cos(x)sin(z), row1 col1 = cos(x)cos(z).
    double sx = std::clamp(-m[2][1], -1.0, 1.0);
    double x = std::asin(sx), y, z;
    if (std::abs(sx) < 1.0 - 1e-7) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only yaw ∓ roll is defined; put it all in the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](double rad) { return repeat(static_cast<float>(glm::degrees(rad)), 360.f); };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat look_rotation(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (!(len > 1e-12f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 right = glm::cross(up, f);
    float right_len = glm::length(right);
    if (!(right_len > 1e-6f * std::max(glm::length(up), 1e-30f))) {
        // Up gives no roll reference: take the shortest turn from +Z.
        float d = glm::dot(axis_z, f);
        if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), axis_y);
        glm::vec3 axis = glm::cross(axis_z, f);
        return glm::normalize(glm::quat(1 + d, axis.x, axis.y, axis.z));
    }
    right /= right_len;
    glm::vec3 true_up = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, true_up, f)));
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

glm::quat rotate_towards(glm::quat from, glm::quat to, float max_degrees) {
    float total = angle(from, to);
    if (total == 0) return to;
    float t = max_degrees / total;
    if (t >= 1.f) return to;
    // glm::slerp extrapolates for t < 0, which is what turning away needs.
    return glm::normalize(glm::slerp(from, to, t));
}

float angle(glm::quat a, glm::quat b) {
    // atan2 of the rotation between them stays exact for tiny angles, where
    // acos of a dot product near 1 does not.
    glm::quat d = glm::conjugate(a) * b;
    float s = glm::length(glm::vec3(d.x, d.y, d.z));
    return glm::degrees(2.f * std::atan2(s, std::abs(d.w)));
}

float delta_angle(float a, float b) {
    float d = repeat(b - a, 360.f);
    return d > 180.f ? d - 360.f : d;
}

float lerp_angle(float a, float b, float t) {
    return a + delta_angle(a, b) * clamp01(t);
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta) {
    glm::vec3 diff = target - current;
    float dist = glm::length(diff);
    if (dist <= max_delta || dist == 0) return target;
    return current + diff / dist * max_delta;
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.f / smooth_time;
    float k = omega * dt;
    float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    float change = current - target;
    // The speed limit caps how far away the target may pull; with infinity
    // the clamp does nothing and the goal stays as given.
    float max_change = std::max(0.f, max_speed) * smooth_time;
    change = std::clamp(change, -max_change, max_change);
    float goal = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = goal + (change + temp) * e;
    // Stop on the target rather than pass it.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        velocity = 0.f;
    }
    return result;
}

glm::vec3 smooth_damp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                      float max_speed, float dt) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = smooth_damp(current[i], target[i], velocity[i], smooth_time, max_speed, dt);
    return out;
}

float repeat(float t, float length) {
    if (!(length > 0)) return 0;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (t slightly below 0).
    return r >= length || r < 0 ? 0.f : r;
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float inverse_lerp(float a, float b, float v) {
    return a != b ? clamp01((v - a) / (b - a)) : 0.f;
}

float angle(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float signed_angle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    float a = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

}  // namespace engine::math
