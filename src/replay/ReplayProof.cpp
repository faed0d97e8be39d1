// SPDX-License-Identifier: MIT
#include "replay/ReplayProof.hpp"

#include <chrono>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "menus/LevelTile.hpp"
#include "replay/Replay.hpp"
#include "replay/ReplayInstall.hpp"
#include "replay/ReplayPlayer.hpp"
#include "replay/ReplayRun.hpp"
#include "replay/ReplayShelf.hpp"

namespace treadfire::replay {

ReplayProof::ReplayProof() = default;
ReplayProof::~ReplayProof() = default;

void ReplayProof::on_start() {
    const std::string folder = replay_folder(world());
    if (folder.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        const std::string ending = std::string(".best") + Replay::extension;
        if (name.size() <= ending.size() ||
            name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        const std::string scene = name.substr(0, name.size() - ending.size());
        if (ReplayShelf::proof(folder, scene) == ReplayShelf::Proof::Unchecked)
            queue_.push_back(e.path().string());
    }
}

void ReplayProof::on_destroy() {
    run_.reset();
}

bool ReplayProof::begin_next() {
    while (!run_ && !queue_.empty()) {
        file_ = queue_.front();
        queue_.pop_front();
        std::string error;
        auto replay = Replay::load(file_, error);
        if (!replay) {
            engine::log_warning("best run not proven: " + error);
            ReplayShelf::mark(file_, false);
            continue;
        }
        run_ = std::make_unique<ReplayRun>(world(), std::make_shared<const Replay>(*replay), false);
    }
    return run_ != nullptr;
}

bool ReplayProof::play(double budget_ms) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double, std::milli>(budget_ms);
    // A few frames between looks at the clock, which costs more than some frames.
    while (!run_->finished() && (budget_ms < 0 || Clock::now() < until))
        for (int i = 0; i < 8 && !run_->finished(); ++i) run_->step();
    return run_->finished();
}

void ReplayProof::done() {
    const bool proven = !run_->player().difference().has_value();
    if (!proven)
        engine::log_warning("best run " + file_ +
                            " did not re-play to its own result: " + *run_->player().difference());
    ReplayShelf::mark(file_, proven);
    run_.reset();
    // The tiles on show say so at once.
    for (LevelTile* tile : world().find_objects_of_type<LevelTile>()) tile->refresh();
}

void ReplayProof::on_frame() {
    if (!begin_next()) return;
    if (play(budget_ms)) done();
}

void ReplayProof::finish_all() {
    while (begin_next()) {
        play(-1.0);
        done();
    }
}

}  // namespace treadfire::replay
