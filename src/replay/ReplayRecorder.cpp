// SPDX-License-Identifier: MIT
#include "replay/ReplayRecorder.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "menus/MenuState.hpp"
#include "templates/BuiltMap.hpp"

namespace treadfire::replay {

// Builds a Replay in memory while the game runs: begin stores the starting conditions, and every
// after_frame appends one ReplayFrame from values sampled earlier. before_between must come before
// before_frame, which compares against what it saw, and frame_time before after_frame, which
// stores its dt. Until begin has set started_, before_frame, after_frame and check_now return at
// once; after switch_off, begin does nothing.
void ReplayRecorder::begin(engine::World& w, std::uint64_t seed, bool bot_at_wheel) {
    if (off_) return;
    started_ = true;
    replay_ = Replay{};
    replay_.build = Replay::this_build();
    replay_.seed = seed;
    replay_.size = w.screen_size();
    replay_.bot = bot_at_wheel;
    replay_.backdrop = w.state<MenuState>().backdrop_enabled;
    for (auto& [key, value] : w.prefs().entries()) {
        if (const int* i = std::get_if<int>(&value))
            replay_.prefs.emplace_back(key, *i);
        else
            replay_.prefs.emplace_back(key, std::get<float>(value));
    }
    if (auto* input = w.system<engine::Input>()) input->set_taping(true);
}

void ReplayRecorder::note_map(engine::World& w) {
    // Only levels have maps; other scenes are built from code of this build.
    const BuiltMap& built = w.state<BuiltMap>();
    // BuiltMap can still describe another scene, so its name must match the current one. A level
    // entered twice adds no second copy.
    if (!built.text || built.scene != w.scene_name() || replay_.map_of(built.scene)) return;
    replay_.maps.emplace_back(built.scene, *built.text);
}

void ReplayRecorder::before_between(engine::World& w) {
    auto* physics = w.system<engine::PhysicsWorld>();
    joins_waiting_ = started_ && physics && physics->joins_pending();
}

void ReplayRecorder::before_frame(engine::World& w) {
    if (!started_) return;
    auto* physics = w.system<engine::PhysicsWorld>();
    // True only when joins were pending before the between-frames work and are gone now, so that
    // work made them.
    joined_ = joins_waiting_ && physics && !physics->joins_pending();
    if (replay_.frames.empty()) {
        // What the devices set before the first frame (a window starts on the keys).
        if (auto* input = w.system<engine::Input>()) replay_.last_device = input->last_device();
    }
    size_ = w.screen_size();
    outcome_.before_frame(w);
    if (auto line = outcome_.take_line()) {
        // Stamped with the count of frames stored so far: after 120 frames the line carries 120,
        // ahead of the frame about to run.
        replay_.results.push_back({replay_.frames.size(), *line});
        result_ = std::move(line);
    }
}

void ReplayRecorder::after_frame(engine::World& w) {
    if (!started_) return;
    ReplayFrame f;
    f.dt = dt_;
    f.size = size_;
    f.joins = joined_;
    if (auto* input = w.system<engine::Input>()) f.input = input->taped();
    replay_.frames.push_back(std::move(f));
    if (replay_.first_scene.empty()) replay_.first_scene = w.scene_name();
    // The member starts at all ones, so the first frame counts as a scene change and its map is
    // noted too.
    if (w.scene_generation() != scene_generation_) {
        scene_generation_ = w.scene_generation();
        note_map(w);
    }
    outcome_.after_frame(w);
    if (w.time().realtime >= next_check_) {
        // The next whole second after now: a long frame from 2.9 to 6.2 takes one check and sets
        // the next at 7.0.
        next_check_ = std::floor(w.time().realtime) + 1.0;
        check_now(w);
    }
}

void ReplayRecorder::check_now(engine::World& w) {
    if (!started_) return;
    const std::uint64_t frame = replay_.frames.size();
    // A request on the same frame as the last check adds no duplicate.
    if (!replay_.checks.empty() && replay_.checks.back().frame == frame) return;
    replay_.checks.push_back({frame, StateCheck::of(w)});
}

}  // namespace treadfire::replay
