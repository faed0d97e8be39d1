// SPDX-License-Identifier: MIT
#include "engine/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

namespace {

// Upper bound of history_: remember() drops the oldest entry once there are more than 16.
constexpr std::size_t kHistory = 16;

int index_of(const std::vector<FocusCandidate>& c, const GameObject* o) {
    if (!o) return -1;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].object == o) return static_cast<int>(i);
    return -1;
}

glm::vec2 centre(glm::vec4 r) {
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// The space between two intervals (0 when they overlap).
float gap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::max(b0 - a1, a0 - b1));
}

}  // namespace

// Takes the object unchecked and leaves the history alone. If it is not among the candidates of
// the next refresh(), the focus goes elsewhere then.
void FocusNavigator::focus(GameObject* object) {
    focused_ = object;
}

void FocusNavigator::clear() {
    focused_ = {};
    history_.clear();
}

// Puts the object at the newest end. Dead references and its own earlier entry go first, so an
// object is listed at most once.
void FocusNavigator::remember(GameObject* object) {
    history_.erase(
        std::remove_if(history_.begin(), history_.end(),
                       [&](const Ref<GameObject>& r) { return !r.get() || r.get() == object; }),
        history_.end());
    history_.emplace_back(object);
    if (history_.size() > kHistory) history_.erase(history_.begin());
}

// Must run before apply() with the same list, since apply() does nothing when the focus is not in
// it. A focus that is still a candidate stays. Otherwise the newest remembered candidate gets it,
// then the last one marked focus_first, then the first in reading order. With no candidates the
// focus is null, but the lost object stays remembered and can get it back later.
void FocusNavigator::refresh(const std::vector<FocusCandidate>& c) {
    GameObject* now = focused_.get();
    if (now && index_of(c, now) >= 0) return;
    if (now) remember(now);
    focused_ = {};
    if (c.empty()) return;
    for (std::size_t i = history_.size(); i-- > 0;) {
        const int k = index_of(c, history_[i].get());
        if (k < 0) continue;
        focused_ = c[static_cast<std::size_t>(k)].object;
        // Drops the entry taken and all newer ones. Say A was left when a panel took the focus to
        // B: when the panel closes, B is remembered, giving [A, B], B is no candidate, A is found
        // at 0 and the history ends up empty.
        history_.resize(i);
        return;
    }
    // Searched from the back, so of several marked elements the last in the list wins; UiSystem
    // lists them in drawing order, which makes that the topmost.
    for (std::size_t i = c.size(); i-- > 0;)
        if (c[i].selectable && c[i].selectable->focus_first) {
            focused_ = c[i].object;
            return;
        }
    // The early return for an empty list is what makes front() valid here.
    focused_ = c[static_cast<std::size_t>(reading_order(c).front())].object;
}

// Returns true only when Press or Back submitted an element; a move returns false even if it
// changed the focus.
bool FocusNavigator::apply(NavCommand command, const std::vector<FocusCandidate>& c) {
    const int at = index_of(c, focused_.get());
    if (at < 0) return false;
    const FocusCandidate& here = c[static_cast<std::size_t>(at)];
    auto move = [&](glm::vec2 d) {
        const int k = neighbour(c, at, d);
        if (k >= 0) focused_ = c[static_cast<std::size_t>(k)].object;
    };
    switch (command) {
        case NavCommand::Up:
            move({0, -1});
            break;
        case NavCommand::Down:
            move({0, 1});
            break;
        case NavCommand::Left:
        case NavCommand::Right: {
            const int dir = command == NavCommand::Left ? -1 : 1;
            // The element gets the step first, and the focus moves sideways only if step() returns
            // false.
            if (!here.selectable || !here.selectable->step(dir)) move({static_cast<float>(dir), 0});
            break;
        }
        case NavCommand::Next:
        case NavCommand::Previous: {
            const std::vector<int> order = reading_order(c);
            const auto n = static_cast<int>(order.size());
            const int pos =
                static_cast<int>(std::find(order.begin(), order.end(), at) - order.begin());
            // Going back is a step of n - 1 rather than -1, so the remainder never turns negative:
            // with n = 4 and pos = 0, (0 + 3) % 4 gives 3, the last element.
            const int step = command == NavCommand::Next ? 1 : n - 1;
            focused_ =
                c[static_cast<std::size_t>(order[static_cast<std::size_t>((pos + step) % n)])]
                    .object;
            break;
        }
        case NavCommand::Press:
            if (!here.selectable) return false;
            here.selectable->submit();
            return true;
        case NavCommand::Back:
            // Back ignores which element has the focus and submits the last candidate marked
            // cancel.
            for (std::size_t i = c.size(); i-- > 0;)
                if (c[i].selectable && c[i].selectable->cancel) {
                    c[i].selectable->submit();
                    return true;
                }
            return false;
    }
    return false;
}

// Gives the index of the best candidate in direction d, or -1 if none lies that way. d is a unit
// step along one axis in screen space, where y grows downwards, so Up is {0, -1}.
int FocusNavigator::neighbour(const std::vector<FocusCandidate>& c, int from, glm::vec2 d) {
    const glm::vec4 a = c[static_cast<std::size_t>(from)].rect;
    const glm::vec2 ca = centre(a);
    const bool horizontal = d.x != 0.0f;
    // Intervals along the move and across it.
    auto along = [&](glm::vec4 r) {
        return horizontal ? glm::vec2(r.x, r.x + r.z) : glm::vec2(r.y, r.y + r.w);
    };
    auto across = [&](glm::vec4 r) {
        return horizontal ? glm::vec2(r.y, r.y + r.w) : glm::vec2(r.x, r.x + r.z);
    };
    const float sign = horizontal ? d.x : d.y;
    int best = -1;
    float best_score = 0.0f;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const glm::vec4 b = c[i].rect;
        const glm::vec2 aa = along(a), ba = along(b);
        // Only what lies past this element's edge that way (a little
        // overlap allowed, for rows that touch).
        const float slack = 0.25f * std::min(aa.y - aa.x, ba.y - ba.x);
        // Moving right from x 0..100 to an equally wide element at 90..190, slack is 25 and 90 >=
        // 75 counts as ahead; one at 70..170 does not.
        const bool ahead = sign > 0 ? ba.x >= aa.y - slack : ba.y <= aa.x + slack;
        const glm::vec2 cb = centre(b);
        if (!ahead || glm::dot(cb - ca, d) <= 0.0f) continue;
        const glm::vec2 ax = across(a), bx = across(b);
        // Nearest first; being off to the side counts double, and of two
        // equally near the better aligned wins.
        const float off_centre = std::abs(horizontal ? cb.y - ca.y : cb.x - ca.x);
        // Moving right from x 0..100, y 0..40: an element at x 120..220 in the same row scores 20,
        // while one at x 110..210, y 60..100 scores 10 + 2 * 20 + 0.05 * 60 = 53, so the one in
        // the row wins although it is further away.
        const float score =
            gap(aa.x, aa.y, ba.x, ba.y) + 2.0f * gap(ax.x, ax.y, bx.x, bx.y) + 0.05f * off_centre;
        if (best < 0 || score < best_score) {
            best = static_cast<int>(i);
            best_score = score;
        }
    }
    return best;
}

// Returns indices into c, each exactly once: sorted by top edge, cut into rows, and each row
// sorted by left edge. The sorts are stable, so equal positions keep the order of the list.
std::vector<int> FocusNavigator::reading_order(const std::vector<FocusCandidate>& c) {
    std::vector<int> order(c.size());
    std::iota(order.begin(), order.end(), 0);
    auto rect = [&](int i) { return c[static_cast<std::size_t>(i)].rect; };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return rect(a).y < rect(b).y; });
    // A row: every element whose centre is above the bottom of the row's
    // first (topmost) element.
    std::vector<int> out;
    out.reserve(order.size());
    for (std::size_t start = 0; start < order.size();) {
        const glm::vec4 first = rect(order[start]);
        // A row has at least its first element, so the loop advances even for one of no height.
        // With a first element at y 100 and 40 high, a centre at 130 joins the row and one at 145
        // starts the next.
        std::size_t end = start + 1;
        while (end < order.size() && centre(rect(order[end])).y < first.y + first.w) ++end;
        std::vector<int> row(order.begin() + static_cast<std::ptrdiff_t>(start),
                             order.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(row.begin(), row.end(),
                         [&](int a, int b) { return rect(a).x < rect(b).x; });
        out.insert(out.end(), row.begin(), row.end());
        start = end;
    }
    return out;
}

}  // namespace engine
