// SPDX-License-Identifier: MIT
#include "platform/render/GlRenderer.hpp"

// The frame: targets, the shadow and scene passes, effects, the scale-up to
// the frame buffer and the UI; then showing and reading back the frame.
#include <chrono>
#include <cstring>
#include <optional>

#include "engine/core/FrameNotes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Letterbox.hpp"
#include "platform/render/GlRendererImpl.hpp"

namespace engine {

namespace {

// An untextured, opaque, upright quad over the whole frame.
bool covers(const UiQuad& q, glm::ivec2 size) {
    if (q.texture || q.color.a < 1.0f) return false;
    const glm::vec2* c = q.corners;
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
           c[0].x <= 0.0f && c[0].y <= 0.0f && c[2].x >= static_cast<float>(size.x) &&
           c[2].y >= static_cast<float>(size.y);
}

// The last quad of the list that covers the frame: it hides all before it.
std::optional<std::size_t> covering_quad(const UiDrawList& list, glm::ivec2 size) {
    for (std::size_t i = list.quads.size(); i-- > 0;)
        if (covers(list.quads[i], size)) return i;
    return std::nullopt;
}

}  // namespace

bool GlRenderer::Impl::init(std::string& error) {
    if (!build_programs(error)) return false;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    make_fixed_resources();
    return glGetError() == GL_NO_ERROR || (error = "GL error during set-up", false);
}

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
    // The 3D view shows this world's scene, or its backdrop's when this one
    // has nothing 3D (a menu over a live arena); the UI is always this world's.
    const auto shows_3d = [](const RenderSystem& r) {
        return r.main_camera() && (!r.mesh_renderers().empty() || !r.particle_systems().empty() ||
                                   !r.trails().empty() || !r.text_meshes().empty());
    };
    RenderSystem* scene_rs = rs;
    if (rs && rs->backdrop() && !shows_3d(*rs) && shows_3d(*rs->backdrop()))
        scene_rs = rs->backdrop();
    if (scene_rs) scene_rs->update_drawn_poses();
    const float scale = rs ? rs->effective_render_scale() : 1.0f;
    // The 3D view fills the letterboxed view; the bars stay black.
    const glm::vec4 v = letterbox_view(size);
    const glm::ivec2 shown_at{static_cast<int>(v.x),
                              size.y - static_cast<int>(v.y + v.w)};  // GL rows run bottom-up
    const glm::ivec2 shown{static_cast<int>(v.z), static_cast<int>(v.w)};
    const glm::ivec2 scene = glm::max(glm::ivec2(glm::vec2(shown) * scale + 0.5f), glm::ivec2(1));
    d.samples = rs ? rs->settings().msaa_samples : 1;
    const GLuint frame = d.ensure_frame_target(size);
    if (++d.frames % 120 == 0) d.purge();

    Camera* cam = scene_rs ? scene_rs->main_camera() : nullptr;
    Camera* cam_clear = nullptr;
    // A camera over nothing 3D (a menu, the consent screen) only clears: no
    // multisampled targets, 3D programs or resolve for screens of UI alone.
    // Under an opaque cover over the whole frame (the black a level starts
    // under) nothing 3D shows. The first covered frame leaves out the 3D
    // view and the UI under the cover, so it needs no 3D programs, targets
    // or textures and shows at once; the next ones draw it all unseen, so
    // the scene's first uses are done before the cover lifts.
    const std::optional<std::size_t> cover =
        rs ? covering_quad(rs->ui_draw_list(), size) : std::nullopt;
    const bool skip_3d = cover && !d.covered_before;
    d.covered_before = cover.has_value();
    if (cover && FrameNotes::listening()) FrameNotes::note("drawn under a cover");
    const bool view_3d = !skip_3d && scene_rs && shows_3d(*scene_rs);
    if (view_3d && d.ensure_scene_programs()) {
        d.ensure_scene_targets(scene, scene != size);
    } else {
        cam_clear = cam;
        cam = nullptr;
    }
    // Both sides of every triangle: a mesh wound the other way still shows.
    glDisable(GL_CULL_FACE);
    if (cam) {
        const float aspect = static_cast<float>(shown.x) / static_cast<float>(shown.y);
        const glm::mat4 view = cam->view_matrix();
        const glm::mat4 view_proj = cam->projection_matrix(aspect) * view;
        auto t0 = Clock::now();
        d.gather(*scene_rs, view);
        preparing += Clock::now() - t0;
        glm::mat4 light_vp(1.0f);
        const bool shadows = d.shadow_pass(*scene_rs, *cam, scene, aspect, light_vp);
        d.scene_pass(*scene_rs, *cam, scene, view_proj, light_vp, shadows);

        t0 = Clock::now();
        d.build_trails(*scene_rs, cam->transform().position());
        d.build_texts(*scene_rs, *cam);
        preparing += Clock::now() - t0;
        d.draw_sprites(view_proj);
        d.draw_particles(*scene_rs, view_proj, view);
        glDisable(GL_BLEND);

        // Scale the 3D view up to the frame (resolving multisampling).
        const bool same_rect = scene == shown && shown_at == glm::ivec2(0);
        GLuint from = d.scene_fbo;
        if (d.scene_samples > 1 && !same_rect) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene_fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.resolve_fbo);
            glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, scene.x, scene.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            from = d.resolve_fbo;
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
        if (shown != size) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBlitFramebuffer(0, 0, scene.x, scene.y, shown_at.x, shown_at.y, shown_at.x + shown.x,
                          shown_at.y + shown.y, GL_COLOR_BUFFER_BIT,
                          scene == shown ? GL_NEAREST : GL_LINEAR);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        const glm::vec4 clear = cam_clear ? cam_clear->clear_color : glm::vec4(0.0f);
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glViewport(0, 0, size.x, size.y);
    // Under a cover the backdrop's interface is as unseen as its 3D view.
    if (!skip_3d && rs && rs->backdrop_ui() && scene_rs == rs->backdrop())
        d.draw_ui(*scene_rs, size);
    if (rs) d.draw_ui(*rs, size, skip_3d ? *cover : 0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    d.has_frame = true;
    d.stats.prepare_ms = std::chrono::duration<double, std::milli>(preparing).count();
    d.stats.render_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (rs) rs->stats() = d.stats;
}

void GlRenderer::keep_frame_in_window(bool on) {
    impl_->frame_in_window = on;
}

void GlRenderer::present(glm::ivec2 window_size) {
    Impl& d = *impl_;
    if (!d.has_frame || d.frame_in_window) return;
    if (!d.present_ready) {
        std::string error;
        if (!d.build_present_program(error)) {
            log_error("present: " + error);
            return;
        }
        glGenVertexArrays(1, &d.present_vao);
        d.present_ready = true;
    }
    // A textured triangle over the window rather than a blit: software
    // drivers build their blit code at the first blit, which costs more than
    // the rest of a first frame, while this program comes from their shader
    // cache.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_size.x, window_size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    d.present_program.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.frame_color);
    glBindVertexArray(d.present_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

bool GlRenderer::read_frame(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    const Impl& d = *impl_;
    if (!d.has_frame) return false;
    size = d.frame_size;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frame_in_window ? 0 : d.frame_fbo);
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
