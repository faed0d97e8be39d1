#include "platform/render/GlRenderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GlProgram.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace engine {

namespace {

// ---------------------------------------------------------------- shaders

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

constexpr const char* kShadowFs = R"(
void main() {}
)";

constexpr const char* kParticleVs = R"(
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

// ---------------------------------------------------------------- data

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 st;     // uv scale xy, offset zw
    glm::vec4 extra;  // emission rgb, flags (1 unlit, 2 receives shadows)
};
static_assert(sizeof(Instance) == 28 * sizeof(float));

struct ParticleInstance {
    glm::vec4 pos_size;
    glm::vec4 color;
};

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct GpuMesh {
    std::weak_ptr<Mesh> source;
    std::uint64_t version = 0;
    int id = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> submeshes;  // first index, count
};

struct GpuTexture {
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    int id = 0;
    GLuint name = 0;
};

// What may share one instanced draw: the same mesh part, texture and blend.
struct BatchKey {
    int mesh = 0;
    int submesh = 0;
    int texture = 0;
    int blend = 0;
    auto tie() const { return std::tie(blend, mesh, submesh, texture); }
    bool operator==(const BatchKey& o) const { return tie() == o.tie(); }
};

struct DrawItem {
    BatchKey key;
    GpuMesh* mesh;
    GLuint texture;
    float depth;  // view distance, for sorting transparent items
    Instance instance;
};

struct SpriteBatch {
    GLuint texture;
    bool alpha_mask;
    BlendMode blend;
    std::size_t first, count;  // vertices
};

glm::vec3 to_linear(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

void set_blend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Keep the frame's alpha at 1 so screenshots stay opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void free_mesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

// Particles and trails always blend: an opaque material (or none) draws as
// transparent.
BlendMode blend_of(const Material* m) {
    return m && m->blend != BlendMode::Opaque ? m->blend : BlendMode::Transparent;
}

// A single-sample colour texture of `size` as the frame buffer's only
// attachment; creates the objects on first use.
void make_color_target(GLuint& fbo, GLuint& texture, glm::ivec2 size) {
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

}  // namespace

// ---------------------------------------------------------------- impl

struct GlRenderer::Impl {
    GlProgram mesh_program, shadow_program, particle_program, sprite_program;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    int next_mesh_id = 1, next_texture_id = 1;
    std::uint64_t frames = 0;

    GLuint instance_vbo = 0;
    GLuint particle_vao = 0, particle_quad_vbo = 0, particle_vbo = 0;
    GLuint sprite_vao = 0, sprite_vbo = 0;
    TexturePtr white, puff;

    // Targets: the 3D view (maybe multisampled) at the render scale, its
    // single-sample resolve when scaled, and the full-size frame.
    int samples = 4, max_samples = 1;
    glm::ivec2 scene_size{0}, frame_size{0};
    int scene_samples = 0;
    GLuint scene_fbo = 0, scene_color = 0, scene_depth = 0;
    GLuint resolve_fbo = 0, resolve_color = 0;
    GLuint frame_fbo = 0, frame_color = 0;
    bool has_frame = false;

    GLuint shadow_fbo = 0, shadow_tex = 0;
    int shadow_size = 0;
    float shadow_texel_world = 0.0f;

    std::vector<DrawItem> items, shadow_items;
    std::vector<Instance> instance_data;
    std::vector<ParticleInstance> particle_data;
    std::vector<SpriteVertex> sprite_data;
    std::vector<SpriteBatch> sprite_batches;
    RenderStats stats;

    ~Impl();
    bool init(std::string& error);
    GpuMesh* gpu_mesh(const MeshPtr& mesh);
    GLuint gpu_texture(const TexturePtr& texture, int* id = nullptr);
    void purge();
    void ensure_targets(glm::ivec2 frame, glm::ivec2 scene);
    void ensure_shadow_map(int size);
    void bind_instances(std::size_t first);

    void gather(RenderSystem& rs, const glm::mat4& view);
    bool shadow_pass(RenderSystem& rs, const Camera& cam, float aspect, glm::mat4& light_vp);
    void draw_items(std::size_t first, std::size_t count, bool shadow);
    void draw_particles(RenderSystem& rs, const glm::mat4& view_proj, const glm::mat4& view);
    void add_sprite_quad(const glm::vec3 (&corners)[4], glm::vec4 uv, glm::vec4 color, GLuint tex,
                         bool mask, BlendMode blend);
    // Corners in order round the quad; joins the last batch where it can.
    void add_sprite_quad(const SpriteVertex (&v)[4], GLuint tex, bool mask, BlendMode blend);
    void build_trails(RenderSystem& rs, glm::vec3 eye);
    void build_texts(RenderSystem& rs, const Camera& cam);
    void draw_sprites(const glm::mat4& mvp);
    void draw_ui(RenderSystem& rs, glm::ivec2 size);
};

GlRenderer::Impl::~Impl() {
    for (auto& [k, m] : meshes) free_mesh(m);
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.name);
    GLuint buffers[] = {instance_vbo, particle_quad_vbo, particle_vbo, sprite_vbo};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {particle_vao, sprite_vao};
    glDeleteVertexArrays(2, vaos);
    GLuint fbos[] = {scene_fbo, resolve_fbo, frame_fbo, shadow_fbo};
    glDeleteFramebuffers(4, fbos);
    GLuint rbs[] = {scene_color, scene_depth};
    glDeleteRenderbuffers(2, rbs);
    GLuint texs[] = {resolve_color, frame_color, shadow_tex};
    glDeleteTextures(3, texs);
}

bool GlRenderer::Impl::init(std::string& error) {
    if (!mesh_program.build("mesh", kMeshVs, kMeshFs, error)) return false;
    if (!shadow_program.build("shadow", kShadowVs, kShadowFs, error)) return false;
    if (!particle_program.build("particle", kParticleVs, kSpriteFs, error)) return false;
    if (!sprite_program.build("sprite", kSpriteVs, kSpriteFs, error)) return false;
    for (GlProgram* p : {&mesh_program, &particle_program, &sprite_program}) {
        p->use();
        glUniform1i(p->uniform("u_texture"), 0);
    }
    mesh_program.use();
    glUniform1i(mesh_program.uniform("u_shadow_map"), 1);
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);

    glGenBuffers(1, &instance_vbo);

    glGenVertexArrays(1, &particle_vao);
    glBindVertexArray(particle_vao);
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &particle_quad_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, particle_quad_vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particle_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo);
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>((a - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }

    glGenVertexArrays(1, &sprite_vao);
    glBindVertexArray(sprite_vao);
    glGenBuffers(1, &sprite_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    white = Texture::white();
    // A soft round puff for particles without a texture of their own.
    puff = std::make_shared<Texture>(64, 64, glm::u8vec4(255, 255, 255, 0));
    puff->name = "particle puff";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = a * a * (3.0f - 2.0f * a);
            puff->set_pixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255.0f)});
        }
    return glGetError() == GL_NO_ERROR || (error = "GL error during set-up", false);
}

GpuMesh* GlRenderer::Impl::gpu_mesh(const MeshPtr& mesh) {
    GpuMesh& g = meshes[mesh.get()];
    if (g.vao && !g.source.expired() && g.source.lock() == mesh && g.version == mesh->version())
        return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    if (g.source.lock() != mesh) g.id = next_mesh_id++;
    g.source = mesh;
    g.version = mesh->version();

    // Interleaved: position, normal, uv, colour.
    const Mesh& m = *mesh;
    const std::size_t n = m.positions.size();
    std::vector<glm::vec3> normals = m.normals;
    if (normals.size() != n) {
        // No normals given: average the face normals around each vertex.
        normals.assign(n, glm::vec3(0.0f));
        for (auto& sub : m.submeshes)
            for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
                std::uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
                if (a >= n || b >= n || c >= n) continue;
                glm::vec3 f =
                    glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
                normals[a] += f;
                normals[b] += f;
                normals[c] += f;
            }
    }
    std::vector<float> data;
    data.reserve(n * 12);
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec3 p = m.positions[i], nn = normals[i];
        glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
        c = glm::vec4(to_linear(glm::vec3(c)), c.a);
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    std::vector<std::uint32_t> indices;
    g.submeshes.clear();
    for (auto& sub : m.submeshes) {
        auto first = static_cast<std::uint32_t>(indices.size());
        // Indices past the vertex arrays would read garbage; drop those triangles.
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3)
            if (sub[i] < n && sub[i + 1] < n && sub[i + 2] < n)
                indices.insert(indices.end(), {sub[i], sub[i + 1], sub[i + 2]});
        g.submeshes.emplace_back(first, static_cast<std::uint32_t>(indices.size()) - first);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    const int offsets[4] = {0, 3, 6, 8};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsets[a] * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
    for (GLuint a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &g;
}

GLuint GlRenderer::Impl::gpu_texture(const TexturePtr& texture, int* id) {
    const TexturePtr& t = texture ? texture : white;
    GpuTexture& g = textures[t.get()];
    if (id) *id = 0;
    if (g.name && g.source.lock() == t && g.version == t->version()) {
        if (id) *id = g.id;
        return g.name;
    }
    if (!g.name) glGenTextures(1, &g.name);
    if (g.source.lock() != t) g.id = next_texture_id++;
    g.source = t;
    g.version = t->version();
    glBindTexture(GL_TEXTURE_2D, g.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    GLint mag = t->linear_filter ? GL_LINEAR : GL_NEAREST;
    GLint min = t->linear_filter ? (t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                                 : (t->mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (id) *id = g.id;
    return g.name;
}

void GlRenderer::Impl::purge() {
    // Meshes and textures nobody holds any more give back their GL objects.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            free_mesh(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::Impl::ensure_targets(glm::ivec2 frame, glm::ivec2 scene) {
    int want_samples = std::clamp(samples, 1, std::max(1, max_samples));
    if (frame != frame_size) {
        frame_size = frame;
        make_color_target(frame_fbo, frame_color, frame);
        has_frame = false;
    }
    if (scene != scene_size || want_samples != scene_samples) {
        scene_size = scene;
        scene_samples = want_samples;
        if (!scene_fbo) {
            glGenFramebuffers(1, &scene_fbo);
            glGenRenderbuffers(1, &scene_color);
            glGenRenderbuffers(1, &scene_depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, scene_color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, scene_samples > 1 ? scene_samples : 0,
                                         GL_RGBA8, scene.x, scene.y);
        glBindRenderbuffer(GL_RENDERBUFFER, scene_depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, scene_samples > 1 ? scene_samples : 0,
                                         GL_DEPTH_COMPONENT24, scene.x, scene.y);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  scene_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  scene_depth);
        // A multisampled view cannot be scaled while resolving; it resolves
        // into a same-size buffer first.
        make_color_target(resolve_fbo, resolve_color, scene);
    }
}

void GlRenderer::Impl::ensure_shadow_map(int size) {
    if (size == shadow_size && shadow_fbo) return;
    shadow_size = size;
    if (!shadow_fbo) {
        glGenFramebuffers(1, &shadow_fbo);
        glGenTextures(1, &shadow_tex);
    }
    glBindTexture(GL_TEXTURE_2D, shadow_tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void GlRenderer::Impl::gather(RenderSystem& rs, const glm::mat4& view) {
    items.clear();
    shadow_items.clear();
    static const Material fallback("Default-Material");
    for (MeshRenderer* r : rs.mesh_renderers()) {
        if (!r->is_active_and_enabled() || !r->mesh() || r->mesh()->positions.empty()) continue;
        GpuMesh* gm = gpu_mesh(r->mesh());
        const glm::mat4 model = r->transform().local_to_world();
        const float depth = (view * model[3]).z;
        for (std::size_t s = 0; s < gm->submeshes.size(); ++s) {
            if (gm->submeshes[s].second == 0) continue;
            const MaterialPtr& mp = r->material_for_submesh(s);
            const Material& m = mp ? *mp : fallback;
            DrawItem it;
            it.mesh = gm;
            it.key.mesh = gm->id;
            it.key.submesh = static_cast<int>(s);
            it.texture = gpu_texture(m.main_texture, &it.key.texture);
            it.key.blend = static_cast<int>(m.blend);
            it.depth = depth;
            float flags = (m.unlit ? 1.0f : 0.0f) + (r->receive_shadows ? 2.0f : 0.0f);
            it.instance = {model, glm::vec4(to_linear(glm::vec3(m.color)), m.color.a),
                           glm::vec4(m.main_texture_scale, m.main_texture_offset),
                           glm::vec4(to_linear(m.emission), flags)};
            if (r->cast_shadows && m.blend == BlendMode::Opaque) shadow_items.push_back(it);
            items.push_back(it);
        }
    }
    // Opaque items grouped into batches; blended ones back to front, merged
    // only where neighbours share a batch.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        bool ta = a.key.blend != 0, tb = b.key.blend != 0;
        if (ta != tb) return tb;
        if (!ta) return a.key.tie() < b.key.tie();
        return a.depth > b.depth;
    });
    std::stable_sort(
        shadow_items.begin(), shadow_items.end(), [](const DrawItem& a, const DrawItem& b) {
            return std::tie(a.key.mesh, a.key.submesh) < std::tie(b.key.mesh, b.key.submesh);
        });
    instance_data.clear();
    instance_data.reserve(items.size() + shadow_items.size());
    for (auto& it : items) instance_data.push_back(it.instance);
    for (auto& it : shadow_items) instance_data.push_back(it.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data.size() * sizeof(Instance)),
                 instance_data.data(), GL_STREAM_DRAW);
}

void GlRenderer::Impl::bind_instances(std::size_t first) {
    const std::size_t base = first * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
    for (GLuint a = 0; a < 7; ++a)
        glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + a * sizeof(glm::vec4)));
}

void GlRenderer::Impl::draw_items(std::size_t first, std::size_t count, bool shadow) {
    const auto& list = shadow ? shadow_items : items;
    const std::size_t instance_base = shadow ? items.size() : 0;
    std::size_t i = first;
    int blend = -1;
    while (i < first + count) {
        const DrawItem& head = list[i];
        std::size_t j = i + 1;
        auto same = [&](const DrawItem& o) {
            return shadow ? (o.key.mesh == head.key.mesh && o.key.submesh == head.key.submesh)
                          : o.key == head.key;
        };
        while (j < first + count && same(list[j])) ++j;
        if (!shadow) {
            if (head.key.blend != blend) {
                blend = head.key.blend;
                set_blend(static_cast<BlendMode>(blend));
                glDepthMask(blend == 0 ? GL_TRUE : GL_FALSE);
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, head.texture);
        }
        glBindVertexArray(head.mesh->vao);
        bind_instances(instance_base + i);
        auto [first_index, index_count] =
            head.mesh->submeshes[static_cast<std::size_t>(head.key.submesh)];
        auto n = static_cast<GLsizei>(j - i);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(index_count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(first_index) * 4),
                                n);
        ++stats.draw_calls;
        if (shadow) ++stats.shadow_draw_calls;
        stats.instances += n;
        stats.triangles += static_cast<std::int64_t>(index_count / 3) * n;
        i = j;
    }
    glDepthMask(GL_TRUE);
}

bool GlRenderer::Impl::shadow_pass(RenderSystem& rs, const Camera& cam, float aspect,
                                   glm::mat4& light_vp) {
    const RenderSettings& s = rs.settings();
    Light* sun = rs.sun();
    if (!s.shadows || !sun || sun->shadows == LightShadows::None || sun->intensity <= 0.0f)
        return false;
    ensure_shadow_map(std::clamp(s.shadow_map_size, 256, 4096));

    // Cover what the camera sees of the ground and of the things standing on
    // it: where its corner rays cross the slab between heights 0 and
    // s.shadow_height, no farther than the shadow distance. For the game's
    // camera (fixed height and pitch) that area keeps its size as the camera
    // moves, and snapping its corner to whole texels keeps edges from
    // crawling.
    const float n = std::max(cam.near_clip, 1e-3f);
    const float f = std::clamp(s.shadow_distance, n + 1.0f, std::max(cam.far_clip, n + 1.0f));
    const glm::mat4 inv = glm::inverse(cam.projection_matrix(aspect) * cam.view_matrix());
    const glm::vec3 eye = cam.transform().position();
    std::vector<glm::vec3> pts;
    for (int i = 0; i < 4; ++i) {
        glm::vec4 a = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, -1, 1);
        glm::vec4 b = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, 1, 1);
        glm::vec3 pa = glm::vec3(a) / a.w, dir = glm::normalize(glm::vec3(b) / b.w - pa);
        pts.push_back(pa);
        for (float h : {0.0f, s.shadow_height}) {
            float t = f;
            if (std::abs(dir.y) > 1e-5f) {
                float th = (h - eye.y) / dir.y;
                if (th > 0.0f) t = std::min(t, th);
            }
            pts.push_back(eye + dir * t);
        }
    }
    glm::vec3 dir = sun->direction();
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 light_view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& p : pts) {
        glm::vec3 q = glm::vec3(light_view * glm::vec4(p, 1.0f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // A margin for casters just outside the view whose shadows reach in.
    lo -= glm::vec3(1.0f);
    hi += glm::vec3(1.0f);
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    extent = std::ceil(extent / 4.0f) * 4.0f;  // steps, so small changes keep the size
    const float texel = extent / static_cast<float>(shadow_size);
    lo.x = std::floor(lo.x / texel) * texel;
    lo.y = std::floor(lo.y / texel) * texel;
    shadow_texel_world = texel;
    // Casters up to 60 units toward the sun still throw their shadows in.
    glm::mat4 proj = glm::orthoLH_NO(lo.x, lo.x + extent, lo.y, lo.y + extent, lo.z - 60.0f, hi.z);
    light_vp = proj * light_view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glViewport(0, 0, shadow_size, shadow_size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadow_program.use();
    glUniformMatrix4fv(shadow_program.uniform("u_light_view_proj"), 1, GL_FALSE,
                       glm::value_ptr(light_vp));
    draw_items(0, shadow_items.size(), true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void GlRenderer::Impl::draw_particles(RenderSystem& rs, const glm::mat4& view_proj,
                                      const glm::mat4& view) {
    struct Run {
        GLuint texture;
        BlendMode blend;
        std::size_t first, count;
        float depth;
    };
    std::vector<Run> runs;
    particle_data.clear();
    for (ParticleSystem* ps : rs.particle_systems()) {
        if (!ps->is_active_and_enabled() || ps->particles().empty()) continue;
        const Material* m = ps->material.get();
        GLuint tex = gpu_texture(m && m->main_texture ? m->main_texture : puff);
        BlendMode blend = blend_of(m);
        glm::vec4 tint = m ? m->color : glm::vec4(1.0f);
        std::size_t first = particle_data.size();
        float depth = 0.0f;
        for (const Particle& p : ps->particles()) {
            particle_data.push_back({glm::vec4(p.position, p.size), p.color * tint});
            depth = std::max(depth, (view * glm::vec4(p.position, 1.0f)).z);
        }
        // Back to front within the system.
        std::sort(particle_data.begin() + static_cast<std::ptrdiff_t>(first), particle_data.end(),
                  [&](const ParticleInstance& a, const ParticleInstance& b) {
                      return (view * glm::vec4(glm::vec3(a.pos_size), 1.0f)).z >
                             (view * glm::vec4(glm::vec3(b.pos_size), 1.0f)).z;
                  });
        runs.push_back({tex, blend, first, particle_data.size() - first, depth});
    }
    if (runs.empty()) return;
    // Systems far to near, then neighbours with the same look share a draw.
    std::vector<ParticleInstance> ordered;
    ordered.reserve(particle_data.size());
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run& a, const Run& b) { return a.depth > b.depth; });
    std::vector<Run> merged;
    for (const Run& r : runs) {
        std::size_t at = ordered.size();
        ordered.insert(ordered.end(), particle_data.begin() + static_cast<std::ptrdiff_t>(r.first),
                       particle_data.begin() + static_cast<std::ptrdiff_t>(r.first + r.count));
        if (!merged.empty() && merged.back().texture == r.texture && merged.back().blend == r.blend)
            merged.back().count += r.count;
        else
            merged.push_back({r.texture, r.blend, at, r.count, r.depth});
    }
    glBindVertexArray(particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(ordered.size() * sizeof(ParticleInstance)), ordered.data(),
                 GL_STREAM_DRAW);
    particle_program.use();
    glm::mat4 inv_view = glm::inverse(view);
    glUniformMatrix4fv(particle_program.uniform("u_view_proj"), 1, GL_FALSE,
                       glm::value_ptr(view_proj));
    glUniform3fv(particle_program.uniform("u_right"), 1, glm::value_ptr(glm::vec3(inv_view[0])));
    glUniform3fv(particle_program.uniform("u_up"), 1, glm::value_ptr(glm::vec3(inv_view[1])));
    glUniform1f(particle_program.uniform("u_alpha_mask"), 0.0f);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : merged) {
        set_blend(r.blend);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        for (GLuint a = 1; a <= 2; ++a)
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<void*>(r.first * sizeof(ParticleInstance) +
                                                          (a - 1) * sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(r.count));
        ++stats.draw_calls;
        stats.instances += static_cast<int>(r.count);
        stats.triangles += static_cast<std::int64_t>(r.count) * 2;
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::Impl::add_sprite_quad(const glm::vec3 (&c)[4], glm::vec4 uv, glm::vec4 color,
                                       GLuint tex, bool mask, BlendMode blend) {
    const SpriteVertex v[4] = {{c[0], {uv.x, uv.y}, color},
                               {c[1], {uv.z, uv.y}, color},
                               {c[2], {uv.z, uv.w}, color},
                               {c[3], {uv.x, uv.w}, color}};
    add_sprite_quad(v, tex, mask, blend);
}

void GlRenderer::Impl::add_sprite_quad(const SpriteVertex (&v)[4], GLuint tex, bool mask,
                                       BlendMode blend) {
    if (sprite_batches.empty() || sprite_batches.back().texture != tex ||
        sprite_batches.back().alpha_mask != mask || sprite_batches.back().blend != blend)
        sprite_batches.push_back({tex, mask, blend, sprite_data.size(), 0});
    for (int i : {0, 1, 2, 0, 2, 3}) sprite_data.push_back(v[i]);
    sprite_batches.back().count += 6;
}

void GlRenderer::Impl::build_trails(RenderSystem& rs, glm::vec3 eye) {
    for (TrailRenderer* tr : rs.trails()) {
        if (!tr->is_active_and_enabled() || tr->points().size() < 2) continue;
        const auto& pts = tr->points();
        const Material* m = tr->material.get();
        GLuint tex = gpu_texture(m ? m->main_texture : nullptr);
        BlendMode blend = blend_of(m);
        glm::vec4 tint = m ? m->color : glm::vec4(1.0f);
        const float life = std::max(tr->time, 1e-3f);
        auto edge = [&](std::size_t i, glm::vec3& a, glm::vec3& b, glm::vec4& col) {
            glm::vec3 p = pts[i].position;
            glm::vec3 along =
                i + 1 < pts.size() ? pts[i + 1].position - p : p - pts[i - 1].position;
            glm::vec3 side = glm::cross(along, eye - p);
            float len = glm::length(side);
            side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
            // Fade by age: the head is fresh, the tail about to go.
            float f = std::clamp(pts[i].age / life, 0.0f, 1.0f);
            float w = glm::mix(tr->width, tr->end_width, f) * 0.5f;
            a = p - side * w;
            b = p + side * w;
            col = glm::mix(tr->start_color, tr->end_color, f) * tint;
        };
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            glm::vec3 a0, b0, a1, b1;
            glm::vec4 c0, c1;
            edge(i, a0, b0, c0);
            edge(i + 1, a1, b1, c1);
            float u0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            float u1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
            const SpriteVertex v[4] = {
                {a0, {u0, 0}, c0}, {b0, {u0, 1}, c0}, {b1, {u1, 1}, c1}, {a1, {u1, 0}, c1}};
            add_sprite_quad(v, tex, false, blend);
        }
    }
}

void GlRenderer::Impl::build_texts(RenderSystem& rs, const Camera& cam) {
    auto font = Font::default_font();
    if (!font || !font->valid()) return;
    const glm::vec3 right = cam.transform().right();
    const glm::vec3 up = cam.transform().up();
    std::vector<GlyphQuad> glyphs;
    const float px = 64.0f;  // layout size; scaled down to world units
    for (TextMesh* t : rs.text_meshes()) {
        if (!t->is_active_and_enabled() || t->text.empty()) continue;
        glyphs.clear();
        glm::vec2 extent = font->measure(t->text, px);
        font->layout(t->text, px, extent, TextAlign::UpperLeft, false, glyphs);
        glm::vec2 pivot{0.0f};
        int a = static_cast<int>(t->anchor);
        pivot.x = extent.x * 0.5f * static_cast<float>(a % 3);
        pivot.y = extent.y * 0.5f * static_cast<float>(a / 3);
        glm::vec3 scale = t->transform().lossy_scale();
        const float k = t->size * scale.y / font->line_height(px);
        const glm::vec3 origin = t->transform().position();
        GLuint tex = gpu_texture(font->atlas());
        for (const GlyphQuad& g : glyphs) {
            auto at = [&](float x, float y) {
                return origin + right * ((x - pivot.x) * k) - up * ((y - pivot.y) * k);
            };
            const glm::vec3 c[4] = {at(g.min.x, g.min.y), at(g.max.x, g.min.y),
                                    at(g.max.x, g.max.y), at(g.min.x, g.max.y)};
            add_sprite_quad(c, g.uv, t->color, tex, true, BlendMode::Transparent);
        }
    }
}

void GlRenderer::Impl::draw_sprites(const glm::mat4& mvp) {
    if (sprite_data.empty()) return;
    glBindVertexArray(sprite_vao);
    glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sprite_data.size() * sizeof(SpriteVertex)),
                 sprite_data.data(), GL_STREAM_DRAW);
    sprite_program.use();
    glUniformMatrix4fv(sprite_program.uniform("u_mvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    glActiveTexture(GL_TEXTURE0);
    const GLint mask_loc = sprite_program.uniform("u_alpha_mask");
    for (const SpriteBatch& b : sprite_batches) {
        set_blend(b.blend);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1f(mask_loc, b.alpha_mask ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.draw_calls;
        stats.triangles += static_cast<std::int64_t>(b.count / 3);
    }
    sprite_data.clear();
    sprite_batches.clear();
}

void GlRenderer::Impl::draw_ui(RenderSystem& rs, glm::ivec2 size) {
    for (const UiQuad& q : rs.ui_draw_list().quads) {
        if (q.color.a <= 0.0f) continue;
        const glm::vec3 c[4] = {glm::vec3(q.corners[0], 0.0f), glm::vec3(q.corners[1], 0.0f),
                                glm::vec3(q.corners[2], 0.0f), glm::vec3(q.corners[3], 0.0f)};
        add_sprite_quad(c, q.uv, q.color, gpu_texture(q.texture), q.alpha_mask,
                        BlendMode::Transparent);
    }
    // Pixels with the origin at the top-left.
    glm::mat4 ortho = glm::orthoLH_NO(0.0f, static_cast<float>(size.x), static_cast<float>(size.y),
                                      0.0f, -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    draw_sprites(ortho);
}

// ---------------------------------------------------------------- public

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) {
    return impl_->init(error);
}

void GlRenderer::render(World& world, glm::ivec2 size) {
    Impl& d = *impl_;
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    Clock::duration preparing{};
    size = glm::max(size, glm::ivec2(1));
    d.stats = {};
    RenderSystem* rs = world.system<RenderSystem>();
    const float scale = rs ? rs->effective_render_scale() : 1.0f;
    const glm::ivec2 scene = glm::max(glm::ivec2(glm::vec2(size) * scale + 0.5f), glm::ivec2(1));
    d.samples = rs ? rs->settings().msaa_samples : 1;
    d.ensure_targets(size, scene);
    if (++d.frames % 120 == 0) d.purge();

    Camera* cam = rs ? rs->main_camera() : nullptr;
    // Both sides of every triangle: a mesh wound the other way still shows.
    glDisable(GL_CULL_FACE);
    if (cam) {
        const RenderSettings& s = rs->settings();
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        const glm::mat4 view = cam->view_matrix();
        const glm::mat4 view_proj = cam->projection_matrix(aspect) * view;
        auto t0 = Clock::now();
        d.gather(*rs, view);
        preparing += Clock::now() - t0;
        glm::mat4 light_vp(1.0f);
        const bool shadows = d.shadow_pass(*rs, *cam, aspect, light_vp);

        glBindFramebuffer(GL_FRAMEBUFFER, d.scene_fbo);
        glViewport(0, 0, scene.x, scene.y);
        glm::vec4 clear = cam->clear_color;
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        d.mesh_program.use();
        const GlProgram& p = d.mesh_program;
        glUniformMatrix4fv(p.uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
        glUniformMatrix4fv(p.uniform("u_light_view_proj"), 1, GL_FALSE, glm::value_ptr(light_vp));
        Light* sun = rs->sun();
        glm::vec3 dir = sun ? sun->direction() : glm::vec3(0, -1, 0);
        glm::vec3 light =
            sun ? to_linear(sun->color) * std::max(0.0f, sun->intensity) : glm::vec3(0.0f);
        glUniform3fv(p.uniform("u_light_dir"), 1, glm::value_ptr(dir));
        glUniform3fv(p.uniform("u_light_color"), 1, glm::value_ptr(light));
        glUniform3fv(p.uniform("u_sky"), 1, glm::value_ptr(to_linear(s.ambient_sky)));
        glUniform3fv(p.uniform("u_ground"), 1, glm::value_ptr(to_linear(s.ambient_ground)));
        glUniform1f(p.uniform("u_shadows"), shadows ? 1.0f : 0.0f);
        glUniform1f(p.uniform("u_normal_bias"), shadows ? d.shadow_texel_world * 1.5f : 0.0f);
        glUniform3fv(p.uniform("u_camera_pos"), 1, glm::value_ptr(cam->transform().position()));
        glUniform4f(p.uniform("u_fog"), s.fog_start, s.fog_end, s.fog ? 1.0f : 0.0f, 0.0f);
        glUniform3fv(p.uniform("u_fog_color"), 1, glm::value_ptr(to_linear(s.fog_color)));
        glUniform4f(p.uniform("u_grade"), s.grade_tint.r, s.grade_tint.g, s.grade_tint.b,
                    s.grade_saturation);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows ? d.shadow_tex : 0);
        d.draw_items(0, d.items.size(), false);
        // The shadow map must not stay bound as a comparison sampler where a
        // plain one is read.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);

        t0 = Clock::now();
        d.build_trails(*rs, cam->transform().position());
        d.build_texts(*rs, *cam);
        preparing += Clock::now() - t0;
        d.draw_sprites(view_proj);
        d.draw_particles(*rs, view_proj, view);
        glDisable(GL_BLEND);

        // Scale the 3D view up to the frame (resolving multisampling).
        GLuint from = d.scene_fbo;
        if (d.scene_samples > 1 && scene != size) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene_fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.resolve_fbo);
            glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, scene.x, scene.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            from = d.resolve_fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.frame_fbo);
        glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          scene == size ? GL_NEAREST : GL_LINEAR);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, d.frame_fbo);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, d.frame_fbo);
    glViewport(0, 0, size.x, size.y);
    if (rs) d.draw_ui(*rs, size);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    d.has_frame = true;
    d.stats.prepare_ms = std::chrono::duration<double, std::milli>(preparing).count();
    d.stats.render_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (rs) rs->stats() = d.stats;
}

void GlRenderer::present(glm::ivec2 window_size) {
    Impl& d = *impl_;
    if (!d.has_frame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frame_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d.frame_size.x, d.frame_size.y, 0, 0, window_size.x, window_size.y,
                      GL_COLOR_BUFFER_BIT, d.frame_size == window_size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::read_frame(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    const Impl& d = *impl_;
    if (!d.has_frame) return false;
    size = d.frame_size;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frame_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images are stored top row first.
    rgba.resize(bottom_up.size());
    for (int y = 0; y < size.y; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                    bottom_up.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
