// SPDX-License-Identifier: MIT
// The engine's renderer against a hand-written instanced GL 3.3 renderer
// drawing the same frame, in one process and one GL context (offscreen SDL
// driver, 1280x720), measured alternately in rounds.
//
// The scene is the render sandbox's arena (300 walls, 30 tanks, 500
// particles; no trails or HUD, which the hand-written side does not draw).
// After a warm-up it is exported once to plain arrays: each mesh's vertices
// and indices, every renderer's model matrix and linear colour grouped by
// mesh, the camera, the sun and a snapshot of the particles. The
// hand-written side then does, per frame, what any instanced renderer of a
// moving scene must: upload the instances and particles (sorted back to
// front), draw the shadow map (2048², 16 bits, one draw per mesh), the lit
// and shadowed view into a 4x multisampled target (one draw per mesh), the
// particles (one draw), resolve, and copy the frame to the window, with its
// own shaders, buffers and targets and no engine render code.
//
// Measured: the main thread's CPU time (CLOCK_THREAD_CPUTIME_ID) of one
// frame's drawing, up to and including glFinish: for the engine
// SdlDisplay::render (the world's simulation runs outside the clock), for
// the hand-written side its frame function. The table gives medians over
// all frames and the ratio engine / hand-written.
//
// Usage: bench_render_baseline [--rounds N] [--frames N] [--pictures DIR]
// (default 8 rounds of 30 frames; --pictures saves both frames as PNG there,
// to see that they show the same).
#include <SDL.h>
#include <time.h>

#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/RenderSystem.hpp"
#include "sandbox/RenderSandbox.hpp"

namespace {

// Window, hand-written targets and picture files share this size, so both sides fill the same
// number of pixels.
constexpr glm::ivec2 kSize{1280, 720};
constexpr int kShadowSize = 2048;  // the engine's default
constexpr int kSamples = 4;

// Reads the CPU time charged to the calling thread, so driver threads and time spent asleep stay
// out of it. The start point means nothing by itself; callers subtract two readings. 2 s and
// 500000000 ns give 2500 ms.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Takes its argument by value because it sorts, so the caller's list keeps its order. An even
// count yields the upper of the two middle values: {1, 2, 3, 4} gives v[2] = 3, and 240 frames
// give the 121st smallest. An empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Decodes a display colour with a plain 2.2 power, so 0.5 becomes about 0.218; the mesh fragment
// shader applies the inverse at its end. Negative channels are clamped first because pow is
// undefined for a negative base here.
glm::vec3 linear(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

// ---- the scene as plain arrays ------------------------------------------------

struct PlainMesh {
    std::vector<float> vertices;  // position xyz, normal xyz, colour rgba (linear)
    std::vector<std::uint32_t> indices;
};

// Copied byte for byte into the instance buffer, so order and size are a contract with the
// shaders: 20 floats, 80 bytes, the matrix columns at bytes 0, 16, 32 and 48 (attributes 3 to 6)
// and the colour at 64 (attribute 7).
struct PlainInstance {
    float model[16];
    float color[4];  // linear rgb, alpha
};

// Also uploaded as raw bytes: 32 per particle, with attribute 1 at byte 0 and attribute 2 at byte
// 16.
struct PlainParticle {
    float pos_size[4];
    float color[4];
};

struct PlainScene {
    std::vector<PlainMesh> meshes;
    // Instances grouped by mesh: group g is instances[first[g] .. first[g] + count[g]).
    std::vector<PlainInstance> instances;
    // Both run parallel to meshes. Two meshes with 300 and 30 instances give first = {0, 300} and
    // count = {300, 30}.
    std::vector<int> first, count;
    std::vector<PlainParticle> particles;
    // The view matrix is kept beside the combined one because the particles need it alone, for
    // their sort depth and for the camera's axes.
    glm::mat4 view{1.0f}, view_proj{1.0f}, light_view_proj{1.0f};
    glm::vec3 light_dir{0, -1, 0}, light_color{1.0f}, sky{0.5f}, ground{0.3f}, clear{0.0f};
};

// Walks the renderers once, opening a group the first time a mesh turns up, then flattens the
// groups so that one instanced draw can cover a whole mesh. The render system must have a main
// camera and a sun, since both are dereferenced.
PlainScene export_scene(engine::RenderSystem& rs) {
    PlainScene s;
    std::map<const engine::Mesh*, int> index;
    std::vector<std::vector<PlainInstance>> groups;
    for (engine::MeshRenderer* r : rs.mesh_renderers()) {
        if (!r->is_active_and_enabled() || !r->mesh()) continue;
        const engine::Mesh& m = *r->mesh();
        // The candidate index is the current mesh count, which is the slot a new mesh is about to
        // take. For a mesh seen before, emplace changes nothing and returns the existing entry, so
        // the instance joins that group.
        auto [it, fresh] = index.emplace(&m, static_cast<int>(s.meshes.size()));
        if (fresh) {
            PlainMesh pm;
            std::vector<glm::vec3> normals = m.normals;
            // Without one normal per position the normals are rebuilt from the triangles, starting
            // at zero so that the face normals can be summed.
            if (normals.size() != m.positions.size()) {
                normals.assign(m.positions.size(), glm::vec3(0.0f));
                for (const auto& sub : m.submeshes)
                    for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
                        // The cross product is left unnormalised: its length is twice the
                        // triangle's area, so large faces weigh more in a shared vertex's sum. The
                        // vertex shader normalises the result.
                        glm::vec3 f = glm::cross(m.positions[sub[i + 1]] - m.positions[sub[i]],
                                                 m.positions[sub[i + 2]] - m.positions[sub[i]]);
                        for (int k = 0; k < 3; ++k) normals[sub[i + k]] += f;
                    }
            }
            for (std::size_t i = 0; i < m.positions.size(); ++i) {
                // Vertices beyond the colour array get white, which leaves the instance colour
                // unchanged when the shader multiplies the two.
                glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
                glm::vec3 p = m.positions[i], n = normals[i];
                pm.vertices.insert(pm.vertices.end(),
                                   {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
            }
            // All submeshes go into one index list, which keeps the mesh to a single draw; the
            // material of submesh 0 therefore colours the whole of it.
            for (const auto& sub : m.submeshes)
                pm.indices.insert(pm.indices.end(), sub.begin(), sub.end());
            s.meshes.push_back(std::move(pm));
            groups.emplace_back();
        }
        const engine::MaterialPtr& mat = r->material_for_submesh(0);
        glm::vec4 c = mat ? mat->color : glm::vec4(1.0f);
        PlainInstance inst{};
        const glm::mat4 model = r->transform().local_to_world();
        // glm stores matrices by column, which is the order in which the four vec4 attributes of
        // i_model expect them.
        std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
        const glm::vec3 lc = linear(glm::vec3(c));
        // Alpha is an opacity and not a light intensity, so it skips the conversion to linear.
        inst.color[0] = lc.r, inst.color[1] = lc.g, inst.color[2] = lc.b, inst.color[3] = c.a;
        groups[static_cast<std::size_t>(it->second)].push_back(inst);
    }
    for (auto& g : groups) {
        // The start must be noted before the group is appended, while the instance count is still
        // the offset of its first element.
        s.first.push_back(static_cast<int>(s.instances.size()));
        s.count.push_back(static_cast<int>(g.size()));
        s.instances.insert(s.instances.end(), g.begin(), g.end());
    }
    for (engine::ParticleSystem* ps : rs.particle_systems())
        for (const engine::Particle& p : ps->particles())
            s.particles.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                                   {p.color.r, p.color.g, p.color.b, p.color.a}});

    engine::Camera* cam = rs.main_camera();
    const float aspect = static_cast<float>(kSize.x) / static_cast<float>(kSize.y);
    s.view = cam->view_matrix();
    // The projection goes on the left: a point is taken to view space first and then to clip
    // space.
    s.view_proj = cam->projection_matrix(aspect) * s.view;
    s.clear = glm::vec3(cam->clear_color);
    engine::Light* sun = rs.sun();
    s.light_dir = sun->direction();
    s.light_color = linear(sun->color) * sun->intensity;
    s.sky = linear(rs.settings().ambient_sky);
    s.ground = linear(rs.settings().ambient_ground);
    // A fixed box round the arena seen from the sun.
    const glm::vec3 up = std::abs(s.light_dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // lookAt builds its side axis from a cross product with up, which vanishes when the two are
    // parallel. For a sun straight overhead, direction (0, -1, 0), the z axis therefore stands in
    // as up.
    const glm::mat4 light_view = glm::lookAtLH(glm::vec3(0.0f), s.light_dir, up);
    // The box is 36 units wide, so a shadow texel covers about 36 / 2048 = 0.018 units. The eye
    // sits at the world origin, hence the negative near plane: half of the arena lies behind it.
    // The NO form gives depths from -1 to 1, which the fragment shader maps to 0 to 1.
    s.light_view_proj = glm::orthoLH_NO(-18.0f, 18.0f, -18.0f, 18.0f, -60.0f, 60.0f) * light_view;
    return s;
}

// ---- the hand-written renderer ---------------------------------------------

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in mat4 i_model;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_shadow;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_normal = normalize(mat3(i_model) * a_normal);
    v_color = a_color * i_color;
    v_shadow = u_light_view_proj * world;
    gl_Position = u_view_proj * world;
}
)";

// Ambient light blends by the normal's height: n.y = 1 takes the sky colour, -1 the ground and 0
// an even mix. Faces turned from the sun skip the shadow lookup, since their sun term is zero
// anyway. The final power encodes for display in the shader, as the target is plain RGBA8.
const char* kMeshFs = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in vec4 v_shadow;
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    float ndl = max(dot(n, -u_light_dir), 0.0);
    vec3 c = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    float lit = ndl > 0.0 ? texture(u_shadow_map, c) : 1.0;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 color = v_color.rgb * (ambient + u_light_color * ndl * lit);
    o_color = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), v_color.a);
}
)";

// Uses the same attribute locations as kMeshVs, so the vertex arrays built for the meshes serve
// both passes.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 i_model;
uniform mat4 u_light_view_proj;
void main() { gl_Position = u_light_view_proj * (i_model * vec4(a_position, 1.0)); }
)";

// Depth is written by the fixed pipeline, and the shadow framebuffer has no colour attachment to
// fill.
const char* kEmptyFs = R"(#version 330 core
void main() {}
)";

// Spreads each quad along the camera's right and up axes so that it faces the view. Corners run
// from -0.5 to 0.5, which makes the size a full width and lets adding 0.5 give texture coordinates
// from 0 to 1.
const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_pos_size;
layout(location = 2) in vec4 i_color;
uniform mat4 u_view_proj;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 w = i_pos_size.xyz + (u_right * a_corner.x + u_up * a_corner.y) * i_pos_size.w;
    v_uv = a_corner + 0.5;
    v_color = i_color;
    gl_Position = u_view_proj * vec4(w, 1.0);
}
)";

const char* kParticleFs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

// One triangle covers the window without a vertex buffer. Vertices 0, 1 and 2 give p = (0,0),
// (4,0) and (0,4), hence positions (-1,-1), (3,-1) and (-1,3); the visible part gets coordinates
// from 0 to 1.
const char* kPresentVs = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    v_uv = p * 0.5;
    gl_Position = vec4(p - 1.0, 0.0, 1.0);
}
)";

const char* kPresentFs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = vec4(texture(u_texture, v_uv).rgb, 1.0); }
)";

// Compiles both stages and links them. A shader that fails to compile prints its log and ends the
// process, so callers have no compile error to handle.
GLuint program(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            std::fprintf(stderr, "bench_render_baseline: shader: %s\n", log);
            std::exit(1);
        }
        glAttachShader(p, s);
        // An attached shader is merely marked for deletion here and lives on until its program
        // lets go of it.
        glDeleteShader(s);
    }
    glLinkProgram(p);
    return p;
}

// Needs a current GL context from construction onwards. It keeps a reference to the scene and
// reads it in each frame, so the scene must outlive it and keep its group layout.
class HandWritten {
public:
    explicit HandWritten(const PlainScene& scene) : s_(scene) {
        mesh_ = program(kMeshVs, kMeshFs);
        shadow_ = program(kShadowVs, kEmptyFs);
        particle_ = program(kParticleVs, kParticleFs);
        present_ = program(kPresentVs, kPresentFs);
        glGenBuffers(1, &instances_);
        for (const PlainMesh& m : s_.meshes) {
            Gpu g;
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * 4),
                         m.vertices.data(), GL_STATIC_DRAW);
            // The index buffer binding is stored in the vertex array, so this must happen while
            // g.vao is bound. The array buffer is instead captured by each glVertexAttribPointer
            // call.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4),
                         m.indices.data(), GL_STATIC_DRAW);
            const GLsizei stride = 10 * sizeof(float);
            // Offsets count floats and become bytes below: the colour starts at 6 * 4 = 24 within
            // a stride of 40.
            const int sizes[3] = {3, 3, 4}, offsets[3] = {0, 3, 6};
            for (GLuint a = 0; a < 3; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(offsets[a] * sizeof(float)));
            }
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            // A mat4 occupies four locations, 3 to 6, and the colour is 7. A divisor of 1 advances
            // them per instance. Their pointers are left to draw_meshes, because they depend on
            // where the group starts.
            for (GLuint a = 3; a <= 7; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            g.index_count = static_cast<GLsizei>(m.indices.size());
            gpu_.push_back(g);
        }
        // Particles: a unit quad and per-particle position, size and colour.
        glGenVertexArrays(1, &particle_vao_);
        glBindVertexArray(particle_vao_);
        // Corners are in triangle strip order, so four vertices make both triangles.
        const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        GLuint quad_vbo = 0;
        glGenBuffers(1, &quad_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, quad_vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenBuffers(1, &particle_vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, particle_vbo_);
        for (GLuint a = 1; a <= 2; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(PlainParticle),
                                  reinterpret_cast<void*>((a - 1) * 4 * sizeof(float)));
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        // The same soft puff the engine gives particles without a texture.
        std::vector<std::uint8_t> puff(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Maps texel centres to the range -1 to 1: x = 0 gives about -0.984 and x = 63
                // about 0.984, so the puff is symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Writes alpha alone; the colour bytes stay at 255 from the fill. The smoothstep
                // curve flattens both ends of the falloff: a = 0.5 gives 0.5 and is stored as 127,
                // while corners beyond radius 1 were clamped to 0.
                puff[static_cast<std::size_t>(y * 64 + x) * 4 + 3] =
                    static_cast<std::uint8_t>(a * a * (3.0f - 2.0f * a) * 255.0f);
            }
        glGenTextures(1, &puff_);
        glBindTexture(GL_TEXTURE_2D, puff_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, puff.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        make_targets();
        // Uniforms that never change.
        glUseProgram(mesh_);
        // glUniform calls act on the program in use, so each block below first selects its own.
        // The matrices can be set once because the exported camera and sun stand still.
        glUniformMatrix4fv(glGetUniformLocation(mesh_, "u_view_proj"), 1, GL_FALSE,
                           glm::value_ptr(s_.view_proj));
        glUniformMatrix4fv(glGetUniformLocation(mesh_, "u_light_view_proj"), 1, GL_FALSE,
                           glm::value_ptr(s_.light_view_proj));
        glUniform3fv(glGetUniformLocation(mesh_, "u_light_dir"), 1, glm::value_ptr(s_.light_dir));
        glUniform3fv(glGetUniformLocation(mesh_, "u_light_color"), 1,
                     glm::value_ptr(s_.light_color));
        glUniform3fv(glGetUniformLocation(mesh_, "u_sky"), 1, glm::value_ptr(s_.sky));
        glUniform3fv(glGetUniformLocation(mesh_, "u_ground"), 1, glm::value_ptr(s_.ground));
        // Texture unit 1 here has to match the unit frame() binds the shadow map to; unit 0 serves
        // the puff and the final copy.
        glUniform1i(glGetUniformLocation(mesh_, "u_shadow_map"), 1);
        glUseProgram(shadow_);
        glUniformMatrix4fv(glGetUniformLocation(shadow_, "u_light_view_proj"), 1, GL_FALSE,
                           glm::value_ptr(s_.light_view_proj));
        glUseProgram(particle_);
        glUniformMatrix4fv(glGetUniformLocation(particle_, "u_view_proj"), 1, GL_FALSE,
                           glm::value_ptr(s_.view_proj));
        // The inverse view takes camera space to world space, so its first two columns are the
        // camera's right and up axes in the world.
        const glm::mat4 inv = glm::inverse(s_.view);
        glUniform3fv(glGetUniformLocation(particle_, "u_right"), 1,
                     glm::value_ptr(glm::vec3(inv[0])));
        glUniform3fv(glGetUniformLocation(particle_, "u_up"), 1, glm::value_ptr(glm::vec3(inv[1])));
        glUniform1i(glGetUniformLocation(particle_, "u_texture"), 0);
        glUseProgram(present_);
        glUniform1i(glGetUniformLocation(present_, "u_texture"), 0);
        glUseProgram(0);
    }

    // Counts the mesh draws of both passes and the particle draw, so two per mesh plus one. The
    // resolve and the copy to the window are not included.
    int draws() const { return draws_; }
    // The last frame, RGBA rows top first.
    std::vector<std::uint8_t> pixels() const {
        std::vector<std::uint8_t> up(static_cast<std::size_t>(kSize.x * kSize.y) * 4),
            rgba(up.size());
        // Reads the resolved texture's framebuffer, so frame() must have run before.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_fbo_);
        glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        const std::size_t row = static_cast<std::size_t>(kSize.x) * 4;
        // GL returns the bottom row first: output row 0 is taken from row 719.
        for (int y = 0; y < kSize.y; ++y)
            std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                        up.data() + static_cast<std::size_t>(kSize.y - 1 - y) * row, row);
        // Forces the picture opaque, whatever alpha the meshes left in the target.
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return rgba;
    }
    // Mesh instances drawn per frame: each in the shadow map and in the view.
    int instances_drawn() const { return 2 * static_cast<int>(s_.instances.size()); }

    // The order matters: the shadow map must be complete before the view samples it, and the
    // particles blend over finished opaque geometry. The resolve then precedes the copy, which
    // reads a single-sampled texture.
    void frame() {
        draws_ = 0;
        // The instances and particles of a moving scene go up every frame.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // Respecifying the whole buffer lets the driver hand out new storage instead of waiting
        // for a draw that still reads the old one.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(s_.instances.size() * sizeof(PlainInstance)),
                     s_.instances.data(), GL_STREAM_DRAW);
        // Back to front, keyed once per particle.
        sorted_.clear();
        for (std::size_t i = 0; i < s_.particles.size(); ++i) {
            const float* p = s_.particles[i].pos_size;
            // Sorting small pairs of depth and index avoids moving whole particles and transforms
            // each position once, not once per comparison.
            sorted_.push_back({(s_.view * glm::vec4(p[0], p[1], p[2], 1.0f)).z, i});
        }
        // View z grows with distance, so descending order puts the farthest particle first, as
        // alpha blending needs.
        std::sort(sorted_.begin(), sorted_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        particle_upload_.clear();
        for (const auto& [depth, i] : sorted_) particle_upload_.push_back(s_.particles[i]);

        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Clearing depth obeys this mask, so it must be on before both clears below.
        glDepthMask(GL_TRUE);

        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the sun, more so on steep slopes, so that a lit
        // surface does not shadow itself through limited depth precision. It is switched off again
        // before the view is drawn.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadow_);
        draw_meshes();
        glDisable(GL_POLYGON_OFFSET_FILL);

        glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
        glViewport(0, 0, kSize.x, kSize.y);
        glClearColor(s_.clear.r, s_.clear.g, s_.clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(mesh_);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_tex_);
        draw_meshes();
        // Unit 1 is still active here, so this releases the shadow map before the next frame
        // renders into it.
        glBindTexture(GL_TEXTURE_2D, 0);

        glUseProgram(particle_);
        glActiveTexture(GL_TEXTURE0);
        // Bound again in each frame because the copy to the window leaves the frame texture on
        // unit 0.
        glBindTexture(GL_TEXTURE_2D, puff_);
        glEnable(GL_BLEND);
        // Colour blends by the particle's alpha, while the factors zero and one keep the target's
        // own alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Particles are still tested against depth, so walls hide them, but they write none and
        // cannot cut holes into one another.
        glDepthMask(GL_FALSE);
        glBindVertexArray(particle_vao_);
        glBindBuffer(GL_ARRAY_BUFFER, particle_vbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particle_upload_.size() * sizeof(PlainParticle)),
                     particle_upload_.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4,
                              static_cast<GLsizei>(particle_upload_.size()));
        ++draws_;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);

        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_fbo_);
        // The blit averages the samples into the plain texture. Resolving needs rectangles of
        // equal size, which both targets have.
        glBlitFramebuffer(0, 0, kSize.x, kSize.y, 0, 0, kSize.x, kSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(present_);
        glBindTexture(GL_TEXTURE_2D, frame_tex_);
        glBindVertexArray(present_vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // Swaps whichever window is current in SDL, so the caller's display must still be current
        // on this thread.
        SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
    }

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei index_count = 0;
    };

    // Draws each mesh group once with whatever program and framebuffer the caller has bound, which
    // lets the shadow and view passes share it.
    void draw_meshes() {
        for (std::size_t g = 0; g < gpu_.size(); ++g) {
            glBindVertexArray(gpu_[g].vao);
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            // GL 3.3 has no base instance for draws, so the group's start goes into the attribute
            // pointers instead. A group starting at instance 300 begins at byte 300 * 80 = 24000,
            // with its colour 64 bytes further on.
            const std::size_t base = static_cast<std::size_t>(s_.first[g]) * sizeof(PlainInstance);
            for (GLuint a = 0; a < 5; ++a)
                glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(PlainInstance),
                                      reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
            glDrawElementsInstanced(GL_TRIANGLES, gpu_[g].index_count, GL_UNSIGNED_INT, nullptr,
                                    s_.count[g]);
            ++draws_;
        }
    }

    void make_targets() {
        glGenFramebuffers(1, &shadow_fbo_);
        glGenTextures(1, &shadow_tex_);
        glBindTexture(GL_TEXTURE_2D, shadow_tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Compare mode is what sampler2DShadow requires: a lookup returns how far the point passes
        // the depth test. With linear filtering, neighbouring results may be blended, which
        // softens the edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
        GLenum none = GL_NONE;
        // With no colour attachment, the draw and read buffers are turned off so that the
        // framebuffer counts as complete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);

        GLuint rb[2];
        glGenRenderbuffers(2, rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, kSize.x, kSize.y);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
        // The sample count must equal that of the colour buffer, or the framebuffer would be
        // incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, kSize.x,
                                         kSize.y);
        glGenFramebuffers(1, &scene_fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);

        glGenTextures(1, &frame_tex_);
        glBindTexture(GL_TEXTURE_2D, frame_tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize.x, kSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps. This texture has a single level and would
        // be unusable for sampling without this line.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenFramebuffers(1, &frame_fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, frame_fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame_tex_, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Holds no attributes, but a core profile needs some vertex array bound even for a draw
        // that uses gl_VertexID alone.
        glGenVertexArrays(1, &present_vao_);
    }

    const PlainScene& s_;
    GLuint mesh_ = 0, shadow_ = 0, particle_ = 0, present_ = 0;
    GLuint instances_ = 0, particle_vao_ = 0, particle_vbo_ = 0, puff_ = 0, present_vao_ = 0;
    GLuint shadow_fbo_ = 0, shadow_tex_ = 0, scene_fbo_ = 0, frame_fbo_ = 0, frame_tex_ = 0;
    std::vector<Gpu> gpu_;
    // This list and the upload list are members so that their capacity carries over between frames
    // and clearing them does not cause new allocations.
    std::vector<std::pair<float, std::size_t>> sorted_;
    std::vector<PlainParticle> particle_upload_;
    int draws_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 8, frames = 30;
    std::string pictures;
    for (int i = 1; i < argc; ++i) {
        // A flag given last, without its value, fails this test and ends at the usage text with
        // exit code 2.
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            // atoi yields 0 for text that is not a number, and the maximum turns that into 1, so
            // at least one frame is measured.
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) {
            pictures = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: bench_render_baseline [--rounds N] [--frames N] [--pictures DIR]\n");
            return 2;
        }
    }
    // The final 0 keeps a driver already chosen in the environment. It has to be set before the
    // display exists, as SDL reads it when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    using namespace treadfire::sandbox::render_scenes;
    GlWorld g(kSize);
    if (!g.display) {
        std::fprintf(stderr, "bench_render_baseline: no offscreen GL: %s\n", g.error.c_str());
        return 1;
    }
    ArenaOptions o;
    o.trails = 0;  // the hand-written side draws no trails
    arena(*g.world, o);
    // Shadow size and sample count are set to the hand-written side's values so that both do
    // comparable work.
    g.rs().settings().shadow_map_size = kShadowSize;
    g.rs().settings().msaa_samples = kSamples;
    // Warm up: uploads, shader variants, the particle systems filled.
    for (int i = 0; i < 90; ++i) g.frame();
    glFinish();
    // Exported after the warm-up so that the snapshot holds live particles. Declared before hand,
    // it is also destroyed after it, as the stored reference requires.
    const PlainScene scene = export_scene(g.rs());
    HandWritten hand(scene);
    // Gets first-use costs, such as the driver's shader work and buffer growth, out of the way
    // before the clock runs.
    for (int i = 0; i < 10; ++i) hand.frame();
    glFinish();
    if (!pictures.empty()) {
        std::string error;
        glm::ivec2 size;
        // If the engine's picture fails, the second is not attempted. A failure is reported but
        // does not stop the measurement.
        if (!engine::write_png(pictures + "/engine.png", kSize.x, kSize.y, g.pixels(size), error) ||
            !engine::write_png(pictures + "/hand_written.png", kSize.x, kSize.y, hand.pixels(),
                               error))
            std::fprintf(stderr, "bench_render_baseline: %s\n", error.c_str());
    }

    std::vector<double> engine_ms, hand_ms;
    // Alternating blocks of frames spread slow changes, such as clock speed or other load, over
    // both sides.
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < frames; ++i) {
            g.world->frame(1.0 / 60.0);
            const double t0 = thread_cpu_ms();
            g.display->render(*g.world);
            // Inside the clock, so that work the driver put off until now is charged to the frame
            // that caused it.
            glFinish();
            engine_ms.push_back(thread_cpu_ms() - t0);
        }
        for (int i = 0; i < frames; ++i) {
            const double t0 = thread_cpu_ms();
            hand.frame();
            glFinish();
            hand_ms.push_back(thread_cpu_ms() - t0);
        }
    }
    const engine::RenderStats& st = g.rs().stats();
    const double e = median(engine_ms), h = median(hand_ms);
    std::printf("%-28s %10s %8s %10s %10s\n", "", "cpu ms", "draws", "instances", "particles");
    // Draws and instances come from the engine's last frame, while the particle count in both rows
    // is that of the exported snapshot.
    std::printf("%-28s %10.3f %8d %10d %10zu\n", "engine renderer", e, st.draw_calls, st.instances,
                scene.particles.size());
    std::printf("%-28s %10.3f %8d %10d %10zu\n", "hand-written GL 3.3", h, hand.draws(),
                hand.instances_drawn(), scene.particles.size());
    // A median of 0 would make the ratio meaningless, so 0 is printed then. Otherwise 3.0 ms
    // against 2.0 ms prints 1.50x.
    std::printf(
        "renderer CPU / hand-written: %.2fx (aim <= 1.5x); medians of %d frames each, "
        "%d alternating rounds\n",
        h > 0 ? e / h : 0.0, rounds * frames, rounds);
    return 0;
}
