// SPDX-License-Identifier: MIT
#pragma once
// Builds flat-shaded low-poly meshes: every triangle gets its own vertices
// and face normal, so facets read crisply from the high game camera.
//
// Normals are turned to point away from the current centre (set by each
// primitive to its own middle), so callers need not mind the vertex order.
// UVs are projected on the face's dominant axis plane, times uv_scale, so
// tiling textures keep one texel size across faces.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.hpp"

namespace treadfire::art {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name, int submeshes = 1);

    // Later geometry goes into this submesh (0-based) with this vertex
    // colour (display colour; stored linear as the renderer expects).
    void set_submesh(int index) { submesh_ = index; }
    void set_color(glm::vec4 display_color);
    void set_color(glm::vec3 display_color) { set_color(glm::vec4(display_color, 1.0f)); }
    // Placement of later geometry (positions by the matrix, normals by its
    // rotation part); identity by default.
    void set_transform(const glm::mat4& m) { transform_ = m; }
    void set_uv_scale(float s) { uv_scale_ = s; }
    // Normals of later triangles point away from this point (local space).
    void set_center(glm::vec3 c) { center_ = c; }
    // Each later triangle's colour is scaled by 1 +- jitter/2 from a hash of
    // its position, so facets of one colour still read apart.
    void set_jitter(float amount) { jitter_ = amount; }
    // Later triangles whose normal points up more than `min_up` (0..1) take
    // `cap_color` instead (snow on winter trees and rocks); 2 disables it.
    void set_cap(float min_up, glm::vec4 cap_display_color);

    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // Convex outline in the (z, y) plane extruded from x0 to x1 (track
    // sides, wedges).
    void extrude_x(const std::vector<glm::vec2>& zy, float x0, float x1);

    // Axis-aligned box.
    void box(glm::vec3 center, glm::vec3 size);
    // Box whose top edges are cut off by `bevel` (a low-poly armour plate).
    void bevel_box(glm::vec3 center, glm::vec3 size, float bevel);
    // Prism or frustum along +Y from `base`: n sides, bottom and top radius,
    // first corner at `phase` degrees, radii scaled by `stretch` in x and z.
    void frustum(glm::vec3 base, float r_bottom, float r_top, float height, int sides,
                 float phase = 0.0f, glm::vec2 stretch = {1, 1}, bool caps = true);
    // Cylinder along +Z from `base` (barrels, shells).
    void tube_z(glm::vec3 base, float r_start, float r_end, float length, int sides,
                bool caps = true);
    // A convex lump: an icosahedron with its corners pushed in and out by
    // `rough` (0..0.5) from a seed, scaled by `size` (rocks, bushes).
    void lump(glm::vec3 center, glm::vec3 size, float rough, std::uint32_t seed,
              int subdivisions = 0);

    engine::MeshPtr build();

private:
    glm::vec3 place(glm::vec3 p) const;
    engine::MeshPtr mesh_;
    int submesh_ = 0;
    glm::vec4 color_{1.0f};
    glm::mat4 transform_{1.0f};
    glm::vec3 center_{0.0f};
    float uv_scale_ = 1.0f;
    float jitter_ = 0.0f;
    float cap_min_up_ = 2.0f;
    glm::vec4 cap_color_{1.0f};
};

// sRGB hex (0xRRGGBB) as a display colour.
glm::vec4 hex(std::uint32_t rgb, float alpha = 1.0f);
// Display colour to linear and back.
glm::vec3 to_linear(glm::vec3 display);
glm::vec3 to_display(glm::vec3 linear);

}  // namespace treadfire::art
