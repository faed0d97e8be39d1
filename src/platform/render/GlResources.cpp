// SPDX-License-Identifier: MIT
// The renderer's GPU objects: meshes and textures uploaded on demand and
// given back when nobody holds them, the fixed buffers of the instanced and
// sprite draws, and the frame's render targets and shadow map.
#include <algorithm>
#include <cmath>

#include "platform/render/GlRendererImpl.hpp"

namespace engine {

using namespace detail;

namespace {

// Turns CPU meshes and textures into GL objects and sizes the render targets, all of it kept in
// the shared state of Impl. gpu_mesh and gpu_texture look an object up by its address, trust the
// entry only if its weak pointer and version still match, and upload again otherwise. purge later
// frees the entries whose source has died. The ensure functions compare the wanted size with the
// stored one and rebuild storage only on a change. make_fixed_resources has to run first, because
// gpu_mesh binds instance_vbo and gpu_texture falls back to white. Everything here needs a current
// GL context, the destructor included.
void free_mesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

// A single-sample colour texture of `size` as the frame buffer's only
// attachment; creates the objects on first use.
void make_color_target(GLuint& fbo, GLuint& texture, glm::ivec2 size) {
    // Names are made only while they are zero, so a later call with another size keeps the same
    // frame buffer and texture and just replaces the storage.
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A null pointer allocates without filling, so the contents are undefined until something is
    // drawn. That is why ensure_frame_target clears has_frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

// The smaller levels of the bound texture, each the 2x2 average of the one
// above (the box filter glGenerateMipmap uses too). Made here because a
// software driver builds its blit code for glGenerateMipmap, which costs more
// than a level's first frame.
void upload_mipmaps(const Texture& t) {
    // Works on a copy of the pixels, as each round replaces `above` with the level just made. The
    // full-size level 0 is uploaded by the caller. A 4x2 texture gets levels of 2x1 and 1x1 here,
    // and a 1x1 texture gets none.
    std::vector<std::uint8_t> above = t.pixels(), level;
    int w = t.width(), h = t.height();
    for (int n = 1; w > 1 || h > 1; ++n) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        level.assign(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4, 0);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // The clamp matters once one side has shrunk to a single texel. Going
                            // from 2x1 to 1x1, dy = 1 would read row 1, which does not exist; row
                            // 0 is counted twice instead and the average stays right.
                            const int sx = std::min(x * 2 + dx, w - 1),
                                      sy = std::min(y * 2 + dy, h - 1);
                            sum +=
                                above[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                                       static_cast<std::size_t>(sx)) *
                                          4 +
                                      static_cast<std::size_t>(c)];
                        }
                    // Adding 2 before dividing by 4 rounds to nearest: a sum of 6 gives 2, where
                    // plain division would give 1. The largest sum, 4 * 255 = 1020, still gives
                    // 255, so the byte cannot overflow.
                    level[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) +
                           static_cast<std::size_t>(x)) *
                              4 +
                          static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        above.swap(level);
        w = nw;
        h = nh;
    }
}

}  // namespace

// Targets that were never needed still have the name 0, which the glDelete calls ignore, so no
// checks are needed. The lists must match how each object was made: scene_color and scene_depth
// are renderbuffers, while resolve_color, frame_color and shadow_tex are textures. A new GL member
// of Impl has to be added here too, with its count.
GlRenderer::Impl::~Impl() {
    for (auto& [k, m] : meshes) free_mesh(m);
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.name);
    GLuint buffers[] = {instance_vbo, particle_quad_vbo, particle_vbo, sprite_vbo};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {particle_vao, sprite_vao, present_vao};
    glDeleteVertexArrays(3, vaos);
    GLuint fbos[] = {scene_fbo, resolve_fbo, frame_fbo, shadow_fbo};
    glDeleteFramebuffers(4, fbos);
    GLuint rbs[] = {scene_color, scene_depth};
    glDeleteRenderbuffers(2, rbs);
    GLuint texs[] = {resolve_color, frame_color, shadow_tex};
    glDeleteTextures(3, texs);
}

void GlRenderer::Impl::make_fixed_resources() {
    glGenBuffers(1, &instance_vbo);

    glGenVertexArrays(1, &particle_vao);
    glBindVertexArray(particle_vao);
    // Corners in triangle strip order, one unit wide and centred on zero, so the shader can scale
    // them directly by the particle's size.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &particle_quad_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, particle_quad_vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particle_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo);
    // Attributes 1 and 2 are i_pos_size and i_color of the particle shader, at byte offsets 0 and
    // 16 of ParticleInstance. The divisor of 1 steps them once per particle, while the corner in
    // attribute 0 steps per vertex.
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>((a - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }

    // Locations 0 to 2 must agree with the sprite vertex shader. The attribute pointers remember
    // sprite_vbo, so later uploads may resize its storage without setting this up again.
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
            // Texel centres mapped to -1..1: x = 0 gives about -0.98 and x = 63 about 0.98.
            float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep, so the puff fades without a visible edge at its rim or a point in its
            // middle. Halfway out, d = 0.5 gives a = 0.5 and a stored alpha of 127; from d = 1
            // outward, as in the corners, alpha is 0. The colour stays white even there, so
            // filtering cannot bleed a dark fringe into the edge.
            a = a * a * (3.0f - 2.0f * a);
            puff->set_pixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255.0f)});
        }
}

// The mesh must not be null. The returned pointer stays good while other meshes are added, since
// an unordered_map does not move its elements, but it dies when purge erases the entry. A DrawItem
// holding it must not be used after that.
GpuMesh* GlRenderer::Impl::gpu_mesh(const MeshPtr& mesh) {
    GpuMesh& g = meshes[mesh.get()];
    // The address alone is not enough: a new mesh may be allocated where a dead one was. Comparing
    // the locked weak pointer tells the two apart, and the version catches changes to the same
    // mesh.
    if (g.vao && !g.source.expired() && g.source.lock() == mesh && g.version == mesh->version())
        return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Only a different mesh gets a new id. One that merely changed keeps its id, so its batch keys
    // stay the same.
    if (g.source.lock() != mesh) g.id = next_mesh_id++;
    g.source = mesh;
    g.version = mesh->version();

    // Interleaved: position, normal, uv, colour.
    const Mesh& m = *mesh;
    const std::size_t n = m.positions.size();
    std::vector<glm::vec3> normals = m.normals;
    // A count that differs from the positions in any way discards the given normals altogether,
    // instead of mixing given and computed ones.
    if (normals.size() != n) {
        // No normals given: average the face normals around each vertex.
        normals.assign(n, glm::vec3(0.0f));
        for (auto& sub : m.submeshes)
            for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
                std::uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
                if (a >= n || b >= n || c >= n) continue;
                // Left unnormalised on purpose of weighting: the cross product's length is twice
                // the triangle's area, so large faces count for more. The sums are not normalised
                // here either; the mesh vertex shader does that, and uses straight up for vertices
                // whose sum is zero.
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
        // Short or missing uv and colour arrays are filled up with zero and white, so every vertex
        // has its full 12 floats.
        glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
        // The shader multiplies colours as linear values, so the conversion happens here: 0.5
        // becomes about 0.22. Alpha is coverage and stays as it is.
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
        // An entry is added even when no triangle of the part survived, so submesh numbers keep
        // matching those of the Mesh. Parts with 6 and 3 valid indices give (0, 6) and (6, 3).
        g.submeshes.emplace_back(first, static_cast<std::uint32_t>(indices.size()) - first);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this index buffer binding, so it must come after g.vao is bound and
    // must not be undone before g.vao is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    // Offsets count floats: 0, 3, 6 and 8 become bytes 0, 12, 24 and 32 of a 48-byte vertex. They
    // must follow the order in which `data` was filled.
    const int offsets[4] = {0, 3, 6, 8};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsets[a] * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
    // The seven vec4s of Instance: four matrix columns, colour, uv scale and offset, and extra.
    // Only the enabling and the per-instance step are set here; the pointers into the instance
    // buffer must be set with this vertex array bound before it is drawn.
    for (GLuint a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &g;
}

// A null texture means plain white, with white's own id. A cache hit returns without binding
// anything, whereas an upload leaves the texture bound to the active unit, so a caller has to bind
// the returned name itself.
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
    // Rows are taken as 4-byte aligned by default. A one-channel image 5 texels wide would then be
    // read at 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t->grey_alpha && !t->mipmaps && gl_is_desktop()) {
        // A quarter of the memory; the swizzle reads it back as RGBA.
        const auto& px = t->pixels();
        std::vector<std::uint8_t> one(px.size() / 4);
        // Only the first byte of each texel is kept and the swizzle copies it to all four
        // channels, so grey_alpha is right only for pixels whose four bytes are equal.
        for (std::size_t i = 0; i < one.size(); ++i) one[i] = px[i * 4];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     one.data());
        // One channel at a time: GLES headers (the browser build) have no
        // four-channel form; WebGL has no swizzles at all, hence desktop only.
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                               GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
    }
    if (t->mipmaps) upload_mipmaps(*t);
    // The driver holds its own copy now.
    t->release_pixels();
    GLint mag = t->linear_filter ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter may be chosen only when the smaller levels were uploaded; without them the
    // texture would be incomplete.
    GLint min = t->linear_filter ? (t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                                 : (t->mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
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
        // The cache holds weak pointers, so it never keeps a mesh or texture alive itself. The GL
        // names live in the entry and must be deleted before it is erased.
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

GLuint GlRenderer::Impl::ensure_frame_target(glm::ivec2 frame) {
    if (frame != frame_size) {
        frame_size = frame;
        has_frame = false;
        if (!frame_in_window) make_color_target(frame_fbo, frame_color, frame);
    }
    return frame_in_window ? 0 : frame_fbo;
}

void GlRenderer::Impl::ensure_scene_targets(glm::ivec2 scene, bool scaled) {
    // max_samples may lie below the wanted count: 4 wanted with a limit of 2 gives 2. The inner
    // max keeps the upper bound from falling below 1, which std::clamp requires.
    int want_samples = std::clamp(samples, 1, std::max(1, max_samples));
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
        // 16 bits: with the game's near plane of 0.5 they still part
        // surfaces about 1 cm apart at 20 units (5 cm at 40), and each sample
        // of a multisampled view costs half the memory of 24 bits.
        glBindRenderbuffer(GL_RENDERBUFFER, scene_depth);
        // Must use the same sample count as the colour buffer, or the frame buffer is incomplete.
        // Zero samples asks for ordinary single-sample storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, scene_samples > 1 ? scene_samples : 0,
                                         GL_DEPTH_COMPONENT16, scene.x, scene.y);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  scene_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  scene_depth);
        if (resolve_color) {
            // Sized for the old view; made again below when still needed.
            glDeleteTextures(1, &resolve_color);
            // Zero marks the texture as missing, so the check below can make a new one.
            // resolve_fbo is kept and gets the new texture attached.
            resolve_color = 0;
        }
    }
    // A multisampled view cannot be scaled while resolving; it resolves into
    // a same-size buffer first. Only then is that buffer needed.
    if (scaled && scene_samples > 1 && !resolve_color)
        make_color_target(resolve_fbo, resolve_color, scene);
}

int detail::shadow_map_side(int setting, glm::ivec2 view) {
    const int longest = std::max({view.x, view.y, 1});
    // Rounds up to a multiple of 256, so small changes of the window rarely resize the map. A
    // 1280x720 view gives 1280 and an 800x600 view gives 1024; a setting of 2048 is cut down to
    // these. An empty view counts as one pixel and ends at 256.
    const int enough = (longest + 255) / 256 * 256;
    return std::clamp(std::min(setting, enough), 256, 4096);
}

void GlRenderer::Impl::ensure_shadow_map(int size) {
    if (size == shadow_size && shadow_fbo) return;
    shadow_size = size;
    if (!shadow_fbo) {
        glGenFramebuffers(1, &shadow_fbo);
        glGenTextures(1, &shadow_tex);
    }
    glBindTexture(GL_TEXTURE_2D, shadow_tex);
    // 16 bits resolve the light's depth range far finer than a texel, at
    // half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this map through a sampler2DShadow, which needs compare mode. A lookup then
    // returns whether the given depth is at or before the stored one, and linear filtering blends
    // neighbouring results into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, and desktop GL 3.3 calls a frame buffer incomplete when its
    // draw or read buffer names a missing one. The setting belongs to shadow_fbo, which is bound
    // here.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

}  // namespace engine
