#pragma once
// Where a tank can drive: a grid of half-unit cells over the arena, each
// free or blocked for a tank's centre, from physics queries against the
// obstacles (walls, bricks, scenery). Rebuilt now and then, since bricks
// crumble. Finds paths by breadth-first search with extra cost near walls.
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

    // Queries the physics world: a cell is blocked when an obstacle lies
    // within `clearance` of its centre (at tank height), and near a wall when
    // one lies within `margin`.
    void rebuild(std::uint32_t obstacle_mask, float clearance, float margin);
    // Marks cells within `radius` of p blocked until the next rebuild (mines).
    void block_around(glm::vec3 p, float radius);

    bool free(glm::vec3 p) const;
    // Blocked only by things shells can break (bricks, breakables): paths
    // may lead through them at a high cost, for the tank to shoot its way.
    bool breakable(glm::vec3 p) const;
    glm::ivec2 cell_of(glm::vec3 p) const;
    glm::vec3 centre(glm::ivec2 c) const;
    bool inside(glm::ivec2 c) const { return c.x >= 0 && c.y >= 0 && c.x < n_ && c.y < n_; }

    // Cheapest path from `from` to the first cell, in order of cost, for
    // which `goal` is true; empty when none is reachable. The path starts
    // at the next cell after `from` and ends at the goal cell's centre.
    std::vector<glm::vec3> path_to(glm::vec3 from, const std::function<bool(glm::vec3)>& goal,
                                   int max_cells = 6000) const;

private:
    std::size_t at(glm::ivec2 c) const { return static_cast<std::size_t>(c.y * n_ + c.x); }
    int n_;
    float extent_;
    std::vector<std::uint8_t> state_;  // 0 free, 1 near a wall, 2 blocked, 3 breakable
};

}  // namespace treadfire::bot
