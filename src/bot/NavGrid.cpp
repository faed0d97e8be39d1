// SPDX-License-Identifier: MIT
#include "bot/NavGrid.hpp"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

namespace treadfire::bot {

// Keeps a state for each cell from physics overlap queries and searches it for cheapest paths.
// rebuild() and update() store the answers in asked_ and copy them to state_. block_around() then
// writes over state_ and add_cost_around() fills extra_, so both must follow the refresh and come
// before the path_to() call meant to heed them.
NavGrid::NavGrid(float extent) : NavGrid(glm::vec2(-extent), glm::vec2(extent)) {}

// Rounding up covers the whole rectangle, and the minimum of 1 keeps an empty one from giving no
// cells. From -16 to 16 makes 64 cells a side. nx_ and ny_ must stay declared before state_, and
// state_ before extra_, since each sizes the next.
NavGrid::NavGrid(glm::vec2 low, glm::vec2 high)
    : nx_(std::max(1, static_cast<int>(std::ceil((high.x - low.x) / cell)))),
      ny_(std::max(1, static_cast<int>(std::ceil((high.y - low.y) / cell)))),
      low_(low),
      state_(static_cast<std::size_t>(nx_ * ny_), 0),
      extra_(state_.size(), 0) {}

glm::ivec2 NavGrid::cell_of(glm::vec3 p) const {
    // floor, not a plain cast: with low_.x at -16, x = -16.2 gives -0.4, which a cast would turn
    // into cell 0 instead of -1, outside.
    return {static_cast<int>(std::floor((p.x - low_.x) / cell)),
            static_cast<int>(std::floor((p.z - low_.y) / cell))};
}

glm::vec3 NavGrid::centre(glm::ivec2 c) const {
    return {low_.x + (static_cast<float>(c.x) + 0.5f) * cell, 0.0f,
            low_.y + (static_cast<float>(c.y) + 0.5f) * cell};
}

namespace {

// The height of a tank's middle, where the cells are asked about.
constexpr float kTankHeight = 0.35f;

// Whether an obstacle stands on the ground where a tank drives. One whose
// bottom is above a tank's middle rests on something else: on a tank (a
// crate dropped onto its roof), which drives out from under it, or on what
// blocks the cell anyway; counted, a crate on the bot's own tank shuts it in.
bool on_the_ground(const engine::Collider& c) {
    return c.bounds().min().y <= kTankHeight;
}

}  // namespace

std::uint8_t NavGrid::ask(glm::ivec2 c) const {
    glm::vec3 p = centre(c) + glm::vec3(0, kTankHeight, 0);
    auto hits = engine::Physics::overlap_sphere(p, clearance_, mask_);
    std::erase_if(hits, [](const engine::Collider* h) { return !on_the_ground(*h); });
    if (!hits.empty()) {
        // Starts as breakable; a single obstacle with another tag makes the cell blocked, so a
        // brick beside a wall counts as wall.
        std::uint8_t s = 3;
        for (auto* h : hits) {
            auto& tag = h->game_object().tag();
            if (tag != "Bricks" && tag != "Breakable") s = 2;
        }
        // Only a blocked cell can become a squeeze, and with tight_ at 0 none does.
        if (s == 2 && tight_ > 0.0f) {
            auto close = engine::Physics::overlap_sphere(p, tight_, mask_);
            if (std::none_of(close.begin(), close.end(),
                             [](const engine::Collider* h) { return on_the_ground(*h); }))
                s = 4;
        }
        return s;
    }
    auto near = engine::Physics::overlap_sphere(p, margin_, mask_);
    return std::none_of(near.begin(), near.end(),
                        [](const engine::Collider* h) { return on_the_ground(*h); })
               ? 0
               : 1;
}

void NavGrid::rebuild(std::uint32_t mask, float clearance, float margin, float tight) {
    std::vector<engine::Bounds> ignored;
    engine::Physics::changes_since(since_, mask, ignored);  // the record starts here
    mask_ = mask;
    clearance_ = clearance;
    margin_ = margin;
    // update() compares against this same clamped value; with the raw one, a `tight` above
    // `clearance` would force a rebuild every time.
    tight_ = std::min(tight, clearance);
    asked_.resize(state_.size());
    for (int y = 0; y < ny_; ++y)
        for (int x = 0; x < nx_; ++x) asked_[at({x, y})] = ask({x, y});
    known_ = true;
    state_ = asked_;
    std::fill(extra_.begin(), extra_.end(), std::uint16_t{0});
}

void NavGrid::update(std::uint32_t mask, float clearance, float margin, float tight) {
    std::vector<engine::Bounds> changed;
    const bool complete = engine::Physics::changes_since(since_, mask, changed);
    if (!known_ || !complete || mask != mask_ || clearance != clearance_ || margin != margin_ ||
        std::min(tight, clearance) != tight_) {
        rebuild(mask, clearance, margin, tight);
        return;
    }
    // A cell's answer can change only if the change lies within the larger
    // sphere's reach of its centre; the height is not narrowed down.
    const float reach = std::max(clearance_, margin_) + 1e-3f;
    // Marking first means a cell reached by several changes is asked about once.
    std::vector<std::uint8_t> dirty(state_.size(), 0);
    for (const engine::Bounds& b : changed) {
        glm::ivec2 lo = cell_of(b.min() - glm::vec3(reach));
        glm::ivec2 hi = cell_of(b.max() + glm::vec3(reach));
        // Changes wholly off the grid leave lo above hi after clamping, so the loops below do
        // nothing.
        lo = glm::max(lo, glm::ivec2(0));
        hi = glm::min(hi, glm::ivec2(nx_ - 1, ny_ - 1));
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x) dirty[at({x, y})] = 1;
    }
    for (int y = 0; y < ny_; ++y)
        for (int x = 0; x < nx_; ++x)
            if (dirty[at({x, y})]) asked_[at({x, y})] = ask({x, y});
    // Copies every cell, not just the dirty ones, which also clears the marks block_around() left
    // in state_.
    state_ = asked_;
    std::fill(extra_.begin(), extra_.end(), std::uint16_t{0});
}

void NavGrid::block_around(glm::vec3 p, float radius) {
    // The box is not clamped to the grid, hence the inside() test before at(); the length test
    // then cuts the box down to a circle.
    glm::ivec2 lo = cell_of(p - glm::vec3(radius)), hi = cell_of(p + glm::vec3(radius));
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x)
            if (inside({x, y}) && glm::length(centre({x, y}) - glm::vec3(p.x, 0, p.z)) <= radius)
                state_[at({x, y})] = 2;
}

void NavGrid::add_cost_around(glm::vec3 p, float radius, int cost) {
    glm::ivec2 lo = cell_of(p - glm::vec3(radius)), hi = cell_of(p + glm::vec3(radius));
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x)
            if (inside({x, y}) && glm::length(centre({x, y}) - glm::vec3(p.x, 0, p.z)) <= radius) {
                auto& e = extra_[at({x, y})];
                // Overlapping places add up. The sum is made in int and capped before the cast, so
                // 59990 + 20 is stored as 60000 and cannot wrap round 16 bits.
                e = static_cast<std::uint16_t>(std::min(60000, e + cost));
            }
}

bool NavGrid::free(glm::vec3 p) const {
    glm::ivec2 c = cell_of(p);
    // Near-wall cells count as free; squeezes and breakables do not.
    return inside(c) && state_[at(c)] < 2;
}

bool NavGrid::breakable(glm::vec3 p) const {
    glm::ivec2 c = cell_of(p);
    return inside(c) && state_[at(c)] == 3;
}

std::vector<glm::vec3> NavGrid::path_to(glm::vec3 from, const std::function<bool(glm::vec3)>& goal,
                                        int max_cells, bool squeeze) const {
    glm::ivec2 start = cell_of(from);
    // Only being inside matters here: the start cell's state is not tested, so a tank standing in
    // a blocked cell can still find a way out.
    if (!inside(start)) return {};
    // Dijkstra with small integer costs: 2 per straight step, 3 per diagonal,
    // +4 next to a wall, so paths keep to the middle of corridors.
    auto shut = [&](glm::ivec2 c) {
        const std::uint8_t st = state_[at(c)];
        return st == 2 || (st == 4 && !squeeze);
    };
    std::vector<int> cost(state_.size(), 1 << 30);
    std::vector<int> parent(state_.size(), -1);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[at(start)] = 0;
    open.push({0, static_cast<int>(at(start))});
    int visited = 0;
    static const glm::ivec2 steps[8] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                        {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // max_cells limits the cells settled, not those queued.
    while (!open.empty() && visited < max_cells) {
        auto [c, i] = open.top();
        open.pop();
        // A cell whose cost drops is queued again rather than changed in place. If it was queued
        // at 7 and later at 5, the 7 comes out last and is skipped here.
        if (c > cost[static_cast<std::size_t>(i)]) continue;
        ++visited;
        glm::ivec2 cur(i % nx_, i / nx_);
        // Tested when a cell comes off the queue, not when it is added, so the first match is the
        // cheapest. The start never counts as a goal.
        if (i != static_cast<int>(at(start)) && goal(centre(cur))) {
            std::vector<glm::vec3> path;
            // Parents lead from the goal back to the start, so the path is collected backwards and
            // reversed.
            for (int k = i; k != static_cast<int>(at(start)) && k >= 0;
                 k = parent[static_cast<std::size_t>(k)])
                path.push_back(centre({k % nx_, k / nx_}));
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int s = 0; s < 8; ++s) {
            glm::ivec2 nb = cur + steps[s];
            if (!inside(nb) || shut(nb)) continue;
            // A diagonal needs both cells beside it open, or the tank would cut the corner of an
            // obstacle.
            if (s >= 4 && (shut({nb.x, cur.y}) || shut({cur.x, nb.y}))) continue;
            std::uint8_t st = state_[at(nb)];
            // A diagonal into a near-wall cell costs 3 + 4 = 7, a straight step into a breakable
            // or squeeze 2 + 30 = 32, so a detour of up to 15 plain straight steps is cheaper than
            // that one.
            int nc = c + (s >= 4 ? 3 : 2) + (st == 1 ? 4 : 0) + (st >= 3 ? 30 : 0) + extra_[at(nb)];
            if (nc < cost[at(nb)]) {
                cost[at(nb)] = nc;
                parent[at(nb)] = i;
                open.push({nc, static_cast<int>(at(nb))});
            }
        }
    }
    // Also reached when max_cells runs out, so an empty path does not prove that no goal can be
    // reached.
    return {};
}

}  // namespace treadfire::bot
