// SPDX-License-Identifier: MIT
#include "bot/AutoPlayer.hpp"

#include <cstdio>

#include "bot/BotShared.hpp"
#include "bot/NavGrid.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/GameState.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelTally.hpp"
#include "player/TankController.hpp"

namespace treadfire::bot {

// Runs a bot through levels as a per-frame state machine. before_frame reads the game state and
// presses start, resumes, plays or handles the ending; play chains eyes, brain and hands, while
// after_frame copies the score and reports whether the run goes on. phase_ carries state between
// the two, so before_frame must come first in a frame. A level's result is gathered in current_
// and stored by end_level, after which after_end picks the next button or finishes the run.
std::string format_result(const LevelResult& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s %s %.1f s kills %d shots %d%s", r.scene.c_str(),
                  r.won ? "won" : "lost", r.seconds, r.kills, r.shots,
                  r.timed_out ? " (time limit)" : "");
    return buf;
}

// Adding the player number gives two bots with the same seed different brains: seed 1 yields 1 and
// 2. taps_ must stay declared before hands_, which is built from it.
AutoPlayer::AutoPlayer(Config config)
    : config_(config),
      brain_(config.seed + static_cast<std::uint64_t>(config.player)),
      hands_(BotHands::for_device(config.input, taps_, config.player)) {}

void AutoPlayer::new_level(engine::World& w, Gameplay* g) {
    hands_->stop(w);
    gameplay_ = g;
    phase_ = Phase::Starting;
    current_ = LevelResult{};
    current_.scene = w.scene_name();
    level_start_ = w.time().realtime;
    brain_.new_level();
    eyes_.new_level(w);
}

void AutoPlayer::before_frame(engine::World& w) {
    ++frame_;
    auto* input = w.system<engine::Input>();
    if (!input || finished_) return;
    if (config_.player != 0) return partner_frame(w);
    // A tap's release takes this frame; the next press waits a frame.
    if (taps_.lift(*input) && phase_ != Phase::Playing) return;
    auto* g = w.find_object_of_type<Gameplay>();
    if (!g) {
        phase_ = Phase::Waiting;
        hands_->scene_gone(w);
        return;
    }
    // A changed Gameplay object is the sign of a new level, so the result and the bot's memory are
    // reset once per level.
    if (gameplay_.get() != g) new_level(w, g);

    switch (g->getGameState()) {
        case GameState::None:
            phase_ = Phase::Starting;
            if (frame_ - last_button_tap_ >= 20) {
                last_button_tap_ = frame_;
                hands_->press_start(w);
            }
            // Pushed forward every frame until play begins, so time spent on the start button does
            // not count.
            level_start_ = w.time().realtime;
            break;
        case GameState::Paused:
            // Something paused the level: resume as a player would.
            if (frame_ - last_button_tap_ >= 30) {
                last_button_tap_ = frame_;
                hands_->resume(w);
            }
            break;
        case GameState::Playing:
            phase_ = Phase::Playing;
            play(w);
            break;
        case GameState::GameOver:
            // Entered once per level: the time is fixed on the first GameOver frame, however long
            // the panel takes to show.
            if (phase_ != Phase::Ended && phase_ != Phase::Settling) {
                hands_->stop(w);
                current_.seconds = w.time().realtime - level_start_;
                phase_ = Phase::Settling;
            }
            if (phase_ == Phase::Settling) {
                // A shell still flying after the last kill can end the tank:
                // the level is won only once its panel says so.
                const bool won = g->WINS_panel && g->WINS_panel->active_in_hierarchy();
                const bool lost = g->GAMEOVER_panel && g->GAMEOVER_panel->active_in_hierarchy();
                if (!won && !lost) {
                    settle(w);
                    break;
                }
                current_.won = won;
                // Leaves phase_ at Ended, so later GameOver frames go straight to after_end, which
                // keeps trying the buttons.
                end_level();
            }
            after_end(w);
            break;
    }
}

void AutoPlayer::let_go(engine::World& w) {
    hands_->stop(w);
}

// Never reaches after_end, and the time limit in play is for player 0, so finished_ stays false
// and after_frame keeps returning true for this bot.
void AutoPlayer::partner_frame(engine::World& w) {
    auto* g = w.find_object_of_type<Gameplay>();
    if (!g) {
        gameplay_ = nullptr;
        hands_->scene_gone(w);
        return;
    }
    if (gameplay_.get() != g) new_level(w, g);
    if (g->getGameState() == GameState::Playing) {
        phase_ = Phase::Playing;
        play(w);
    } else {
        phase_ = Phase::Waiting;
        if (g->getGameState() == GameState::GameOver)
            settle(w);
        else
            hands_->stop(w);
    }
}

void AutoPlayer::end_level() {
    phase_ = Phase::Ended;
    results_.push_back(current_);
    if (on_level_end) on_level_end(current_);
}

std::optional<Partner> AutoPlayer::partner(engine::World& w) const {
    for (TankController* t : w.find_objects_of_type<TankController>())
        if (t->player != config_.player && t->alive()) {
            Partner p{t->transform().position(), glm::vec3(0.0f)};
            if (auto* rb = t->game_object().get_component<engine::RigidBody>())
                p.velocity = rb->velocity();
            return p;
        }
    return std::nullopt;
}

TankController* AutoPlayer::own_tank(engine::World& w) const {
    // The first of the player's tanks, as registered (a wreck before its successor).
    for (TankController* t : w.find_objects_of_type<TankController>())
        if (t->player == config_.player) return t;
    return nullptr;
}

void AutoPlayer::settle(engine::World& w) {
    TankController* tank = own_tank(w);
    // own_tank may hand back a wreck, hence the alive test before looking for shells.
    if (!tank || !tank->alive()) return hands_->stop(w);
    const glm::vec3 away = BotBrain::dodge(eyes_.glance(w, *tank));
    if (glm::length(away) > 0.01f)
        hands_->drive(w, *tank, flat_dir(away));
    else
        hands_->stop(w);
}

void AutoPlayer::after_end(engine::World& w) {
    const LevelResult& last = results_.back();
    bool limit = config_.levels > 0;
    // With levels = 3 the run ends at the first loss or the third win; with 0 it never ends here
    // and lost levels are retried.
    if (limit && (!last.won || static_cast<int>(results_.size()) >= config_.levels)) {
        finished_ = true;
        return;
    }
    // The same counter paces start, resume and panel taps, so the panel is tried at most once in
    // 30 frames.
    if (frame_ - last_button_tap_ < 30) return;
    last_button_tap_ = frame_;
    if (last.won) {
        taps_.tap_visible(w, "NEXTLEVEL_UP");
    } else if (!taps_.tap_visible(w, "RestartButtonEvent")) {
        taps_.tap_visible(w, "CloseMenuRewardedVorrazhdenieZaReklamu");
    }
}

void AutoPlayer::play(engine::World& w) {
    TankController* tank = own_tank(w);
    if (!tank || !tank->alive()) {
        hands_->stop(w);
        return;
    }
    if (config_.player == 0 && w.time().realtime - level_start_ > config_.level_time_limit) {
        // Give up: counted as a loss.
        current_.timed_out = true;
        current_.seconds = w.time().realtime - level_start_;
        end_level();
        finished_ = config_.levels > 0;
        hands_->stop(w);
        return;
    }
    BotView view = eyes_.look(w, *tank, frame_, brain_.following());
    const std::optional<Partner> mate = config_.player != 0 ? partner(w) : std::nullopt;
    // The partner has to be worked into the view before the brain decides; cover and follow then
    // adjust the finished intent.
    PartnerSense::see(view, mate);
    BotIntent intent = brain_.decide(view);
    if (mate) {
        PartnerSense::cover(intent, view, mate);
        // The way to the partner, planned now and then (the partner moves slowly).
        if (frame_ % 20 == 0 && view.grid) {
            const glm::vec3 goal = mate->position;
            follow_path_ = view.grid->path_to(view.tank, [goal](glm::vec3 c) {
                return glm::length(flat(c - goal)) < PartnerSense::follow_distance * 0.5f;
            });
        }
        // The path is kept between plans, so points already reached are dropped here: with
        // waypoints 0.3, 0.4 and 1.2 away the first two go and the third leads.
        while (!follow_path_.empty() && glm::length(flat(follow_path_.front() - view.tank)) < 0.5f)
            follow_path_.erase(follow_path_.begin());
        PartnerSense::follow(intent, view, mate, follow_path_);
    }
    if (config_.weak) {
        // A stand-in for a weaker player: slow to react (a new decision a
        // second at a time), still every other second, and three shots in
        // four let go.
        if (frame_ % 60 != 0)
            intent = weak_intent_;
        else
            weak_intent_ = intent;
        // Frames 60 to 119 stand still and 120 to 179 drive; weak_intent_ was saved above, so
        // these cuts do not alter it.
        if (frame_ / 60 % 2 == 1) intent.move = glm::vec3(0.0f);
        if (frame_ % 4 != 0) intent.shot.reset();
    }
    // The brain's move can be longer or shorter than 1, so only its direction is passed on; a
    // near-zero one cannot be normalised and means stop.
    if (glm::length(intent.move) > 0.01f)
        hands_->drive(w, *tank, glm::normalize(intent.move));
    else
        hands_->stop(w);
    hands_->fire(w, *tank, intent, eyes_, frame_);
}

bool AutoPlayer::after_frame(engine::World& w) {
    // phase_ still says Playing in the frame where the level ends, so a last kill in it is
    // counted. The tally's totals are copied, not added, so repeating this each frame counts
    // nothing twice.
    if (phase_ == Phase::Playing) {
        eyes_.watch_own_shells(w);
        // The level keeps the score itself.
        if (const LevelTally* tally = LevelTally::of(w)) {
            current_.kills = tally->current_run().kills;
            current_.shots = tally->current_run().shots;
        }
    }
    return !finished_;
}

}  // namespace treadfire::bot
