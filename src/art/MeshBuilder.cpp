// SPDX-License-Identifier: MIT
#include "art/MeshBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "art/Paint.hpp"

namespace treadfire::art {

namespace {

// Turns simple solids into coloured triangles and gathers them in one mesh. Boxes, frustums,
// tubes, lumps and extrusions set a centre inside themselves and then break down into calls of
// triangle(), which orients, places, colours and appends the face. The setters change state that
// is read when a triangle is added, so they must come before the geometry they are meant for.
// Colours arrive as display values and are stored linear by the conversions here. build() comes
// last and hands out the finished mesh.
float channel_to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Inverse of channel_to_linear. The two thresholds are the same point seen from either side:
// 0.04045 / 12.92 = 0.0031308.
float channel_to_display(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Repeatable value in 0..1, both ends included. Just 24 bits of the hash are used because a float
// holds that many exactly.
float unit(std::uint32_t seed, std::uint32_t i) {
    return static_cast<float>(hash_mix(seed * 0x9e3779b9U + i) & 0xffffff) / 16777215.0f;
}

}  // namespace

// Splits the bytes without converting them: 0x5ee05a has green 0xe0 = 224, giving 0.878. The
// result is still a display colour, as set_color() and the texture painters expect.
glm::vec4 hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

glm::vec3 to_linear(glm::vec3 d) {
    return {channel_to_linear(d.r), channel_to_linear(d.g), channel_to_linear(d.b)};
}
glm::vec3 to_display(glm::vec3 l) {
    return {channel_to_display(l.r), channel_to_display(l.g), channel_to_display(l.b)};
}

// At least one submesh is made even for a count of 0 or less, so triangle() has a list to clamp
// its index to.
MeshBuilder::MeshBuilder(std::string name, int submeshes)
    : mesh_(std::make_shared<engine::Mesh>()) {
    mesh_->name = std::move(name);
    mesh_->submeshes.resize(static_cast<std::size_t>(std::max(1, submeshes)));
}

// Alpha is an amount, not a colour, and is stored unconverted.
void MeshBuilder::set_color(glm::vec4 c) {
    color_ = glm::vec4(to_linear(glm::vec3(c)), c.a);
}

glm::vec3 MeshBuilder::place(glm::vec3 p) const {
    return glm::vec3(transform_ * glm::vec4(p, 1.0f));
}

// Compared with the y of a unit normal, which cannot exceed 1; that is why a `min_up` of 2 turns
// the cap off.
void MeshBuilder::set_cap(float min_up, glm::vec4 c) {
    cap_min_up_ = min_up;
    cap_color_ = glm::vec4(to_linear(glm::vec3(c)), c.a);
}

// Points are (z, y) pairs, so mid.x goes to z. The mean of the corners lies inside a convex
// outline, which is what lets triangle() turn the faces outwards; a concave outline could get
// faces turned the wrong way. Fewer than three points add nothing.
void MeshBuilder::extrude_x(const std::vector<glm::vec2>& zy, float x0, float x1) {
    if (zy.size() < 3) return;
    glm::vec2 mid(0.0f);
    for (auto& p : zy) mid += p;
    mid /= static_cast<float>(zy.size());
    set_center({(x0 + x1) * 0.5f, mid.y, mid.x});
    auto at = [](glm::vec2 p, float x) { return glm::vec3(x, p.y, p.x); };
    std::size_t n = zy.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        quad(at(zy[i], x0), at(zy[j], x0), at(zy[j], x1), at(zy[i], x1));
        // Both ends are fans from corner 0. With four corners, i = 1 and i = 2 pass, giving
        // triangles 0-1-2 and 0-2-3.
        if (i >= 1 && i + 1 < n) {
            triangle(at(zy[0], x0), at(zy[i], x0), at(zy[j], x0));
            triangle(at(zy[0], x1), at(zy[i], x1), at(zy[j], x1));
        }
    }
}

// Every primitive ends up here. The facing is decided in local space against center_, then the
// corners are placed, and the stored normal is taken from the placed corners, so it is right under
// uneven scaling too. The transform must not flatten the triangle, or there is no normal to
// normalize.
void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate: nothing to see
    glm::vec3 mid = (a + b + c) / 3.0f;
    // A normal that points towards the centre means the corners run the wrong way round; swapping
    // two of them reverses the winding.
    if (glm::dot(n, mid - center_) < 0.0f) std::swap(b, c);
    glm::vec3 pa = place(a), pb = place(b), pc = place(c);
    glm::vec3 wn = glm::cross(pb - pa, pc - pa);
    // A mirroring transform reverses the winding of the placed corners, which would undo the test
    // above and turn the face inwards, so they are swapped once more.
    if (glm::determinant(glm::mat3(transform_)) < 0.0f) {
        std::swap(pb, pc);
        wn = glm::cross(pb - pa, pc - pa);
    }
    wn = glm::normalize(wn);
    glm::vec3 an = glm::abs(wn);
    // Drops the axis the normal leans to most; a tie goes to y first, then x. It uses placed
    // positions, so moving a shape also moves it across its texture.
    auto uv = [&](glm::vec3 p) {
        glm::vec2 t = an.y >= an.x && an.y >= an.z ? glm::vec2(p.x, p.z)
                      : an.x >= an.z               ? glm::vec2(p.z, p.y)
                                                   : glm::vec2(p.x, p.y);
        return t * uv_scale_;
    };
    glm::vec4 col = wn.y > cap_min_up_ ? cap_color_ : color_;
    // The key is the placed position, so the same mesh gets the same tints on each run. With
    // jitter_ = 0.1 the factor lies between 0.95 and 1.05; alpha is untouched.
    if (jitter_ > 0.0f) {
        glm::vec3 m = (pa + pb + pc) * 37.0f;
        // Unsigned arithmetic: the hash may wrap, which signed ints must not.
        auto cell = [](float v) { return static_cast<std::uint32_t>(static_cast<int>(v)); };
        float h = unit(cell(m.x) * 73856093u ^ cell(m.y) * 19349663u ^ cell(m.z) * 83492791u, 7u);
        col = glm::vec4(glm::vec3(col) * (1.0f + (h - 0.5f) * jitter_), col.a);
    }
    // set_submesh() does not check its index, so an index out of range is brought to the nearest
    // existing submesh here.
    auto& list = mesh_->submeshes[static_cast<std::size_t>(
        std::clamp(submesh_, 0, static_cast<int>(mesh_->submeshes.size()) - 1))];
    list.push_back(mesh_->add_vertex(pa, wn, uv(pa), col));
    list.push_back(mesh_->add_vertex(pb, wn, uv(pb), col));
    list.push_back(mesh_->add_vertex(pc, wn, uv(pc), col));
}

// Cut along a-c; the corners have to go round the outline in order, or the two halves overlap.
void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::box(glm::vec3 c, glm::vec3 s) {
    bevel_box(c, s, 0.0f);
}

// The bevel is kept below 95% of half the width and depth and of the full height, so the top ring
// can't collapse and the slope can't reach the bottom. For size {1, 0.14, 1} the limit is 0.133.
void MeshBuilder::bevel_box(glm::vec3 c, glm::vec3 s, float bevel) {
    glm::vec3 h = s * 0.5f;
    float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y * 2.0f, h.z}) * 0.95f);
    set_center(c);
    float y0 = c.y - h.y, y1 = c.y + h.y, yb = y1 - b;
    float x0 = c.x - h.x, x1 = c.x + h.x, z0 = c.z - h.z, z1 = c.z + h.z;
    // Lower ring at full size, top ring inset by the bevel.
    std::array<glm::vec3, 4> lo{glm::vec3{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}};
    std::array<glm::vec3, 4> mid{glm::vec3{x0, yb, z0}, {x1, yb, z0}, {x1, yb, z1}, {x0, yb, z1}};
    std::array<glm::vec3, 4> top{glm::vec3{x0 + b, y1, z0 + b},
                                 {x1 - b, y1, z0 + b},
                                 {x1 - b, y1, z1 - b},
                                 {x0 + b, y1, z1 - b}};
    quad(lo[0], lo[1], lo[2], lo[3]);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        quad(lo[i], lo[j], mid[j], mid[i]);
        // Without a bevel the top ring coincides with the middle one, so the slopes are left out
        // and the lid is drawn on the middle ring.
        if (b > 0.0f) quad(mid[i], mid[j], top[j], top[i]);
    }
    if (b > 0.0f)
        quad(top[0], top[1], top[2], top[3]);
    else
        quad(mid[0], mid[1], mid[2], mid[3]);
}

// Corners start at +Z for phase 0 and turn towards +X. Fewer than three sides are raised to three.
// A top radius of practically zero makes a cone, whose sides are triangles meeting at one point
// and which has no top cap.
void MeshBuilder::frustum(glm::vec3 base, float rb, float rt, float height, int sides, float phase,
                          glm::vec2 stretch, bool caps) {
    sides = std::max(3, sides);
    set_center(base + glm::vec3(0, height * 0.5f, 0));
    std::vector<glm::vec3> lo, hi;
    for (int i = 0; i < sides; ++i) {
        float a =
            glm::radians(phase) + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        glm::vec3 d(std::sin(a) * stretch.x, 0.0f, std::cos(a) * stretch.y);
        lo.push_back(base + d * rb);
        hi.push_back(base + d * rt + glm::vec3(0, height, 0));
    }
    glm::vec3 top_c = base + glm::vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        if (rt > 1e-5f)
            quad(lo[i], lo[j], hi[j], hi[i]);
        else
            triangle(lo[i], lo[j], top_c);
        if (caps) {
            triangle(base, lo[j], lo[i]);
            if (rt > 1e-5f) triangle(top_c, hi[i], hi[j]);
        }
    }
}

// Works by changing transform_ for the length of one frustum() call and putting it back, so the
// caller's placement survives. The current centre does not: it is left at the middle of the tube
// in the tube's own space.
void MeshBuilder::tube_z(glm::vec3 base, float r0, float r1, float length, int sides, bool caps) {
    // A frustum along +Y, turned so +Y becomes +Z about the base point.
    glm::mat4 saved = transform_;
    glm::mat4 turn(1.0f);
    turn[1] = glm::vec4(0, 0, 1, 0);   // y -> z
    turn[2] = glm::vec4(0, -1, 0, 0);  // z -> -y
    glm::mat4 to = glm::mat4(1.0f);
    to[3] = glm::vec4(base, 1.0f);
    // Read from the right: the frustum is turned, moved to `base`, then placed by the caller's
    // transform.
    transform_ = saved * to * turn;
    // The phase is half a step, 30 degrees for six sides, so that the tube has a flat side rather
    // than an edge at the bottom.
    frustum(glm::vec3(0.0f), r0, r1, length, sides, 180.0f / static_cast<float>(sides), {1, 1},
            caps);
    transform_ = saved;
}

// `size` is the full extent before roughening. Each subdivision cuts a face into four, so 0, 1 and
// 2 give 20, 80 and 320 triangles. The centre must stay inside the pushed shape for the faces to
// turn outwards.
void MeshBuilder::lump(glm::vec3 center, glm::vec3 size, float rough, std::uint32_t seed,
                       int subdivisions) {
    const float t = 1.6180339f;
    std::vector<glm::vec3> v{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                             {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                             {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<glm::uvec3> f{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (auto& p : v) p = glm::normalize(p);
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<unsigned, unsigned>, unsigned> cache;
        auto midpoint = [&](unsigned a, unsigned b) {
            // The ordered pair makes edges a-b and b-a one key, so neighbouring triangles share
            // the new corner. Two separate corners would have different indices, be pushed by
            // different amounts and tear the surface open.
            auto key = std::minmax(a, b);
            auto it = cache.find(key);
            if (it != cache.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            unsigned idx = static_cast<unsigned>(v.size() - 1);
            cache[key] = idx;
            return idx;
        };
        std::vector<glm::uvec3> nf;
        for (auto& tri : f) {
            unsigned ab = midpoint(tri.x, tri.y), bc = midpoint(tri.y, tri.z),
                     ca = midpoint(tri.z, tri.x);
            nf.push_back({tri.x, ab, ca});
            nf.push_back({tri.y, bc, ab});
            nf.push_back({tri.z, ca, bc});
            nf.push_back({ab, bc, ca});
        }
        f = std::move(nf);
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The push depends on the corner's index, so the triangles around a corner move together.
        // With rough = 0.3 the factor k lies between 0.7 and 1.3.
        float k = 1.0f + (unit(seed, static_cast<std::uint32_t>(i)) * 2.0f - 1.0f) * rough;
        v[i] = center + v[i] * k * size * 0.5f;
    }
    set_center(center);
    for (auto& tri : f) triangle(v[tri.x], v[tri.y], v[tri.z]);
}

// Returns the mesh the builder still holds, not a copy, so geometry added afterwards would change
// what the caller has.
engine::MeshPtr MeshBuilder::build() {
    // Grown a triangle at a time, the arrays hold up to twice what they
    // need; a mesh lives as long as the run.
    mesh_->positions.shrink_to_fit();
    mesh_->normals.shrink_to_fit();
    mesh_->uvs.shrink_to_fit();
    mesh_->colors.shrink_to_fit();
    for (auto& s : mesh_->submeshes) s.shrink_to_fit();
    mesh_->touch();
    return mesh_;
}

}  // namespace treadfire::art
