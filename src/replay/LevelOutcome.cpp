// SPDX-License-Identifier: MIT
#include "replay/LevelOutcome.hpp"

#include <cstdio>

#include "engine/core/World.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelTally.hpp"

namespace treadfire::replay {

// Follows a level frame by frame and makes one line of its result. The call before the frame
// notices a new level, follows its game state and times it; the call after the frame copies the
// tally while the level was playing. The finished line waits until take_line() hands it out.
void LevelOutcome::before_frame(engine::World& w) {
    playing_ = false;
    auto* g = w.find_object_of_type<Gameplay>();
    if (!g) {
        watching_ = false;
        return;
    }
    if (!watching_ || level_ != w.scene_generation()) {
        watching_ = true;
        level_ = w.scene_generation();
        over_ = told_ = false;
        start_ = w.time().realtime;
        kills_ = shots_ = 0;
    }
    switch (g->getGameState()) {
        case GameState::None:
            // Moved along while the level waits, so the time counts from the last frame in None.
            start_ = w.time().realtime;
            break;
        case GameState::Playing:
            playing_ = true;
            break;
        case GameState::Paused:
            break;
        case GameState::GameOver: {
            if (!over_) {
                over_ = true;
                // The time is fixed on the first frame of GameOver; the panel may show later
                // without adding to it.
                seconds_ = w.time().realtime - start_;
            }
            if (told_) break;
            const bool won = g->WINS_panel && g->WINS_panel->active_in_hierarchy();
            const bool lost = g->GAMEOVER_panel && g->GAMEOVER_panel->active_in_hierarchy();
            if (!won && !lost) break;
            told_ = true;
            char buf[256];
            std::snprintf(buf, sizeof buf, "%s %s %.1f s kills %d shots %d", w.scene_name().c_str(),
                          won ? "won" : "lost", seconds_, kills_, shots_);
            line_ = buf;
            break;
        }
    }
}

void LevelOutcome::after_frame(engine::World& w) {
    // playing_ was set before the frame, so kills made in the frame that ends the level still
    // count.
    if (!playing_) return;
    if (const LevelTally* tally = LevelTally::of(w)) {
        kills_ = tally->current_run().kills;
        shots_ = tally->current_run().shots;
    }
}

std::optional<std::string> LevelOutcome::take_line() {
    auto out = std::move(line_);
    // A moved-from optional still holds a value; without the reset the next call would return a
    // line again.
    line_.reset();
    return out;
}

}  // namespace treadfire::replay
