// SPDX-License-Identifier: MIT
#include "replay/ReplayPlayer.hpp"

#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/BotAtWheel.hpp"
#include "menus/MenuState.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::replay {

ReplayPlayer::ReplayPlayer(std::shared_ptr<const Replay> replay) : replay_(std::move(replay)) {}

ReplayPlayer::~ReplayPlayer() = default;

void ReplayPlayer::setup_before(engine::World& w) {
    prefs_ = std::make_unique<engine::PrefStore>(std::filesystem::path());
    for (const auto& [key, value] : replay_->prefs) {
        if (const int* i = std::get_if<int>(&value))
            prefs_->set_int(key, *i);
        else
            prefs_->set_float(key, std::get<float>(value));
    }
    w.set_prefs_view(prefs_.get());
    w.set_screen_size(replay_->size);
    // The replay's own maps, whatever data/levels holds now.
    for (const auto& [scene, text] : replay_->maps) {
        std::string error;
        auto build =
            content::level_scene_from_text(scene, text, "the replay's map of " + scene, error);
        if (!build) {
            engine::log_error("replay: " + error);
            continue;
        }
        w.scenes().register_scene(scene, std::move(*build));
    }
    if (replay_->bot && !w.system<BotAtWheel>()) w.add_system<BotAtWheel>();
    if (auto* input = w.system<engine::Input>()) input->set_muted(true);
}

void ReplayPlayer::setup_after(engine::World& w) {
    w.state<MenuState>().backdrop_enabled = replay_->backdrop;
    if (auto* input = w.system<engine::Input>()) input->set_last_device(replay_->last_device);
}

void ReplayPlayer::watch_outcome(engine::World& w) {
    outcome_.before_frame(w);
    if (auto line = outcome_.take_line()) {
        if (verbose_) {
            std::printf("%s\n", line->c_str());
            std::fflush(stdout);
        }
        if (result_ < replay_->results.size()) {
            const ReplayResult& want = replay_->results[result_++];
            if (want.line != *line)
                differ(next_,
                       "the level's result: recorded \"" + want.line + "\", now \"" + *line + "\"");
        } else {
            differ(next_, "a level ended that had not ended in the recording: " + *line);
        }
    }
}

void ReplayPlayer::before_frame(engine::World& w) {
    // Its own copy of the recorded preferences, whatever a host put in its
    // place between frames (a backdrop takes a scratch copy of the player's).
    w.set_prefs_view(prefs_.get());
    watch_outcome(w);
    if (finished()) return;
    const ReplayFrame& f = replay_->frames[next_];
    w.set_screen_size(f.size);
    if (f.joins)
        if (auto* physics = w.system<engine::PhysicsWorld>()) physics->bring_in_joins();
    if (auto* input = w.system<engine::Input>()) input->give(f.input);
}

double ReplayPlayer::frame_time(double dt) const {
    return finished() ? dt : replay_->frames[next_].dt;
}

bool ReplayPlayer::after_frame(engine::World& w) {
    if (finished()) return false;
    ++next_;
    outcome_.after_frame(w);
    for (; check_ < replay_->checks.size() && replay_->checks[check_].frame <= next_; ++check_) {
        const ReplayCheck& c = replay_->checks[check_];
        if (c.frame < next_) continue;  // a check before the first frame: nothing to compare
        const StateCheck now = StateCheck::of(w, true, replay_->format);
        if (const std::string d = StateCheck::difference(c.state, now); !d.empty())
            differ(c.frame, d);
        else if (!difference_)
            last_good_ = c.frame;
    }
    if (difference_ && stop_on_difference_) return false;
    if (!finished()) return true;
    // A run saved at a level's end holds the frames up to the one that
    // showed its panel: the result is seen as the next frame would see it.
    watch_outcome(w);
    if (result_ < replay_->results.size())
        differ(next_, "the recording ended a level (\"" + replay_->results[result_].line +
                          "\") that the replay did not");
    if (verbose_ && !difference_) {
        std::printf("replay ok (%zu frames, %zu checks)\n", replay_->frames.size(),
                    replay_->checks.size());
        std::fflush(stdout);
    }
    return false;
}

void ReplayPlayer::differ(std::uint64_t frame, std::string what) {
    if (difference_) return;
    difference_ = std::move(what);
    difference_frame_ = frame;
    if (!verbose_) return;
    std::printf("replay differs at frame %llu (the state agreed at frame %llu): %s\n",
                static_cast<unsigned long long>(frame), static_cast<unsigned long long>(last_good_),
                difference_->c_str());
    if (another_build())
        std::printf("recorded with another build (%s); it may differ\n", replay_->build.c_str());
    std::fflush(stdout);
}

}  // namespace treadfire::replay
