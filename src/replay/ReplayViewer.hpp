// SPDX-License-Identifier: MIT
#pragma once
// Watches a replay: the recorded run plays in a world of its own
// (engine::BackdropWorld) drawn with its own HUD under the viewer's
// controls, frame by frame from its recording, so what is shown is what was
// played. Pause, x0.5 to x4, a frame at a time, and a time bar that seeks by
// playing the run again from its start (fast, nothing drawn) to the frame
// asked for. The camera is the game's, or a free one the player flies (WASD,
// Q/E to turn, R/F up and down); the game's camera is put back before every
// frame of the run, since play reads it (touch aim casts rays through it).
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/App.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "menus/GameSettings.hpp"
#include "replay/StateCheck.hpp"

namespace engine {
class BackdropWorld;
class Slider;
class Text;
}  // namespace engine

namespace treadfire::replay {

class Replay;
class ReplayPlayer;

class ReplayViewer : public engine::Behaviour {
public:
    static constexpr float speeds[] = {0.5f, 1.0f, 2.0f, 4.0f};

    engine::Ref<engine::Text> clock, status, camera_label, pause_label;
    engine::Ref<engine::Slider> bar;

    ReplayViewer();
    ~ReplayViewer() override;

    void on_start() override;
    void on_frame() override;
    void on_destroy() override;

    // The controls (buttons and keys).
    void toggle_pause() { paused_ = !paused_; }
    void set_speed(float s) { speed_ = s; }
    void step_frame();
    void toggle_camera();
    void seek(std::uint64_t frame);
    void seek_fraction(float f);
    void back();

    bool paused() const { return paused_; }
    float speed() const { return speed_; }
    bool free_camera() const { return free_camera_; }
    std::uint64_t frame() const;
    std::uint64_t frames() const;
    // The run parted from its recording somewhere it was played.
    bool parted() const;
    // The world the run plays in (none without a replay), and a check of
    // its state taken inside it (its references resolve there only).
    engine::World* run_world() const;
    StateCheck check_run() const;

    void inspect(engine::Inspector& out) override;

private:
    void restart();
    void step_run();
    void fly(float dt);
    void show();

    std::shared_ptr<const Replay> replay_;
    std::string back_to_ = "menu";
    std::unique_ptr<engine::BackdropWorld> world_;
    std::shared_ptr<ReplayPlayer> player_;
    engine::GameHooks hooks_;
    GameSettings player_settings_;  // the player's own, put back on the way out
    bool paused_ = false, free_camera_ = false, seeking_ = false;
    float speed_ = 1.0f;
    double owed_ = 0.0;  // frames of the run due at this speed
    // The game camera's pose as play left it, and the free camera's.
    glm::vec3 game_pos_{0.0f}, free_pos_{0.0f};
    glm::quat game_rot_{1, 0, 0, 0}, free_rot_{1, 0, 0, 0};
    bool have_game_pose_ = false;
    float yaw_ = 0.0f, pitch_ = 50.0f;
};

}  // namespace treadfire::replay
