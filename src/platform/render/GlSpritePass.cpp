// SPDX-License-Identifier: MIT
// Camera-facing and flat quads drawn over the 3D view: particles (instanced
// billboards), trails and 3D texts (sprite triangles in the world), and the
// UI draw list in screen pixels.
#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "platform/render/GlRendererImpl.hpp"

namespace engine {

using namespace detail;

namespace {

// Particles and trails always blend: an opaque material (or none) draws as
// transparent.
BlendMode blend_of(const Material* m) {
    // Testing the pointer first lets a null material fall through to Transparent.
    return m && m->blend != BlendMode::Opaque ? m->blend : BlendMode::Transparent;
}

}  // namespace

// Collects particles from the enabled systems, sorts them far to near and draws them as instanced
// quads from one buffer. Blended colours depend on what is already in the frame, so depth order
// comes first and batching only joins what that order has left side by side.
void GlRenderer::Impl::draw_particles(RenderSystem& rs, const glm::mat4& view_proj,
                                      const glm::mat4& view) {
    // A slice of the instance list with one look. `first` and `count` are in instances, and
    // `depth` is the largest view z in the system.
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
        // Starting at zero gives a system that lies wholly behind the camera depth 0, so it sorts
        // after those in front.
        float depth = 0.0f;
        // Back to front within the system, each particle's view depth found once.
        particle_keys.clear();
        for (const Particle& p : ps->particles()) {
            // View z grows away from the camera here, which is why the larger value is treated as
            // farther and drawn first.
            const float z = (view * glm::vec4(p.position, 1.0f)).z;
            particle_keys.push_back({z, {glm::vec4(p.position, p.size), p.color * tint}});
            depth = std::max(depth, z);
        }
        std::sort(particle_keys.begin(), particle_keys.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& k : particle_keys) particle_data.push_back(k.second);
        runs.push_back({tex, blend, first, particle_data.size() - first, depth});
    }
    // Returning here leaves the GL state and the buffer untouched.
    if (runs.empty()) return;
    // Systems far to near, then neighbours with the same look share a draw.
    std::vector<ParticleInstance> ordered;
    ordered.reserve(particle_data.size());
    // A stable sort keeps systems of equal depth in their listed order, so they don't swap places
    // and flicker between frames.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run& a, const Run& b) { return a.depth > b.depth; });
    std::vector<Run> merged;
    for (const Run& r : runs) {
        std::size_t at = ordered.size();
        ordered.insert(ordered.end(), particle_data.begin() + static_cast<std::ptrdiff_t>(r.first),
                       particle_data.begin() + static_cast<std::ptrdiff_t>(r.first + r.count));
        // Only the previous run is compared, as joining across another look would break the depth
        // order: looks A, A, B, A become three draws, not two. The joined instances are already
        // adjacent in `ordered`, so raising the count is enough.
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
    // The columns of the inverse view are the camera's axes and position in the world: 0 is right,
    // 1 is up and 3 is the eye.
    glm::mat4 inv_view = glm::inverse(view);
    glUniformMatrix4fv(particle_program.uniform("u_view_proj"), 1, GL_FALSE,
                       glm::value_ptr(view_proj));
    glUniform3fv(particle_program.uniform("u_right"), 1, glm::value_ptr(glm::vec3(inv_view[0])));
    glUniform3fv(particle_program.uniform("u_up"), 1, glm::value_ptr(glm::vec3(inv_view[1])));
    glUniform3fv(particle_program.uniform("u_eye"), 1, glm::value_ptr(glm::vec3(inv_view[3])));
    glUniform1f(particle_program.uniform("u_alpha_mask"), 0.0f);
    // Particles are still tested against scene depth but don't write their own, otherwise the
    // transparent rim of one quad could cut holes in those drawn later.
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : merged) {
        set_blend(r.blend);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        // The run's start goes into the attribute offsets, because GL 3.3 and ES 3.0 have no draw
        // call with a base instance. At 32 bytes an instance, a run starting at 10 reads from
        // bytes 320 and 336. The pointers refer to the buffer bound at this moment, so
        // particle_vbo must still be bound.
        for (GLuint a = 1; a <= 2; ++a)
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<void*>(r.first * sizeof(ParticleInstance) +
                                                          (a - 1) * sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(r.count));
        ++stats.draw_calls;
        stats.instances += static_cast<int>(r.count);
        stats.triangles += static_cast<std::int64_t>(r.count) * 2;
    }
    // Depth writes must come back on, since the mask also governs depth clears and later opaque
    // draws.
    glDepthMask(GL_TRUE);
}

// Spreads one uv rectangle (min in xy, max in zw) over the four corners: corner 0 takes the min,
// corner 2 the max, and 1 and 3 the mixed pairs. The colour is the same at each corner.
void GlRenderer::Impl::add_sprite_quad(const glm::vec3 (&c)[4], glm::vec4 uv, glm::vec4 color,
                                       GLuint tex, bool mask, BlendMode blend) {
    const SpriteVertex v[4] = {{c[0], {uv.x, uv.y}, color},
                               {c[1], {uv.z, uv.y}, color},
                               {c[2], {uv.z, uv.w}, color},
                               {c[3], {uv.x, uv.w}, color}};
    add_sprite_quad(v, tex, mask, blend);
}

// Queues a quad as two triangles without touching GL; draw_sprites() sends the queue later. Quads
// are drawn in the order they were added, since only the last batch can grow.
void GlRenderer::Impl::add_sprite_quad(const SpriteVertex (&v)[4], GLuint tex, bool mask,
                                       BlendMode blend) {
    if (sprite_batches.empty() || sprite_batches.back().texture != tex ||
        sprite_batches.back().alpha_mask != mask || sprite_batches.back().blend != blend)
        sprite_batches.push_back({tex, mask, blend, sprite_data.size(), 0});
    // The triangles 0-1-2 and 0-2-3 share a diagonal, so the corners must go round the quad; a
    // zigzag order would fold it.
    for (int i : {0, 1, 2, 0, 2, 3}) sprite_data.push_back(v[i]);
    sprite_batches.back().count += 6;
}

// Turns each trail into a ribbon of quads facing `eye` and queues them for draw_sprites(). Points
// run from the tail to the head, so the newest is at the back.
void GlRenderer::Impl::build_trails(RenderSystem& rs, glm::vec3 eye) {
    for (TrailRenderer* tr : rs.trails()) {
        if (!tr->is_active_and_enabled() || tr->points().size() < 2) continue;
        auto& pts = trail_points;
        pts.clear();
        // Works on a copy, because the head may be trimmed for this frame while the trail's own
        // points must stay as they are.
        for (const TrailRenderer::Point& p : tr->points()) pts.emplace_back(p.position, p.age);
        // The head of a moving body's trail is drawn where the body is drawn,
        // up to a step behind its transform; points dropped beyond that wait
        // until the drawn body passes them.
        const glm::vec3 at = tr->transform().position();
        const glm::vec3 drawn = rs.drawn_position(tr->transform());
        const glm::vec3 ahead = at - drawn;
        if (tr->emitting && glm::dot(ahead, ahead) > 0.0f) {
            pts.pop_back();
            // A positive dot product means the point lies beyond the drawn body. With the
            // transform at x=10, the body drawn at 8 and points 7, 9, 10, the 10 has just gone, 9
            // goes too (1*2 > 0), 7 stays and 8 becomes the head. Keeping one point here means at
            // least two remain after the head is added.
            while (pts.size() > 1 && glm::dot(glm::vec3(pts.back()) - drawn, ahead) > 0.0f)
                pts.pop_back();
            pts.emplace_back(drawn, 0.0f);
        }
        const Material* m = tr->material.get();
        GLuint tex = gpu_texture(m ? m->main_texture : nullptr);
        BlendMode blend = blend_of(m);
        glm::vec4 tint = m ? m->color : glm::vec4(1.0f);
        // The floor keeps the age division below from dividing by zero.
        const float life = std::max(tr->time, 1e-3f);
        // Finds the two ribbon edges and the colour at point i. Neighbouring segments get the same
        // result for their shared point, so the ribbon has no gaps.
        auto edge = [&](std::size_t i, glm::vec3& a, glm::vec3& b, glm::vec4& col) {
            glm::vec3 p(pts[i]);
            glm::vec3 along =
                i + 1 < pts.size() ? glm::vec3(pts[i + 1]) - p : p - glm::vec3(pts[i - 1]);
            // This is perpendicular to both the trail and the line to the eye, which turns the
            // ribbon's flat side to the viewer.
            glm::vec3 side = glm::cross(along, eye - p);
            float len = glm::length(side);
            // The cross product vanishes when two points coincide or the trail runs straight at
            // the eye; a fixed axis then avoids a division by zero.
            side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
            // Fade by age: the head is fresh, the tail about to go.
            float f = std::clamp(pts[i].w / life, 0.0f, 1.0f);
            // Half the width goes to each side: a width of 0.4 fading to 0 gives 0.1 per side at
            // half the lifetime.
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
            // u runs from 0 at the tail to 1 at the head by point index, not by length; with five
            // points the first segment covers 0 to 0.25.
            float u0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            float u1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
            const SpriteVertex v[4] = {
                {a0, {u0, 0}, c0}, {b0, {u0, 1}, c0}, {b1, {u1, 1}, c1}, {a1, {u1, 0}, c1}};
            add_sprite_quad(v, tex, false, blend);
        }
    }
}

// Lays out each text in font pixels, then places its glyphs on the plane of the camera's right and
// up axes, so texts face the view whatever their own rotation. The quads are only queued for
// draw_sprites().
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
        // The anchor's number is read as a 3 by 3 grid, row by row: 5 gives column 2 and row 1, so
        // the pivot is the right edge at half height.
        int a = static_cast<int>(t->anchor);
        pivot.x = extent.x * 0.5f * static_cast<float>(a % 3);
        pivot.y = extent.y * 0.5f * static_cast<float>(a / 3);
        glm::vec3 scale = t->transform().lossy_scale();
        // World units per layout pixel, so that one line is `size` times the y scale tall. The x
        // scale plays no part.
        const float k = t->size * scale.y / font->line_height(px);
        const glm::vec3 origin = rs.drawn_position(t->transform());
        GLuint tex = gpu_texture(font->atlas());
        auto draw = [&](glm::vec3 shift, glm::vec4 color) {
            for (const GlyphQuad& g : glyphs) {
                auto at = [&](float x, float y) {
                    // Layout y grows downwards, hence the minus on the up axis.
                    return origin + shift + right * ((x - pivot.x) * k) - up * ((y - pivot.y) * k);
                };
                const glm::vec3 c[4] = {at(g.min.x, g.min.y), at(g.max.x, g.min.y),
                                        at(g.max.x, g.max.y), at(g.min.x, g.max.y)};
                add_sprite_quad(c, g.uv, color, tex, true, BlendMode::Transparent);
            }
        };
        // The outline: the glyphs shifted eight ways around, drawn first.
        if (t->outline.a > 0.0f) {
            // The outline width is a fraction of the text size: 0.05 on a size of 2 at scale 1
            // shifts the copies by 0.1 units.
            const float w = t->outline_width * t->size * scale.y;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        draw((right * static_cast<float>(dx) + up * static_cast<float>(dy)) * w,
                             t->outline);
        }
        // Queued last so the fill covers the middle of the outline copies.
        draw(glm::vec3(0.0f), t->color);
    }
}

// Uploads the whole queue once, draws it batch by batch and empties it. World quads must therefore
// be flushed with their own matrix before draw_ui() queues screen quads, or both would be drawn
// with the later matrix.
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
    // Clearing keeps the vectors' capacity, so later frames can refill them without allocating.
    sprite_data.clear();
    sprite_batches.clear();
}

void GlRenderer::Impl::draw_ui(RenderSystem& rs, glm::ivec2 size, std::size_t first) {
    const std::vector<UiQuad>& quads = rs.ui_draw_list().quads;
    // A `first` at or past the end just skips the loop.
    for (std::size_t i = first; i < quads.size(); ++i) {
        const UiQuad& q = quads[i];
        if (q.color.a <= 0.0f) continue;
        const glm::vec3 c[4] = {glm::vec3(q.corners[0], 0.0f), glm::vec3(q.corners[1], 0.0f),
                                glm::vec3(q.corners[2], 0.0f), glm::vec3(q.corners[3], 0.0f)};
        add_sprite_quad(c, q.uv, q.color, gpu_texture(q.texture), q.alpha_mask,
                        BlendMode::Transparent);
    }
    // Pixels with the origin at the top-left.
    glm::mat4 ortho = glm::orthoLH_NO(0.0f, static_cast<float>(size.x), static_cast<float>(size.y),
                                      0.0f, -1.0f, 1.0f);
    // UI quads all lie at z 0, so list order alone must decide what is on top. The test is left
    // off on return.
    glDisable(GL_DEPTH_TEST);
    draw_sprites(ortho);
}

}  // namespace engine
