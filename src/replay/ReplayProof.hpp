// SPDX-License-Identifier: MIT
#pragma once
// Proves the kept best runs while the menu is up: each best replay not yet
// checked is played again in a world of its own, a slice of frames at a
// time, and marked proven when every state check and result matches, or
// failed. A tile shows a best time only once its run is proven (a level
// won before replays were kept has none to prove, and shows as before).
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Behaviour.hpp"

namespace treadfire::replay {

class ReplayRun;

class ReplayProof : public engine::Behaviour {
public:
    // Wall-clock milliseconds a frame of the menu gives the check.
    double budget_ms = 6.0;

    ReplayProof();
    ~ReplayProof() override;
    void on_start() override;
    void on_frame() override;
    void on_destroy() override;
    // Runs every pending check to its end (tests, and a run about to close).
    void finish_all();
    bool busy() const { return run_ != nullptr || !queue_.empty(); }

private:
    bool begin_next();
    // Plays frames until the budget (in ms; < 0: no bound) is spent; true
    // when the run is over.
    bool play(double budget_ms);
    void done();

    std::deque<std::string> queue_;  // best files to check
    std::string file_;
    std::unique_ptr<ReplayRun> run_;
};

}  // namespace treadfire::replay
