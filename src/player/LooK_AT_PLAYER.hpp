// SPDX-License-Identifier: MIT
#pragma once
// The level camera: slides over the ground to keep the player's tank in
// view, trailing it by PosCam toward -Z, smoothed per axis (critically
// damped). Height and rotation stay as the level set them. Others only
// assign Player (respawn, tank-model change).
//
// With two players (Partner set) it frames both: at the same angle, over
// the middle of the living tanks, backing away along its line of sight
// (height and trail scaled together) just as far as keeps both in view
// with a margin, and never further than shows the whole arena.
//
// Until the level begins it widens its view to overview_fov, so the first
// frame shows the arena ahead out to its far wall below the HUD's row; the
// level's own view comes back the moment play starts.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class LooK_AT_PLAYER : public engine::Behaviour {
public:
    glm::vec3 velosity{0.0f};                 // smoothing state: x for X, z for Z
    float Smooth_X = 0.15f;                   // seconds
    float Smooth_Z = 0.15f;                   // seconds
    float PosCam = 0.0f;                      // trail along -Z; the start hook adds 8.5
    engine::Ref<engine::GameObject> Player;   // the followed tank
    engine::Ref<engine::GameObject> Camers;   // the moved object (this one, from start)
    engine::Ref<engine::GameObject> Partner;  // the second player's tank, with two players

    // Ground distance kept between a tank and the edge of the view.
    static constexpr float frame_margin = 3.0f;
    // Vertical field of view (degrees) before the level begins: from the
    // level's height and pitch it reaches past the far wall of the tallest
    // arena seen from the tank's start.
    static constexpr float overview_fov = 70.0f;
    // How far to back away (1: not at all) to show a ground rectangle of
    // `spread` (x, z) around the point looked at, from `height` over it and
    // `trail` behind it, with a vertical field of view `fov` (degrees) and
    // the screen's aspect; at most `arena` (the whole arena's x, z size).
    static float zoom_for(glm::vec2 spread, glm::vec2 arena, float height, float trail, float fov,
                          float aspect);

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    void frame_both(engine::GameObject& cam);
    void show_overview();
    float base_height_ = 0.0f;
    float zoom_ = 1.0f;
    float play_fov_ = 0.0f;  // the camera's own view, kept while the overview shows
    bool overview_ = false;
    bool framing_ = false;  // framed both once: goes on after a wreck is gone
};

}  // namespace treadfire
