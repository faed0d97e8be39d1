// SPDX-License-Identifier: MIT
#pragma once
// Triangle mesh data shared between renderers: positions, normals, UVs and
// vertex colours, with one index list per submesh (one material each).
//
// Meshes are shared (MeshPtr); change the arrays, then call touch() so the
// GL renderer uploads them again. Headless runs only keep the data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty: computed flat per triangle on upload
    std::vector<glm::vec2> uvs;      // empty: (0, 0)
    // (uv (0, 0) samples the texture's pixel (0, 0), its first row.)
    std::vector<glm::vec4> colors;  // linear RGBA multiplied into the material; empty: white
    // Triangle lists into the vertex arrays, one per submesh. Front faces
    // have cross(v1 - v0, v2 - v0) pointing out of the surface (clockwise
    // on screen in this left-handed world). Both sides are drawn, so a
    // wrong winding never hides a face; lighting uses the normals.
    std::vector<std::vector<std::uint32_t>> submeshes;

    std::size_t vertex_count() const { return positions.size(); }
    std::size_t submesh_count() const { return submeshes.size(); }
    std::size_t triangle_count() const;
    // Axis-aligned bounds of the positions (zero box when empty).
    glm::vec3 bounds_min() const;
    glm::vec3 bounds_max() const;

    // Call after changing the arrays.
    void touch() { ++version_; }
    std::uint64_t version() const { return version_; }

    // Appends a vertex (every attribute filled, so the arrays stay parallel)
    // and returns its index.
    std::uint32_t add_vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv = {0, 0},
                             glm::vec4 color = {1, 1, 1, 1});
    // Fills any missing attribute arrays to the vertex count.
    void fill_missing_attributes();

    struct Part {
        MeshPtr mesh;
        glm::mat4 matrix{1.0f};  // applied to positions (normals by its inverse transpose)
    };
    // Merges parts into one mesh. merge_submeshes: everything in submesh 0;
    // otherwise every part's submeshes follow each other (part 0's first).
    // Null parts are skipped.
    static MeshPtr combine(const std::vector<Part>& parts, bool merge_submeshes = true);

    // Simple shapes for tests, benchmarks and effects, flat-shaded, centred
    // on the origin. size in world units.
    static MeshPtr box(glm::vec3 size = {1, 1, 1}, glm::vec4 color = {1, 1, 1, 1});
    // Horizontal square in the XZ plane facing +Y; uv 0..1 across it.
    static MeshPtr plane(glm::vec2 size = {10, 10}, glm::vec4 color = {1, 1, 1, 1});

private:
    std::uint64_t version_ = 1;
};

}  // namespace engine
