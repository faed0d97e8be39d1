// SPDX-License-Identifier: MIT
#include "engine/render/Mesh.hpp"

#include <algorithm>

namespace engine {

namespace {
// Two triangles over the quad a-b-c-d, wound so that each front face has
// cross(v1 - v0, v2 - v0) along the normal.
void add_quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
              glm::vec3 normal) {
    // Writes to the last submesh, so one must exist, and the four vertices must already be in the
    // mesh.
    auto& idx = m.submeshes.back();
    glm::vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    if (glm::dot(glm::cross(pb - pa, pc - pa), normal) >= 0.0f)
        idx.insert(idx.end(), {a, b, c, a, c, d});
    else
        idx.insert(idx.end(), {a, c, b, a, d, c});
}
}  // namespace

std::size_t Mesh::triangle_count() const {
    std::size_t n = 0;
    for (auto& s : submeshes) n += s.size() / 3;
    return n;
}

// Starts from the first vertex, not from zero, so a mesh far from the origin doesn't get the
// origin in its bounds. Each call walks all positions.
glm::vec3 Mesh::bounds_min() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 m = positions[0];
    for (auto& p : positions) m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::bounds_max() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 m = positions[0];
    for (auto& p : positions) m = glm::max(m, p);
    return m;
}

// Levels the attribute arrays before appending, so the new values land at the same index as the
// position. With 4 positions and no normals, four upward normals are added before the fifth is
// pushed.
std::uint32_t Mesh::add_vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv,
                               glm::vec4 color) {
    fill_missing_attributes();
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

// The position count decides: short arrays are padded with defaults and longer ones are cut.
void Mesh::fill_missing_attributes() {
    std::size_t n = positions.size();
    if (normals.size() != n) normals.resize(n, glm::vec3(0, 1, 0));
    if (uvs.size() != n) uvs.resize(n, glm::vec2(0.0f));
    if (colors.size() != n) colors.resize(n, glm::vec4(1.0f));
}

// Bakes each part's matrix into its vertices. Without merging, each source submesh becomes its own
// submesh in part order, so a material list must follow that order. Parts with no mesh add
// nothing.
MeshPtr Mesh::combine(const std::vector<Part>& parts, bool merge_submeshes) {
    auto out = std::make_shared<Mesh>();
    out->name = "Combined Mesh";
    if (merge_submeshes) out->submeshes.resize(1);
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // Indices of this part move up by the vertices already present: after a 24-vertex box,
        // index 3 becomes 27.
        const auto base = static_cast<std::uint32_t>(out->positions.size());
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling, where the plain matrix would tilt them.
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(part.matrix)));
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
            glm::vec3 tn = normal_matrix * n;
            float len = glm::length(tn);
            out->positions.push_back(glm::vec3(part.matrix * glm::vec4(m.positions[i], 1.0f)));
            out->normals.push_back(len > 0.0f ? tn / len : n);
            out->uvs.push_back(i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f));
            out->colors.push_back(i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f));
        }
        for (const auto& sub : m.submeshes) {
            if (!merge_submeshes) out->submeshes.emplace_back();
            auto& dst = out->submeshes.back();
            for (std::uint32_t idx : sub)
                if (idx < m.positions.size()) dst.push_back(base + idx);
        }
    }
    return out;
}

// Each face gets four vertices of its own, 24 in all, because a corner shared between faces could
// hold only one normal.
MeshPtr Mesh::box(glm::vec3 size, glm::vec4 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    m->submeshes.resize(1);
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 n, a, b;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // The component-wise product picks the half extent along each axis. For size (2, 4, 6) the
        // +x face has centre (1, 0, 0), a = (0, 0, 3) and b = (0, 2, 0).
        const glm::vec3 c = f.n * h;
        const glm::vec3 a = f.a * h;
        const glm::vec3 b = f.b * h;
        auto v0 = m->add_vertex(c - a - b, f.n, {0, 0}, color);
        auto v1 = m->add_vertex(c + a - b, f.n, {1, 0}, color);
        auto v2 = m->add_vertex(c + a + b, f.n, {1, 1}, color);
        auto v3 = m->add_vertex(c - a + b, f.n, {0, 1}, color);
        add_quad(*m, v0, v1, v2, v3, f.n);
    }
    return m;
}

MeshPtr Mesh::plane(glm::vec2 size, glm::vec4 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    m->submeshes.resize(1);
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n{0, 1, 0};
    auto v0 = m->add_vertex({-h.x, 0, -h.y}, n, {0, 0}, color);
    auto v1 = m->add_vertex({h.x, 0, -h.y}, n, {1, 0}, color);
    auto v2 = m->add_vertex({h.x, 0, h.y}, n, {1, 1}, color);
    auto v3 = m->add_vertex({-h.x, 0, h.y}, n, {0, 1}, color);
    // In this corner order the cross product points down, against the normal, so add_quad takes
    // its reversed order and the plane faces up.
    add_quad(*m, v0, v1, v2, v3, n);
    return m;
}

}  // namespace engine
