// SPDX-License-Identifier: MIT
// The instanced mesh draws: gathering the scene's renderers into batches,
// the sun's shadow map, and the lit 3D view.
#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "platform/render/GlRendererImpl.hpp"

namespace engine {

using namespace detail;

// Draws the scene's meshes with instancing, once for the sun's depth map and once for the view.
// One step flattens the renderers into an item list and a shadow list, sorts each so that equal
// batches sit side by side, and uploads the instances of both into one buffer. Each pass then
// walks its list and turns every run of matching keys into one instanced draw. Gathering must come
// first and the lists must then stay as they are, since an item's position is also its instance's
// place in the buffer. The shadow pass runs before the scene pass, which reads its map, matrix and
// texel size.
void GlRenderer::Impl::gather(RenderSystem& rs, const glm::mat4& view) {
    items.clear();
    shadow_items.clear();
    static const Material fallback("Default-Material");
    for (MeshRenderer* r : rs.mesh_renderers()) {
        if (!r->is_active_and_enabled() || !r->mesh() || r->mesh()->positions.empty()) continue;
        GpuMesh* gm = gpu_mesh(r->mesh());
        const glm::mat4 model = rs.drawn_matrix(r->transform());
        // Measured at the object's origin, so all submeshes of one renderer share a depth and the
        // stable sort keeps them in submesh order.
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
            // Two switches packed in one float: 1 is unlit, 2 receives shadows, 3 is both.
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
        // Opaque sorts before blended: with a opaque and b blended, tb is true and a goes first.
        // Blended surfaces then mix with a finished opaque background.
        if (ta != tb) return tb;
        if (!ta) return a.key.tie() < b.key.tie();
        return a.depth > b.depth;
    });
    std::stable_sort(
        shadow_items.begin(), shadow_items.end(), [](const DrawItem& a, const DrawItem& b) {
            // Texture and blend mode are left out, so objects that differ only in material still
            // share one shadow draw.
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

// Points attributes 4 to 10 at instance `first`, which stands in for a base-instance argument that
// GL 3.3 and GLES 3.0 draws lack. The seven vec4s are the four matrix columns, colour, texture
// scale and offset, then emission with the flags. The pointers are stored in the bound vertex
// array, so the mesh's must be bound before the call.
void GlRenderer::Impl::bind_instances(std::size_t first) {
    const std::size_t base = first * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
    for (GLuint a = 0; a < 7; ++a)
        glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + a * sizeof(glm::vec4)));
}

void GlRenderer::Impl::draw_items(std::size_t first, std::size_t count, bool shadow) {
    const auto& list = shadow ? shadow_items : items;
    // Shadow instances follow the scene's in the buffer: with 10 items, shadow item 0 is instance
    // 10.
    const std::size_t instance_base = shadow ? items.size() : 0;
    std::size_t i = first;
    // Matches no blend mode, so the first batch always sets its state.
    int blend = -1;
    while (i < first + count) {
        const DrawItem& head = list[i];
        // Extends the run from i to the first item with another key: keys A, A, B give one draw of
        // two instances, then one of one.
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
                // Blended surfaces are still depth-tested but don't write depth, so they can't
                // hide something drawn after them.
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
        // The offset is in bytes at four per index: first_index 36 starts at byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(index_count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(first_index) * 4),
                                n);
        ++stats.draw_calls;
        if (shadow) ++stats.shadow_draw_calls;
        stats.instances += n;
        stats.triangles += static_cast<std::int64_t>(index_count / 3) * n;
        i = j;
    }
    // Depth clears obey this mask, so leaving it off after a blended batch would make the next one
    // do nothing.
    glDepthMask(GL_TRUE);
}

// Fits an orthographic box, seen along the sun's direction, around the visible area and draws the
// casters' depth into it. When it returns false, light_vp is left untouched and no map is drawn.
bool GlRenderer::Impl::shadow_pass(RenderSystem& rs, const Camera& cam, glm::ivec2 scene,
                                   float aspect, glm::mat4& light_vp) {
    const RenderSettings& s = rs.settings();
    Light* sun = rs.sun();
    if (!s.shadows || !sun || sun->shadows == LightShadows::None || sun->intensity <= 0.0f)
        return false;
    ensure_shadow_map(detail::shadow_map_side(s.shadow_map_size, scene));

    // Cover what the camera sees of the ground and of the things standing on
    // it: where its corner rays cross the slab between heights 0 and
    // s.shadow_height, no farther than the shadow distance. For the game's
    // camera (fixed height and pitch) that area keeps its size as the camera
    // moves, and snapping its corner to whole texels keeps edges from
    // crawling.
    const float n = std::max(cam.near_clip, 1e-3f);
    // The upper bound is kept at n + 1 or more because std::clamp needs ordered bounds. With near
    // 0.3, a distance of 0.5 becomes 1.3.
    const float f = std::clamp(s.shadow_distance, n + 1.0f, std::max(cam.far_clip, n + 1.0f));
    const glm::mat4 inv = glm::inverse(cam.projection_matrix(aspect) * cam.view_matrix());
    const glm::vec3 eye = cam.transform().position();
    std::vector<glm::vec3> pts;
    // Bit 0 of i picks left or right and bit 1 bottom or top, so i = 2 is the top left corner.
    // Dividing by w undoes the perspective.
    for (int i = 0; i < 4; ++i) {
        glm::vec4 a = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, -1, 1);
        glm::vec4 b = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, 1, 1);
        glm::vec3 pa = glm::vec3(a) / a.w, dir = glm::normalize(glm::vec3(b) / b.w - pa);
        pts.push_back(pa);
        for (float h : {0.0f, s.shadow_height}) {
            // A ray stops at the plane if it meets it ahead of the eye and before f; level rays
            // and those heading away keep f. From height 10 with dir.y -0.5, height 0 is reached
            // at (0 - 10) / -0.5 = 20.
            float t = f;
            if (std::abs(dir.y) > 1e-5f) {
                float th = (h - eye.y) / dir.y;
                if (th > 0.0f) t = std::min(t, th);
            }
            pts.push_back(eye + dir * t);
        }
    }
    glm::vec3 dir = sun->direction();
    // lookAt needs an up vector that isn't parallel to the direction, so a nearly vertical sun
    // uses z instead.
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
    // The larger side serves both axes, making the box square and its texels too. A span of 37.2
    // rounds up to 40.
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    extent = std::ceil(extent / 4.0f) * 4.0f;  // steps, so small changes keep the size
    const float texel = extent / static_cast<float>(shadow_size);
    // Floor moves the corner down to a whole texel, for negative values as well: with texels of
    // 0.25, 3.6 becomes 3.5 and -3.6 becomes -3.75.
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
    // Pushes the stored depth slightly away from the light so that lit surfaces don't shadow
    // themselves. It is switched off after the draw to keep the scene's own depth unshifted.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadow_program.use();
    glUniformMatrix4fv(shadow_program.uniform("u_light_view_proj"), 1, GL_FALSE,
                       glm::value_ptr(light_vp));
    draw_items(0, shadow_items.size(), true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void GlRenderer::Impl::scene_pass(RenderSystem& rs, const Camera& cam, glm::ivec2 scene,
                                  const glm::mat4& view_proj, const glm::mat4& light_vp,
                                  bool shadows) {
    const RenderSettings& s = rs.settings();
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo);
    // The shadow pass leaves the viewport at the map's size, so it is set again here.
    glViewport(0, 0, scene.x, scene.y);
    glm::vec4 clear = cam.clear_color;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    mesh_program.use();
    const GlProgram& p = mesh_program;
    glUniformMatrix4fv(p.uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniformMatrix4fv(p.uniform("u_light_view_proj"), 1, GL_FALSE, glm::value_ptr(light_vp));
    Light* sun = rs.sun();
    glm::vec3 dir = sun ? sun->direction() : glm::vec3(0, -1, 0);
    // Without a sun the light is black, which leaves the default direction with no light to give.
    glm::vec3 light =
        sun ? to_linear(sun->color) * std::max(0.0f, sun->intensity) : glm::vec3(0.0f);
    glUniform3fv(p.uniform("u_light_dir"), 1, glm::value_ptr(dir));
    glUniform3fv(p.uniform("u_light_color"), 1, glm::value_ptr(light));
    glUniform3fv(p.uniform("u_sky"), 1, glm::value_ptr(to_linear(s.ambient_sky)));
    glUniform3fv(p.uniform("u_ground"), 1, glm::value_ptr(to_linear(s.ambient_ground)));
    glUniform1f(p.uniform("u_shadows"), shadows ? 1.0f : 0.0f);
    // One and a half shadow texels in world units, so the bias grows as the map covers more
    // ground: 40 units over 2048 texels gives about 0.03.
    glUniform1f(p.uniform("u_normal_bias"), shadows ? shadow_texel_world * 1.5f : 0.0f);
    glUniform3fv(p.uniform("u_camera_pos"), 1, glm::value_ptr(cam.transform().position()));
    glUniform4f(p.uniform("u_fog"), s.fog_start, s.fog_end, s.fog ? 1.0f : 0.0f, 0.0f);
    glUniform3fv(p.uniform("u_fog_color"), 1, glm::value_ptr(to_linear(s.fog_color)));
    glUniform4f(p.uniform("u_grade"), s.grade_tint.r, s.grade_tint.g, s.grade_tint.b,
                s.grade_saturation);
    // The map goes on unit 1 because draw_items rebinds unit 0 for each batch.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadow_tex : 0);
    draw_items(0, items.size(), false);
    // The shadow map must not stay bound as a comparison sampler where a
    // plain one is read.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
