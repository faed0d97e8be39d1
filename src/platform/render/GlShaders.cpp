// SPDX-License-Identifier: MIT
// The renderer's shader programs: meshes (lit, shadowed, fogged, graded),
// the shadow map's depth, camera-facing particles, and the coloured textured
// triangles of trails, 3D texts and the UI.
#include "engine/core/Log.hpp"
#include "platform/render/GlRendererImpl.hpp"

namespace engine {

namespace {

// Holds the GLSL sources as strings and builds them into programs in three groups: sprites, the 3D
// view, and the copy to the window. Attribute locations are fixed in the sources and must match
// the vertex layouts set up in GlResources.cpp. Each build function also ties the samplers to
// texture units, so draws only have to bind textures to those units. In the mesh shader below, the
// shadow lookup point is moved along the normal by u_normal_bias, which keeps a surface from
// shadowing itself.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_m0;
layout(location = 5) in vec4 i_m1;
layout(location = 6) in vec4 i_m2;
layout(location = 7) in vec4 i_m3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_st;
layout(location = 10) in vec4 i_extra;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
uniform float u_normal_bias;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
out vec4 v_shadow;
flat out vec4 v_extra;
// Colours arrive linear: the renderer converts them once on the CPU.
void main() {
    mat4 model = mat4(i_m0, i_m1, i_m2, i_m3);
    vec4 world = model * vec4(a_position, 1.0);
    vec3 n = mat3(model) * a_normal;
    n = dot(n, n) > 1e-12 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    v_normal = n;
    v_uv = a_uv * i_st.xy + i_st.zw;
    v_color = a_color * i_color;
    v_world = world.xyz;
    v_shadow = u_light_view_proj * vec4(world.xyz + n * u_normal_bias, 1.0);
    v_extra = i_extra;
    gl_Position = u_view_proj * world;
}
)";

// Texture colours are made linear, then lighting, emission, fog and grading are applied in that
// order, and the result is encoded with 1/2.2 at the end. Points outside the shadow map count as
// lit. Ambient light goes from u_ground for normals facing down to u_sky for those facing up. Fog
// runs from u_fog.x to u_fog.y: with 20 and 60, a distance of 30 mixes in a quarter. u_grade.w is
// the saturation, where 0 is grey and 1 leaves the colour alone.
constexpr const char* kMeshFs = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
in vec4 v_shadow;
flat in vec4 v_extra;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform float u_shadows;
uniform vec3 u_camera_pos;
uniform vec4 u_fog;
uniform vec3 u_fog_color;
uniform vec4 u_grade;
out vec4 o_color;
float lit_fraction(vec4 p) {
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    return texture(u_shadow_map, c);
}
void main() {
    vec4 tex = texture(u_texture, v_uv);
    vec4 base = v_color * vec4(pow(tex.rgb, vec3(2.2)), tex.a);
    int flags = int(v_extra.w + 0.5);
    vec3 color = base.rgb;
    if ((flags & 1) == 0) {
        vec3 n = normalize(v_normal);
        float ndl = max(dot(n, -u_light_dir), 0.0);
        float s = ((flags & 2) != 0 && u_shadows > 0.5 && ndl > 0.0) ? lit_fraction(v_shadow) : 1.0;
        vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + u_light_color * (ndl * s));
    }
    color += v_extra.rgb;
    if (u_fog.z > 0.5) {
        float d = distance(v_world, u_camera_pos);
        color = mix(color, u_fog_color, clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0));
    }
    color *= u_grade.rgb;
    float grey = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(grey), color, u_grade.w);
    o_color = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
)";

// Draws from the same vertex arrays as the mesh shader, so it uses the same locations and skips 1
// to 3. The world position must be computed as in kMeshVs, or shadows would part from their
// meshes.
constexpr const char* kShadowVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_m0;
layout(location = 5) in vec4 i_m1;
layout(location = 6) in vec4 i_m2;
layout(location = 7) in vec4 i_m3;
uniform mat4 u_light_view_proj;
void main() {
    gl_Position = u_light_view_proj * (mat4(i_m0, i_m1, i_m2, i_m3) * vec4(a_position, 1.0));
}
)";

// Nothing to output: the depth is written without the shader's help, and the shadow frame buffer
// has no colour attachment.
constexpr const char* kShadowFs = R"(
void main() {}
)";

// With size 2 at distance 10 the pull is 1 and the size becomes 2 * 9 / 10 = 1.8; 1.8 at 9 looks
// as large as 2 at 10. The checks against 1e-4 avoid dividing by zero when the eye is on the
// particle. The v coordinate is flipped, so the upper corners read the texture's first row.
constexpr const char* kParticleVs = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_pos_size;
layout(location = 2) in vec4 i_color;
uniform mat4 u_view_proj;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_eye;
out vec2 v_uv;
out vec4 v_color;
// A billboard stands upright to the view, so near the ground its lower half
// would sink in and be cut by a straight edge. It is pulled toward the eye
// by half its size (at most half the way) and shrunk by the same ratio, so
// it covers the same pixels but clears the surface it rests on.
void main() {
    vec3 to_eye = u_eye - i_pos_size.xyz;
    float dist = length(to_eye);
    float pull = dist > 1e-4 ? min(0.5 * i_pos_size.w, 0.5 * dist) : 0.0;
    vec3 centre = dist > 1e-4 ? i_pos_size.xyz + to_eye * (pull / dist) : i_pos_size.xyz;
    float size = dist > 1e-4 ? i_pos_size.w * (dist - pull) / dist : i_pos_size.w;
    vec3 w = centre + (u_right * a_corner.x + u_up * a_corner.y) * size;
    v_uv = vec2(a_corner.x + 0.5, 0.5 - a_corner.y);
    v_color = i_color;
    gl_Position = u_view_proj * vec4(w, 1.0);
}
)";

// Trails, 3D texts and the UI: coloured, textured triangles.
constexpr const char* kSpriteVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Shared by the sprite and particle programs, so both vertex shaders must output v_uv and v_color.
// With the mask on, the texture's red channel only scales the alpha; otherwise the whole texel
// tints the colour. Colours are written as given, with no gamma conversion.
constexpr const char* kSpriteFs = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alpha_mask;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = u_alpha_mask > 0.5 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
}
)";

// The finished frame over the whole window: one triangle covering it.
constexpr const char* kPresentVs = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    v_uv = p * 0.5;
    gl_Position = vec4(p - 1.0, 0.0, 1.0);
}
)";

// Vertices 0, 1 and 2 of the shader above land at (-1, -1), (3, -1) and (-1, 3), so the visible
// part gets uv from 0 to 1. Alpha is forced to 1 to keep the window opaque.
constexpr const char* kPresentFs = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = vec4(texture(u_texture, v_uv).rgb, 1.0);
}
)";

}  // namespace

bool GlRenderer::Impl::build_programs(std::string& error) {
    if (!sprite_program.build("sprite", kSpriteVs, kSpriteFs, error)) return false;
    // glUniform1i sets the program in use, so use() has to come first. The value stays with the
    // program and need not be set again per draw.
    sprite_program.use();
    glUniform1i(sprite_program.uniform("u_texture"), 0);
    return true;
}

bool GlRenderer::Impl::ensure_scene_programs() {
    // Both outcomes are remembered, so a failed build is neither tried nor logged again on later
    // frames.
    if (scene_programs != 0) return scene_programs > 0;
    std::string error;
    if (!mesh_program.build("mesh", kMeshVs, kMeshFs, error) ||
        !shadow_program.build("shadow", kShadowVs, kShadowFs, error) ||
        !particle_program.build("particle", kParticleVs, kSpriteFs, error)) {
        log_error("3D view not drawn: " + error);
        scene_programs = -1;
        return false;
    }
    // The shadow program is left out because it samples no texture.
    for (GlProgram* p : {&mesh_program, &particle_program}) {
        p->use();
        glUniform1i(p->uniform("u_texture"), 0);
    }
    mesh_program.use();
    // Needs a unit of its own: GL refuses a draw when samplers of different types in one program,
    // here sampler2D and sampler2DShadow, point to the same unit.
    glUniform1i(mesh_program.uniform("u_shadow_map"), 1);
    scene_programs = 1;
    return true;
}

// Does not touch present_ready, so remembering that the program was built is up to the caller.
bool GlRenderer::Impl::build_present_program(std::string& error) {
    if (!present_program.build("present", kPresentVs, kPresentFs, error)) return false;
    present_program.use();
    glUniform1i(present_program.uniform("u_texture"), 0);
    return true;
}

}  // namespace engine
