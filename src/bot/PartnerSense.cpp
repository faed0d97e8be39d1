// SPDX-License-Identifier: MIT
#include "bot/PartnerSense.hpp"

#include "bot/BotShared.hpp"
#include "bot/LineSight.hpp"

namespace treadfire::bot {

bool PartnerSense::heading_for(const Partner& p, glm::vec3 at) {
    const glm::vec3 v = flat(p.velocity), to = flat(at - p.position);
    // A partner that barely moves has no usable direction, so it counts as heading there only when
    // already within 1 unit of the bonus. The early return also keeps normalize away from a
    // zero-length vector.
    if (glm::length(v) < 0.1f || glm::length(to) < 1e-3f) return glm::length(to) < 1.0f;
    return glm::dot(glm::normalize(v), glm::normalize(to)) >= heading_cos;
}

void PartnerSense::see(BotView& view, const std::optional<Partner>& partner) {
    if (!partner) return;
    // With two or more bonuses in view the list stays whole, whatever the partner does.
    if (view.bonuses.size() == 1 && heading_for(*partner, view.bonuses.front().position))
        view.bonuses.clear();
}

void PartnerSense::cover(BotIntent& intent, const BotView& view, const std::optional<Partner>& p) {
    if (!p || !view.sight) return;
    const BotView::Enemy* threat = nullptr;
    float nearest = cover_range;
    for (const BotView::Enemy& e : view.enemies) {
        const float to_partner = glm::length(flat(e.position - p->position));
        // `nearest` starts at cover_range and shrinks with each accepted enemy, so one test both
        // limits the range and picks the closest: after an enemy at 5, one at 3 replaces it and
        // one at 4 is then skipped.
        if (to_partner >= nearest || glm::length(flat(e.position - view.tank)) > kShotRange)
            continue;
        if (!view.sight->clear_line(view.tank, e.position, 0.08f)) continue;
        nearest = to_partner;
        threat = &e;
    }
    if (!threat) return;
    // Replaces whatever shot and ready point the intent held. Since follow returns when either is
    // set, cover has to run first to take precedence.
    intent.shot = BotIntent::Shot{threat->position, true};
    intent.ready = threat->position;
}

void PartnerSense::follow(BotIntent& intent, const BotView& view, const std::optional<Partner>& p,
                          const std::vector<glm::vec3>& path) {
    if (!p || intent.shot || intent.ready) return;
    if (glm::length(flat(p->position - view.tank)) <= follow_distance) return;
    // Without a path it heads straight for the partner.
    const glm::vec3 next = path.empty() ? p->position : path.front();
    const glm::vec3 d = flat(next - view.tank);
    if (glm::length(d) > 1e-3f) intent.move = glm::normalize(d);
}

}  // namespace treadfire::bot
