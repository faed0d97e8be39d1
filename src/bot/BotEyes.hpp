// SPDX-License-Identifier: MIT
#pragma once
// How the bot looks at the scene: it makes the frame's BotView, keeps the
// grid of where the tank fits up to date, measures its own shells' speed and
// answers the decisions' questions about lines by physics rays.
#include <cstdint>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "bot/BotView.hpp"
#include "bot/LineSight.hpp"
#include "bot/NavGrid.hpp"
#include "bot/RayMemo.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class World;
}

namespace treadfire {
class TankController;
}

namespace treadfire::bot {

class BotEyes : public LineSight {
public:
    // A new level: a grid over its arena, asked about afresh.
    void new_level(engine::World& w);
    // The frame's view from `tank`; `follow` are objects to report on while
    // they exist (the target and the bonus being fetched).
    BotView look(engine::World& w, const TankController& tank, std::uint64_t frame,
                 std::span<const engine::ObjectId> follow);
    // Only the tank and the shells coming at it (after the level's end).
    BotView glance(engine::World& w, const TankController& tank) const;
    // After the frame: the speed of the tank's new shells.
    void watch_own_shells(engine::World& w);
    // Marks the ground round a spawn point as a place to keep off: new
    // enemies come out there.
    static void mark_spawn(NavGrid& grid, glm::vec3 at);

    bool clear_line(glm::vec3 a, glm::vec3 b, float half_width) const override;
    std::optional<LineHit> first_hit(glm::vec3 a, glm::vec3 b) const override;

private:
    void refresh_grid(engine::World& w, std::uint64_t frame);
    void see_shells(engine::World& w, BotView& v) const;

    NavGrid grid_;
    // The sight is const: what it remembers is not what it sees.
    mutable RayMemo rays_;
    std::uint64_t last_rebuild_ = 0;
    glm::vec3 arena_middle_{0.0f};
    float shell_speed_ = 8.0f;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen_shells_;
};

}  // namespace treadfire::bot
