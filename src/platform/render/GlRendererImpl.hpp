// SPDX-License-Identifier: MIT
#pragma once
// Internal to the render layer: the state behind GlRenderer. Its members are
// defined by concern: GlShaders.cpp (the programs), GlResources.cpp (GPU
// meshes, textures, buffers and render targets), GlMeshPass.cpp (the shadow
// map and the instanced scene meshes), GlSpritePass.cpp (particles, trails,
// 3D texts and the UI) and GlRenderer.cpp (the frame). Game code never
// includes this.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include "platform/render/Gl.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"
#include "platform/render/GlProgram.hpp"
#include "platform/render/GlRenderer.hpp"

namespace engine {

namespace detail {
// Texels per side of the shadow map for a 3D view of `view` pixels: the
// setting, but no more than the view's longer side (rounded up to 256). The
// map spans a little more than the view, so more texels than pixels across
// would sharpen nothing and only cost memory.
int shadow_map_side(int setting, glm::ivec2 view);
}  // namespace detail

class Camera;

namespace detail {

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

inline glm::vec3 to_linear(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

inline void set_blend(BlendMode mode) {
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

}  // namespace detail

struct GlRenderer::Impl {
    using GpuMesh = detail::GpuMesh;
    using GpuTexture = detail::GpuTexture;
    using DrawItem = detail::DrawItem;
    using SpriteVertex = detail::SpriteVertex;

    GlProgram mesh_program, shadow_program, particle_program, sprite_program;
    // Copies the finished frame to the window; made at the first present.
    GlProgram present_program;
    bool present_ready = false;
    GLuint present_vao = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    int next_mesh_id = 1, next_texture_id = 1;
    std::uint64_t frames = 0;

    GLuint instance_vbo = 0;
    GLuint particle_vao = 0, particle_quad_vbo = 0, particle_vbo = 0;
    GLuint sprite_vao = 0, sprite_vbo = 0;
    TexturePtr white, puff;

    // Targets: the 3D view (maybe multisampled) at the render scale, its
    // single-sample resolve when scaled, and the full-size frame. The 3D
    // targets are made at the first frame with a camera, so screens of UI
    // alone never hold them.
    int samples = 4, max_samples = 1;
    glm::ivec2 scene_size{0}, frame_size{0};
    int scene_samples = 0;
    GLuint scene_fbo = 0, scene_color = 0, scene_depth = 0;
    GLuint resolve_fbo = 0, resolve_color = 0;
    GLuint frame_fbo = 0, frame_color = 0;
    bool frame_in_window = false;
    bool has_frame = false;
    bool covered_before = false;  // the last frame had a cover over all of it

    GLuint shadow_fbo = 0, shadow_tex = 0;
    int shadow_size = 0;
    float shadow_texel_world = 0.0f;

    std::vector<DrawItem> items, shadow_items;
    std::vector<detail::Instance> instance_data;
    std::vector<detail::ParticleInstance> particle_data;
    std::vector<std::pair<float, detail::ParticleInstance>> particle_keys;  // view depth first
    std::vector<SpriteVertex> sprite_data;
    std::vector<glm::vec4> trail_points;  // position, age
    std::vector<detail::SpriteBatch> sprite_batches;
    RenderStats stats;

    ~Impl();
    bool init(std::string& error);

    // ---- programs (GlShaders.cpp)
    // The UI's program at set-up; the 3D programs at the first frame that
    // draws 3D content (false, once logged, when they cannot be built).
    bool build_programs(std::string& error);
    bool ensure_scene_programs();
    bool build_present_program(std::string& error);
    int scene_programs = 0;  // 0 not tried, 1 built, -1 failed

    // ---- GPU resources (GlResources.cpp)
    void make_fixed_resources();
    GpuMesh* gpu_mesh(const MeshPtr& mesh);
    GLuint gpu_texture(const TexturePtr& texture, int* id = nullptr);
    void purge();
    // The frame buffer the frame is drawn into: the window's own (0) when it
    // keeps its image after a swap, else the frame target.
    GLuint ensure_frame_target(glm::ivec2 frame);
    void ensure_scene_targets(glm::ivec2 scene, bool scaled);
    void ensure_shadow_map(int size);

    // ---- shadow map and scene meshes (GlMeshPass.cpp)
    void gather(RenderSystem& rs, const glm::mat4& view);
    bool shadow_pass(RenderSystem& rs, const Camera& cam, glm::ivec2 scene, float aspect,
                     glm::mat4& light_vp);
    void scene_pass(RenderSystem& rs, const Camera& cam, glm::ivec2 scene,
                    const glm::mat4& view_proj, const glm::mat4& light_vp, bool shadows);
    void bind_instances(std::size_t first);
    void draw_items(std::size_t first, std::size_t count, bool shadow);

    // ---- particles, trails, 3D texts and UI (GlSpritePass.cpp)
    void draw_particles(RenderSystem& rs, const glm::mat4& view_proj, const glm::mat4& view);
    void add_sprite_quad(const glm::vec3 (&corners)[4], glm::vec4 uv, glm::vec4 color, GLuint tex,
                         bool mask, BlendMode blend);
    // Corners in order round the quad; joins the last batch where it can.
    void add_sprite_quad(const SpriteVertex (&v)[4], GLuint tex, bool mask, BlendMode blend);
    void build_trails(RenderSystem& rs, glm::vec3 eye);
    void build_texts(RenderSystem& rs, const Camera& cam);
    void draw_sprites(const glm::mat4& mvp);
    // Draws the UI from quad `first` on (those before it are hidden).
    void draw_ui(RenderSystem& rs, glm::ivec2 size, std::size_t first = 0);
};

}  // namespace engine
