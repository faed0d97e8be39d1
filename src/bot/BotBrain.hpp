// SPDX-License-Identifier: MIT
#pragma once
// What the bot decides: from the frame's BotView, where to drive and what to
// fire at. It picks the enemy to fight by distance, sight, gun and life
// left, drives along a grid path to a cell with a clear shot, keeps its
// distance, dodges shells on a collision course and where mortar shells come
// down, keeps away from barrels, shoots its way through bricks, opens
// crates, fetches the bonuses it can use and frees itself when stuck. It
// reads nothing but the view; what it remembers from frame to frame (the
// path, the target's motion, being stuck) is its own.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "bot/BotIntent.hpp"
#include "bot/BotView.hpp"
#include "bot/Cover.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire::bot {

class BotBrain {
public:
    explicit BotBrain(std::uint64_t seed);

    // A new level: no path, target or bonus yet.
    void new_level();
    BotIntent decide(const BotView& v);
    // Out of the way of the shells in `v` (zero: none is coming).
    static glm::vec3 dodge(const BotView& v);

    // What decide() wants reported in the next view while it exists.
    std::array<engine::ObjectId, 2> following() const { return {target_, pickup_}; }
    // The path being followed, the next waypoint first.
    const std::vector<glm::vec3>& path() const { return path_; }
    // The bonus being fetched (none: generation 0).
    engine::ObjectId pickup() const { return pickup_; }

private:
    using Enemy = BotView::Enemy;

    engine::ObjectId choose_pickup(const BotView& v, bool enemies) const;
    const BotView::Barrel* choose_barrel(const BotView& v) const;
    const BotView::Crate* choose_crate(const BotView& v) const;
    // Where the bonus being fetched lies, while it exists.
    std::optional<glm::vec3> pickup_at(const BotView& v) const;
    void plan(const BotView& v, const Enemy* target);
    // No roomy path leads out of where the tank stands: only then are the
    // gaps it just fits through taken (out of a pocket, not into one).
    bool shut_in(const BotView& v) const;
    glm::vec3 choose_move(const BotView& v, const Enemy* target, bool visible);
    bool near_barrel(glm::vec3 p, float radius) const;

    engine::Random random_;
    std::uint64_t frame_ = 0;
    std::uint64_t last_plan_ = 0;

    std::vector<glm::vec3> path_;
    engine::ObjectId target_;
    glm::vec3 target_last_pos_{0.0f};
    glm::vec3 target_velocity_{0.0f};
    float strafe_sign_ = 1.0f;
    std::uint64_t strafe_until_ = 0;
    // Stuck detection.
    glm::vec3 check_pos_{0.0f};
    std::uint64_t check_frame_ = 0;
    int stuck_seconds_ = 0;
    glm::vec3 escape_dir_{0.0f};
    std::uint64_t escape_until_ = 0;
    bool moving_ = false;
    // A brick on the planned path to shoot through, when there is one.
    std::optional<glm::vec3> breach_;
    // A bonus pickup being fetched.
    engine::ObjectId pickup_;
    // This frame's intact barrels, and those going off.
    std::vector<glm::vec3> barrels_, blasts_;
    // This frame's enemies whose guns need a clear line (all but mortars).
    std::vector<GunAt> shooters_;
    int seen_by_ = 0;  // how many of them have a clear line to the tank; exact up to two
};

}  // namespace treadfire::bot
