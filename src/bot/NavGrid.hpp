// SPDX-License-Identifier: MIT
#pragma once
// Where a tank can drive: a grid of half-unit cells over the arena, each
// free or blocked for a tank's centre, from physics queries against the
// obstacles (walls, bricks, scenery). Kept up to date now and then, since
// bricks crumble: only the cells near obstacles that came, went or moved
// since are asked again (the physics world's record of changes), so an
// update costs what changed, not the whole arena. Finds paths by
// breadth-first search with extra cost near walls and near what the caller
// marks as dangerous (barrels).
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace treadfire::bot {

class NavGrid {
public:
    static constexpr float cell = 0.5f;

    // Covers the square of half-size `extent` around the origin.
    explicit NavGrid(float extent = 16.0f);
    // Covers the rectangle from `low` to `high` (world x and z).
    NavGrid(glm::vec2 low, glm::vec2 high);

    // Queries the physics world for every cell: a cell is blocked when an
    // obstacle lies within `clearance` of its centre (at tank height), and
    // near a wall when one lies within `margin`. A blocked cell with nothing
    // within `tight` (at most `clearance`) is a squeeze: roomy paths keep
    // off it, but a tank can pass there when no roomy path is left.
    void rebuild(std::uint32_t obstacle_mask, float clearance, float margin, float tight = 0.0f);
    // The same result as rebuild(), asking again only about the cells an
    // obstacle's change since the last rebuild or update could reach (all of
    // them the first time, or when the record does not reach back). An
    // obstacle's tag is read when its cells are asked about.
    void update(std::uint32_t obstacle_mask, float clearance, float margin, float tight = 0.0f);
    // The next update asks about every cell (a new level).
    void forget() { known_ = false; }
    // Marks cells within `radius` of p blocked until the next rebuild or
    // update (mines).
    void block_around(glm::vec3 p, float radius);

    // Adds `cost` to each path step into the cells within `radius` of p,
    // until the next rebuild or update (places to keep away from).
    void add_cost_around(glm::vec3 p, float radius, int cost);

    bool free(glm::vec3 p) const;
    // Blocked only by things shells can break (bricks, breakables): paths
    // may lead through them at a high cost, for the tank to shoot its way.
    bool breakable(glm::vec3 p) const;
    glm::ivec2 cell_of(glm::vec3 p) const;
    glm::vec3 centre(glm::ivec2 c) const;
    bool inside(glm::ivec2 c) const { return c.x >= 0 && c.y >= 0 && c.x < nx_ && c.y < ny_; }
    glm::vec2 low() const { return low_; }
    glm::vec2 high() const { return low_ + glm::vec2(nx_, ny_) * cell; }
    // Every cell row by row: 0 free, 1 near a wall, 2 blocked, 3 breakable,
    // 4 a squeeze (blocked, but a tank fits there; see rebuild()).
    const std::vector<std::uint8_t>& cells() const { return state_; }

    // Cheapest path from `from` to the first cell, in order of cost, for
    // which `goal` is true; empty when none is reachable. The path starts
    // at the next cell after `from` and ends at the goal cell's centre.
    // `squeeze`: through the squeezes too, at a high cost, for when a roomy
    // path finds nothing (a tank between a rock and a tree it fits past).
    std::vector<glm::vec3> path_to(glm::vec3 from, const std::function<bool(glm::vec3)>& goal,
                                   int max_cells = 6000, bool squeeze = false) const;

private:
    std::size_t at(glm::ivec2 c) const { return static_cast<std::size_t>(c.y * nx_ + c.x); }
    std::uint8_t ask(glm::ivec2 c) const;
    int nx_, ny_;
    glm::vec2 low_;
    std::vector<std::uint8_t> state_;   // see cells()
    std::vector<std::uint16_t> extra_;  // add_cost_around's costs
    std::vector<std::uint8_t> asked_;   // the queries' answers, without mines
    // What the answers were asked with, and up to when the record was read.
    std::uint32_t mask_ = 0;
    float clearance_ = 0.0f, margin_ = 0.0f, tight_ = 0.0f;
    std::uint64_t since_ = 0;
    bool known_ = false;
};

}  // namespace treadfire::bot
