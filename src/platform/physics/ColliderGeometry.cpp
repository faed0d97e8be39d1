// SPDX-License-Identifier: MIT
#include "engine/physics/ColliderGeometry.hpp"

#include <cmath>

namespace engine {

namespace {

// Answers geometric questions about a box, sphere or capsule already placed in world space: its
// bounds, the nearest point on it, overlap with a sphere, and lines to draw it with. Each method
// switches on kind and reads only the sizes that belong to it. Capsules are handled as a segment
// with a radius around it, and capsule_segment gives that segment to both the nearest-point search
// and the drawing. overlaps_sphere rests on closest_point.
glm::vec3 axis_vector(int axis) {
    glm::vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

// The segment between a capsule's end-sphere centres, in world space.
void capsule_segment(const ColliderGeometry& g, glm::vec3& a, glm::vec3& b) {
    glm::vec3 d = g.rotation * axis_vector(g.axis) * g.half_height;
    a = g.position - d;
    b = g.position + d;
}

glm::vec3 closest_on_segment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule with no straight part has both ends in one place; dividing by its length would
    // fail.
    if (len2 <= 0.0f) return a;
    // t is the share of the way from a to b, held to 0..1 so that points beyond an end give that
    // end.
    float t = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// u and v must be perpendicular unit vectors, or the result is an ellipse.
void circle(std::vector<DebugLine>& out, glm::vec3 centre, glm::vec3 u, glm::vec3 v, float r,
            glm::vec4 colour, int segments = 16) {
    constexpr float kTwoPi = 6.28318530718f;
    glm::vec3 prev = centre + u * r;
    for (int i = 1; i <= segments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 p = centre + (u * std::cos(a) + v * std::sin(a)) * r;
        out.push_back({prev, p, colour});
        prev = p;
    }
}

}  // namespace

Bounds ColliderGeometry::bounds() const {
    glm::mat3 m = glm::mat3_cast(rotation);
    switch (kind) {
        case Kind::Box: {
            // With absolute columns, each world axis sums the reach of all three box axes. Half
            // extents (2, 1, 1) turned 90 degrees about z give (1, 2, 1).
            glm::mat3 a(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
            return {position, a * half_extents};
        }
        case Kind::Sphere:
            return {position, glm::vec3(radius)};
        case Kind::Capsule: {
            // The segment's reach on each axis, then the radius all round: upright with half
            // height 1 and radius 0.5 gives (0.5, 1.5, 0.5).
            glm::vec3 d = glm::abs(m * axis_vector(axis) * half_height);
            return {position, d + glm::vec3(radius)};
        }
    }
    return {position, glm::vec3(0.0f)};
}

// A point inside the shape is its own nearest point, which gives distance zero in overlaps_sphere.
glm::vec3 ColliderGeometry::closest_point(glm::vec3 p) const {
    switch (kind) {
        case Kind::Box: {
            // In the box's own frame its sides line up with the axes, so clamping each coordinate
            // finds the nearest point.
            glm::vec3 local = glm::inverse(rotation) * (p - position);
            local = glm::clamp(local, -half_extents, half_extents);
            return position + rotation * local;
        }
        case Kind::Sphere: {
            glm::vec3 d = p - position;
            float len = glm::length(d);
            // Also covers a point at the very centre, where the division below would be by zero.
            if (len <= radius) return p;
            return position + d * (radius / len);
        }
        case Kind::Capsule: {
            glm::vec3 a, b;
            capsule_segment(*this, a, b);
            glm::vec3 c = closest_on_segment(a, b, p);
            glm::vec3 d = p - c;
            float len = glm::length(d);
            if (len <= radius) return p;
            return c + d * (radius / len);
        }
    }
    return position;
}

bool ColliderGeometry::overlaps_sphere(glm::vec3 centre, float sphere_radius) const {
    glm::vec3 d = closest_point(centre) - centre;
    // Compares squares to spare the root; shapes that just touch count as overlapping.
    return glm::dot(d, d) <= sphere_radius * sphere_radius;
}

// Leaves out position and rotation, so a shape that has only moved still compares equal.
bool ColliderGeometry::same_size(const ColliderGeometry& o) const {
    return kind == o.kind && half_extents == o.half_extents && radius == o.radius &&
           half_height == o.half_height && axis == o.axis;
}

void ColliderGeometry::append_wireframe(std::vector<DebugLine>& out, glm::vec4 colour) const {
    glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    glm::vec3 y = rotation * glm::vec3(0, 1, 0);
    glm::vec3 z = rotation * glm::vec3(0, 0, 1);
    switch (kind) {
        case Kind::Box: {
            glm::vec3 corner[8];
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 is +x, -y, +z.
                glm::vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
                corner[i] = position + x * (s.x * half_extents.x) + y * (s.y * half_extents.y) +
                            z * (s.z * half_extents.z);
            }
            // Joins corners that differ in one bit, starting from the one with the bit clear, so
            // each of the 12 edges is drawn once.
            for (int i = 0; i < 8; ++i)
                for (int bitv : {1, 2, 4})
                    if (!(i & bitv)) out.push_back({corner[i], corner[i | bitv], colour});
            break;
        }
        case Kind::Sphere:
            circle(out, position, x, y, radius, colour);
            circle(out, position, y, z, radius, colour);
            circle(out, position, z, x, radius, colour);
            break;
        case Kind::Capsule: {
            glm::vec3 axes[3] = {x, y, z};
            // w runs along the capsule, u and v across it: axis 1 gives w = y, u = z, v = x.
            glm::vec3 w = axes[axis], u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            glm::vec3 a, b;
            capsule_segment(*this, a, b);
            circle(out, a, u, v, radius, colour);
            circle(out, b, u, v, radius, colour);
            circle(out, a, u, w, radius, colour);
            circle(out, b, u, w, radius, colour);
            circle(out, a, v, w, radius, colour);
            circle(out, b, v, w, radius, colour);
            for (glm::vec3 s : {u, -u, v, -v})
                out.push_back({a + s * radius, b + s * radius, colour});
            break;
        }
    }
}

}  // namespace engine
