// SPDX-License-Identifier: MIT
#pragma once
// Keeps track of everything that can be drawn (renderers, cameras, lights,
// particles, trails, 3D texts), simulates particles and trails each frame
// and holds the render settings, the UI draw list and the last frame's
// draw statistics.
//
// In a headless run without GL this is the null renderer: all state is kept
// and simulated the same way (so behaviours and tests see what they set),
// nothing is drawn.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/UiDrawList.hpp"

namespace engine {

class World;
class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;
class TrailRenderer;
class TextMesh;
class Transform;

struct RenderSettings {
    // Ambient light from the sky (lighting faces that point up) and from
    // the ground (faces that point down); display colours.
    glm::vec3 ambient_sky{0.62f, 0.68f, 0.78f};
    glm::vec3 ambient_ground{0.42f, 0.40f, 0.38f};
    // The 3D view is drawn at this fraction of the drawable (0.5..1) and
    // scaled up; the UI is always drawn at full size.
    float render_scale = 1.0f;
    // Multisampling of the 3D view: 1 = off, else 2 or 4 (capped by the driver).
    int msaa_samples = 4;
    bool shadows = true;            // global switch; a light also needs its own shadows on
    float shadow_distance = 40.0f;  // world units from the camera covered by the shadow map
    float shadow_height = 4.0f;     // tallest shadow casters the map is fitted around
    int shadow_map_size = 2048;     // texels per side at most (see the GL renderer)
    // The window (a headless run keeps them and does nothing): desktop full
    // screen, which F11 flips; the frame cap: 0 follows the display's
    // refresh rate with vsync, N > 0 holds the window to N frames a second
    // without vsync.
    bool fullscreen = false;
    int frame_cap = 0;
    // Linear distance fog; off unless enabled.
    bool fog = false;
    glm::vec3 fog_color{0.7f, 0.8f, 0.9f};
    float fog_start = 30.0f;
    float fog_end = 80.0f;
    // Grading applied to the final 3D colour (a location's tint):
    // colour * tint, then saturation around the grey (1: unchanged).
    glm::vec3 grade_tint{1.0f};
    float grade_saturation = 1.0f;
};

// Counted by the GL renderer for the last drawn frame (zeros headless).
struct RenderStats {
    int draw_calls = 0;
    std::int64_t triangles = 0;
    int instances = 0;
    int shadow_draw_calls = 0;
    // Main-thread milliseconds: the whole render call (GL driver work
    // included), and the part spent gathering and sorting what to draw.
    double render_ms = 0.0;
    double prepare_ms = 0.0;
};

class RenderSystem : public Subsystem {
public:
    explicit RenderSystem(World& world) : world_(world) {}

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    RenderStats& stats() { return stats_; }
    const RenderStats& stats() const { return stats_; }
    // Filled by the UI system for its last end_frame; drawn over the 3D
    // view. `source` brings it up to date before each read.
    UiDrawList& ui_draw_list() {
        if (ui_source_) ui_source_();
        return ui_draw_list_;
    }
    void set_ui_source(std::function<void()> source) { ui_source_ = std::move(source); }

    // The camera that draws the 3D view (see Camera::main) and the sun (the
    // first enabled, active light); null when none.
    Camera* main_camera() const;
    Light* sun() const;
    // Render scale clamped to 0.5..1.
    float effective_render_scale() const;
    // Another world's scene (camera, lights, meshes, effects), drawn under
    // this world's UI whenever this world's camera has nothing 3D of its own;
    // not owned. Set by BackdropWorld.
    void set_backdrop(RenderSystem* scene) { backdrop_ = scene; }
    RenderSystem* backdrop() const { return backdrop_; }
    // The backdrop's UI drawn too, under this world's (a replay's own HUD
    // under the viewer's controls).
    void set_backdrop_ui(bool on) { backdrop_ui_ = on; }
    bool backdrop_ui() const { return backdrop_ui_; }

    const std::vector<MeshRenderer*>& mesh_renderers() const { return mesh_renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particle_systems() const { return particles_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<TextMesh*>& text_meshes() const { return texts_; }

    // Registration, called by the components when they join or leave a live
    // object. Order of registration is drawing order within a batch.
    void add(MeshRenderer& c) { mesh_renderers_.push_back(&c); }
    void remove(MeshRenderer& c) { erase(mesh_renderers_, &c); }
    void add(Camera& c) { cameras_.push_back(&c); }
    void remove(Camera& c) { erase(cameras_, &c); }
    void add(Light& c) { lights_.push_back(&c); }
    void remove(Light& c) { erase(lights_, &c); }
    void add(ParticleSystem& c);
    void remove(ParticleSystem& c) { erase(particles_, &c); }
    void add(TrailRenderer& c) { trails_.push_back(&c); }
    void remove(TrailRenderer& c) { erase(trails_, &c); }
    void add(TextMesh& c) { texts_.push_back(&c); }
    void remove(TextMesh& c) { erase(texts_, &c); }

    // Particles and trails advance by the scaled frame time.
    void update() override;
    // Saves fullscreen and frame_cap under the game's preference keys
    // whenever they change (F11, the menu), from the end of this frame on.
    void remember_window_settings(std::string fullscreen_key, std::string frame_cap_key);
    void end_frame() override;

    // Drawn poses: a moving rigid body is drawn between its last two physics
    // steps (PhysicsWorld::drawn_poses), and so is everything under it,
    // while its transform keeps the pose of the last step. The renderer
    // takes them right before it draws; until the next call the matrices
    // below use them.
    void update_drawn_poses();
    // local_to_world() of `t` as drawn.
    glm::mat4 drawn_matrix(const Transform& t) const;
    glm::vec3 drawn_position(const Transform& t) const { return glm::vec3(drawn_matrix(t)[3]); }

private:
    template <class T>
    static void erase(std::vector<T*>& v, T* p) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == p) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    World& world_;
    RenderSettings settings_;
    RenderSystem* backdrop_ = nullptr;
    bool backdrop_ui_ = false;
    RenderStats stats_;
    UiDrawList ui_draw_list_;
    std::function<void()> ui_source_;
    std::vector<MeshRenderer*> mesh_renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<TextMesh*> texts_;
    std::uint32_t particle_seeds_ = 0;
    // Drawn pose times the inverse of the transform's pose, per moving body.
    std::unordered_map<const Transform*, glm::mat4> drawn_shifts_;
    std::vector<PhysicsWorld::DrawnPose> drawn_poses_;
    std::string fullscreen_key_, frame_cap_key_;
    bool saved_fullscreen_ = false;
    int saved_frame_cap_ = 0;
};

}  // namespace engine
