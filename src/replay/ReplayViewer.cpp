// SPDX-License-Identifier: MIT
#include "replay/ReplayViewer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "level/PrefKeys.hpp"
#include "replay/Replay.hpp"
#include "replay/ReplayPlayer.hpp"
#include "replay/ReplayRun.hpp"
#include "replay/ViewerChoice.hpp"

namespace treadfire::replay {

namespace {

// However slow the host's frame, a run never takes more than this many of
// its frames in one (x4 at 15 frames a second).
constexpr int kMostFramesAtOnce = 16;
constexpr float kFlySpeed = 12.0f;   // units a second
constexpr float kTurnSpeed = 90.0f;  // degrees a second

// Null when the world has no render system or no main camera, so each caller tests the result.
engine::Camera* game_camera(engine::World& w) {
    auto* rs = w.system<engine::RenderSystem>();
    return rs ? rs->main_camera() : nullptr;
}

std::string words(engine::World& w, const char* key) {
    const char* t = engine::languages().text(key, w.prefs().get_int(keys::PEREVOD_TEXT, 0));
    // A missing key gives an empty string; building a std::string from null would be undefined.
    return t ? t : "";
}

std::string seconds(double s) {
    char buf[32];
    // The seconds are padded to four characters with one decimal: 65.3 becomes "1:05.3".
    std::snprintf(buf, sizeof buf, "%d:%04.1f", static_cast<int>(s) / 60, std::fmod(s, 60.0));
    return buf;
}

}  // namespace

ReplayViewer::ReplayViewer() = default;
ReplayViewer::~ReplayViewer() = default;

// ViewerChoice has to be filled before this scene starts: the replay and the scene to return to
// are copied here, and restart() and back() use the copies.
void ReplayViewer::on_start() {
    const ViewerChoice& choice = world().state<ViewerChoice>();
    replay_ = choice.replay;
    back_to_ = choice.back_to;
    if (auto* rs = world().system<engine::RenderSystem>()) rs->set_backdrop_ui(true);
    restart();
}

void ReplayViewer::on_destroy() {
    // Ends the run while the host world is being taken down, without waiting for the viewer's own
    // destructor.
    run_.reset();
}

void ReplayViewer::restart() {
    // The old run goes first; assigning alone would build the new one while the old was still
    // alive.
    run_.reset();
    // The saved pose belongs to the old run's camera, and step_run would otherwise put it on the
    // new one before its first frame.
    have_game_pose_ = false;
    if (replay_) run_ = std::make_unique<ReplayRun>(world(), replay_, true);
}
std::uint64_t ReplayViewer::frame() const {
    return run_ ? run_->player().frame() : 0;
}

engine::World* ReplayViewer::run_world() const {
    return run_ ? &run_->world() : nullptr;
}

bool ReplayViewer::parted() const {
    return run_ && run_->player().difference().has_value();
}

StateCheck ReplayViewer::check_run() const {
    StateCheck c;
    // A check can only match a recorded one when both hash the same way, so the recording's format
    // decides. Without a run the result stays a default StateCheck.
    const int hashing = replay_ ? replay_->format : Replay::version;
    if (run_)
        run_->inside([&c, hashing](engine::World& w) { c = StateCheck::of(w, false, hashing); });
    return c;
}

std::uint64_t ReplayViewer::frames() const {
    return replay_ ? replay_->frames.size() : 0;
}

void ReplayViewer::step_run() {
    // Callers may step freely: without a run, or past its end, nothing happens.
    if (!run_ || run_->finished()) return;
    engine::World& w = run_->world();
    // Play reads the game camera (touch aim, the HUD's sticks): it gets its
    // own pose back before each of the run's frames.
    if (engine::Camera* cam = game_camera(w); cam && have_game_pose_) {
        cam->transform().set_local_position(game_pos_);
        cam->transform().set_local_rotation(game_rot_);
    }
    run_->step();
    // Looked up again, since the frame may have changed scene and left the earlier pointer stale.
    if (engine::Camera* cam = game_camera(w)) {
        // The game's pose is saved before the free one is written over it. In the other order the
        // next frame would play from the viewer's angle, and the run could part from its
        // recording.
        game_pos_ = cam->transform().local_position();
        game_rot_ = cam->transform().local_rotation();
        have_game_pose_ = true;
        if (free_camera_) {
            cam->transform().set_local_position(free_pos_);
            cam->transform().set_local_rotation(free_rot_);
        }
    }
}

void ReplayViewer::step_frame() {
    // Pausing first also keeps on_frame, when the key was pressed there, from playing further
    // frames in the same pass.
    paused_ = true;
    step_run();
}

void ReplayViewer::toggle_camera() {
    free_camera_ = !free_camera_;
    engine::Camera* cam = run_ ? game_camera(run_->world()) : nullptr;
    if (!cam) return;
    if (free_camera_) {
        // From where the game's camera is, looking the same way.
        free_pos_ = game_pos_;
        const glm::vec3 angles = engine::math::euler_angles(game_rot_);
        // Brings the upper half of the circle below zero, 350 becoming -10, so the limits of 89
        // degrees in fly() work. Left at 350, the first upward key press would snap it to 89.
        pitch_ = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
        yaw_ = angles.y;
        // Rebuilt from pitch and yaw alone, so any roll of the game's camera is dropped.
        free_rot_ = engine::math::euler({pitch_, yaw_, 0.0f});
        cam->transform().set_local_position(free_pos_);
        cam->transform().set_local_rotation(free_rot_);
    } else if (have_game_pose_) {
        // Written at once, because a paused run has no next step to bring the game's view back.
        cam->transform().set_local_position(game_pos_);
        cam->transform().set_local_rotation(game_rot_);
    }
}

void ReplayViewer::seek(std::uint64_t target) {
    if (!replay_) return;
    // A target past the end means the end: 5000 in a run of 1200 frames plays to 1200. The whole
    // way is played within this call, without the per-frame limit on_frame keeps.
    target = std::min<std::uint64_t>(target, frames());
    // Frames cannot be taken back: an earlier frame is reached by playing
    // the run again from its start, with nothing drawn on the way.
    if (target < frame()) restart();
    const bool free = free_camera_;
    while (run_ && frame() < target && !run_->finished()) step_run();
    free_camera_ = free;
}

void ReplayViewer::seek_fraction(float f) {
    // Set while show() moves the bar to follow playback, so that movement is not taken for a
    // request to seek.
    if (seeking_) return;
    // The fraction is clamped and the frame rounded down: 0.25 of 1200 frames seeks to 300.
    seek(static_cast<std::uint64_t>(std::clamp(f, 0.0f, 1.0f) * static_cast<float>(frames())));
}

void ReplayViewer::back() {
    world().load_scene(back_to_);
}

void ReplayViewer::fly(float dt) {
    auto* input = world().system<engine::Input>();
    // Works while paused as well, since it depends on the viewer's time and not on the run's
    // frames.
    if (!input || !free_camera_ || !run_) return;
    using K = engine::Key;
    if (input->key(K::Q)) yaw_ -= kTurnSpeed * dt;
    if (input->key(K::E)) yaw_ += kTurnSpeed * dt;
    if (input->key(K::Z)) pitch_ = std::min(89.0f, pitch_ + kTurnSpeed * dt);
    if (input->key(K::X)) pitch_ = std::max(-89.0f, pitch_ - kTurnSpeed * dt);
    free_rot_ = engine::math::euler({pitch_, yaw_, 0.0f});
    const glm::vec3 forward = free_rot_ * glm::vec3(0, 0, 1);
    // A camera taken over looking straight down has almost no horizontal part, and normalizing
    // that would divide by nearly zero; +z stands in.
    const glm::vec3 flat = glm::length(glm::vec2(forward.x, forward.z)) > 1e-4f
                               ? glm::normalize(glm::vec3(forward.x, 0, forward.z))
                               : glm::vec3(0, 0, 1);
    // A quarter turn of the flat direction: facing (0, 0, 1) gives (1, 0, 0).
    const glm::vec3 right(flat.z, 0, -flat.x);
    glm::vec3 move(0.0f);
    // Moves along the ground plane, so flying forward while looking down keeps the height; only R
    // and F change it.
    if (input->key(K::W) || input->key(K::Up)) move += flat;
    if (input->key(K::S) || input->key(K::Down)) move -= flat;
    if (input->key(K::D) || input->key(K::Right)) move += right;
    if (input->key(K::A) || input->key(K::Left)) move -= right;
    if (input->key(K::R)) move.y += 1.0f;
    if (input->key(K::F)) move.y -= 1.0f;
    free_pos_ += move * kFlySpeed * dt;
    // step_run also writes the free pose, but only when a frame is played; this keeps the camera
    // moving during a pause.
    if (engine::Camera* cam = game_camera(run_->world())) {
        cam->transform().set_local_position(free_pos_);
        cam->transform().set_local_rotation(free_rot_);
    }
}

void ReplayViewer::on_frame() {
    // Unscaled, so the host world's time scale does not slow or stop playback.
    const float dt = time().unscaled_delta_time;
    if (auto* input = world().system<engine::Input>()) {
        using K = engine::Key;
        // Space and Enter press the focused button (pause, to begin with).
        if (input->key_down(K::P)) toggle_pause();
        if (input->key_down(K::Period)) step_frame();
        if (input->key_down(K::C)) toggle_camera();
        // Relies on Num1 to Num4 being consecutive in Key; the 3 key picks speeds[2], which is x2.
        for (int i = 0; i < 4; ++i)
            if (input->key_down(static_cast<K>(static_cast<int>(K::Num1) + i))) speed_ = speeds[i];
        // Leaves at once, so no more of the run is played after the scene change is asked for.
        if (input->key_down(K::Escape) || input->key_down(K::Backspace)) return back();
    }
    if (!paused_ && run_) {
        // Counted in seconds of the run: at x2 a host frame of 1/30 s adds 1/15 s, about four
        // frames of 1/60 s. At x0.5 the remainder is carried until a whole frame is due.
        owed_ += static_cast<double>(speed_) * dt;
        for (int i = 0; i < kMostFramesAtOnce && !run_->finished(); ++i) {
            // Asked anew for each frame, since recorded frames differ in length.
            const double next = run_->player().frame_time(1.0 / 60.0);
            if (owed_ < next) break;
            owed_ -= next;
            step_run();
        }
        // Time gathered at the end would otherwise play as a burst after seeking back.
        if (run_->finished()) owed_ = 0.0;
    }
    // Comes after the run's frames, so the keys move the camera from the pose step_run has just
    // set.
    fly(dt);
    show();
}

void ReplayViewer::show() {
    engine::World& w = world();
    const double now = run_ ? run_->world().time().realtime : 0.0;
    double total = 0.0;
    if (replay_)
        for (const ReplayFrame& f : replay_->frames) total += f.dt;
    if (engine::Text* t = clock.get()) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "x%g   ", static_cast<double>(speed_));
        t->text = speed + seconds(now) + " / " + seconds(total) + "   " + words(w, "viewer.frame") +
                  " " + std::to_string(frame()) + " / " + std::to_string(frames());
    }
    if (engine::Text* t = status.get()) {
        std::string s;
        // Only one message fits, the gravest first: no replay, then a difference from the
        // recording, then another build, which alone need not mean the run went wrong.
        if (!replay_)
            s = words(w, "viewer.none");
        else if (run_ && run_->player().difference())
            // The state that differed keeps its own name: it is for a bug report.
            s = words(w, "viewer.parted") + " " +
                std::to_string(run_->player().difference_frame()) + ": " +
                *run_->player().difference();
        else if (run_ && run_->player().another_build())
            s = words(w, "viewer.another_build");
        t->text = s;
    }
    if (engine::Text* t = camera_label.get())
        t->text = words(w, free_camera_ ? "viewer.free_camera" : "viewer.game_camera");
    if (engine::Text* t = pause_label.get())
        t->text = words(w, paused_ ? "viewer.play" : "viewer.pause");
    // The status line's dark band only while it has something to say.
    if (engine::Text* t = status.get())
        if (engine::Transform* band = t->transform().parent())
            if (auto* img = band->game_object().get_component<engine::Image>())
                img->color.a = t->text.empty() ? 0.0f : 0.75f;
    // Without frames the bar is left alone, which also avoids a division by zero.
    if (engine::Slider* s = bar.get(); s && frames()) {
        seeking_ = true;
        s->set_value_without_notify(static_cast<float>(frame()) / static_cast<float>(frames()));
        seeking_ = false;
    }
}

void ReplayViewer::inspect(engine::Inspector& out) {
    out.field("paused", paused_);
    out.field("speed", speed_);
    out.field("freeCamera", free_camera_);
    out.field("frame", frame());
    out.field("frames", frames());
    out.field("parted", parted());
}

}  // namespace treadfire::replay
