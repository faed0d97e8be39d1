// SPDX-License-Identifier: MIT
#include "bot/BotBrain.hpp"

#include <algorithm>
#include <cmath>

#include "bot/BotShared.hpp"
#include "bot/LineSight.hpp"
#include "bot/NavGrid.hpp"
#include "bot/ShellDodge.hpp"
#include "bot/TargetScore.hpp"

namespace treadfire::bot {

namespace {

// A tank that finds no roomy way further than this from where it stands is
// shut in (it started in a pocket, or was pushed into one).
constexpr float kPocket = 3.0f;

}  // namespace

BotBrain::BotBrain(std::uint64_t seed) : random_(seed * 7919 + 17) {}

void BotBrain::new_level() {
    path_.clear();
    target_ = {};
    pickup_ = {};
    last_plan_ = 0;
}

glm::vec3 BotBrain::dodge(const BotView& v) {
    glm::vec3 away(0.0f);
    for (const ShellSeen& s : v.shells) away += shell_dodge(v.tank, s, v.gravity);
    return away;
}

bool BotBrain::near_barrel(glm::vec3 p, float radius) const {
    for (glm::vec3 b : barrels_)
        if (glm::length(flat(b - p)) < radius) return true;
    return false;
}

BotIntent BotBrain::decide(const BotView& v) {
    frame_ = v.frame;
    const glm::vec3 pos = v.tank;
    const LineSight& sight = *v.sight;

    barrels_.clear();
    blasts_.clear();
    for (const auto& b : v.barrels) (b.exploded ? blasts_ : barrels_).push_back(b.position);

    // Target: the nearest live enemy, preferring one in the clear.
    const Enemy* best = nullptr;
    bool best_visible = false;
    float best_score = 1e9f;
    shooters_.clear();
    seen_by_ = 0;
    // What to shoot at while the target is out of sight: the nearest in the clear.
    const Enemy* in_sight = nullptr;
    float in_sight_d = 1e9f;
    for (const Enemy& e : v.enemies) {
        const glm::vec3 ep = e.position;
        float d = glm::length(flat(ep - pos));
        auto score_if = [&](bool vis) { return target_score({d, vis, e.lives, e.gun}); };
        // Sight is asked about only when it could make this the target or
        // the nearest in sight (no score is better without it).
        const bool vis = d < kShotRange && (score_if(true) < best_score || d < in_sight_d) &&
                         sight.clear_line(pos, ep, 0.08f);
        const bool shooter = e.gun && *e.gun != BulletType::MortarBomb;
        if (shooter) {
            shooters_.emplace_back(e.id, ep);
            // Only whether more than one sees the tank matters, so two will
            // do; one in sight has a clear middle line too.
            seen_by_ += seen_by_ < 2 && d < kSightRange && sight.clear_line(pos, ep, 0.0f);
        }
        const float score = score_if(vis);
        if (score < best_score) {
            best_score = score;
            best = &e;
            best_visible = vis;
        }
        if (vis && d < in_sight_d) in_sight_d = d, in_sight = &e;
    }
    const engine::ObjectId best_id = best ? best->id : engine::ObjectId{};
    const engine::ObjectId known_target = v.find_followed(target_) ? target_ : engine::ObjectId{};
    if (best_id != known_target) {
        target_ = best_id;
        if (best) target_last_pos_ = best->position;
        target_velocity_ = glm::vec3(0.0f);
        last_plan_ = 0;
    }
    if (best) {
        target_velocity_ =
            glm::mix(target_velocity_, flat(best->position - target_last_pos_) * 60.0f, 0.2f);
        target_last_pos_ = best->position;
    }

    const BotView::Followed* fetched = v.find_followed(pickup_);
    if (frame_ % 15 == 0 || (fetched && !fetched->active)) {
        const engine::ObjectId p = choose_pickup(v, best != nullptr);
        if (p != (fetched ? pickup_ : engine::ObjectId{})) last_plan_ = 0;
        pickup_ = p;
    }
    BotIntent intent;
    intent.move = choose_move(v, best, best_visible);
    moving_ = glm::length(intent.move) > 0.01f;

    // Fire: at where the enemy will be, or at the brick in the way when no
    // enemy is in sight.
    const Enemy* aim_at = best && best_visible ? best : in_sight;
    bool shoot_enemy = aim_at != nullptr;
    std::optional<glm::vec3> mark = breach_;
    if (mark && glm::length(flat(*mark - pos)) >= 3.0f) mark.reset();
    // A barrel beside an enemy and far from the tank: its blast does the work.
    if (const BotView::Barrel* barrel = choose_barrel(v)) {
        mark = barrel->position;
        shoot_enemy = false;
    }
    if (!shoot_enemy && !mark)
        if (const BotView::Crate* crate = choose_crate(v)) mark = crate->position;
    // Never a shot whose first hit is a barrel close by.
    if (mark)
        if (std::optional<LineHit> hit = sight.first_hit(pos, *mark);
            hit && hit->explosive && glm::length(flat(hit->position - pos)) < 3.5f)
            mark.reset();
    const bool shoot_brick = !shoot_enemy && mark;
    if (shoot_enemy || shoot_brick) {
        glm::vec3 aim = mark.value_or(pos);
        if (shoot_enemy) {
            const glm::vec3 ep = aim_at->position;
            float t = glm::length(flat(ep - pos)) / std::max(v.shell_speed, 1.0f);
            glm::vec3 vel = aim_at == best ? target_velocity_ : glm::vec3(0.0f);
            if (aim_at->velocity) vel = *aim_at->velocity;
            aim = ep + vel * std::min(t, 1.5f);
        }
        aim.y = pos.y;
        intent.shot = BotIntent::Shot{aim, !shoot_brick};
    }
    if (best) intent.ready = best->position;
    return intent;
}

engine::ObjectId BotBrain::choose_pickup(const BotView& v, bool enemies) const {
    auto wanted = [&](int kind) -> float {
        switch (static_cast<BonusKind>(kind)) {
            case BonusKind::Upgrade:
                return 4.0f;
            case BonusKind::Shield:
                return v.armour < 20.0f ? 4.0f : 0.0f;
            case BonusKind::EnergyPlus:
                return v.life < 27.0f ? 3.0f : 0.0f;
            case BonusKind::StopTime:
            case BonusKind::AirStrike:
            case BonusKind::Bullets:
                return enemies ? 3.0f : 0.0f;
            case BonusKind::Speed:
                return v.speed_bonus ? 0.0f : 3.0f;
            default:
                return 0.0f;
        }
    };
    engine::ObjectId best;
    float best_score = 1e9f;
    for (const BotView::Bonus& b : v.bonuses) {
        float value = wanted(b.kind);
        if (value <= 0.0f) continue;
        float d = glm::length(flat(b.position - v.tank));
        // Further afield for what mends the tank when it is badly hurt.
        const bool mends = b.kind == kind_number(BonusKind::EnergyPlus) ||
                           b.kind == kind_number(BonusKind::Shield) ||
                           b.kind == kind_number(BonusKind::Upgrade);
        if (d > (mends && v.life < 15.0f ? 14.0f : 11.0f)) continue;
        // The one being fetched keeps its place unless another is much better.
        float score = d - value - (b.id == pickup_ ? 3.0f : 0.0f);
        if (score < best_score) {
            best_score = score;
            best = b.id;
        }
    }
    return best;
}

std::optional<glm::vec3> BotBrain::pickup_at(const BotView& v) const {
    if (pickup_.generation == 0) return std::nullopt;
    if (const BotView::Followed* f = v.find_followed(pickup_)) return f->position;
    for (const BotView::Bonus& b : v.bonuses)
        if (b.id == pickup_) return b.position;
    return std::nullopt;
}

const BotView::Barrel* BotBrain::choose_barrel(const BotView& v) const {
    for (const BotView::Barrel& b : v.barrels) {
        if (b.exploded) continue;
        float d = glm::length(flat(b.position - v.tank));
        if (d < kBlastReach + 0.8f || d > 10.0f) continue;
        bool enemy_near = false;
        for (const auto& [who, at] : shooters_)
            enemy_near = enemy_near || glm::length(flat(at - b.position)) < kBlastReach - 0.7f;
        if (!enemy_near) continue;
        if (std::optional<LineHit> hit = v.sight->first_hit(v.tank, b.position);
            hit && hit->id == b.id)
            return &b;
    }
    return nullptr;
}

const BotView::Crate* BotBrain::choose_crate(const BotView& v) const {
    const BotView::Crate* best = nullptr;
    float best_d = 8.0f;
    for (const BotView::Crate& c : v.crates) {
        float d = glm::length(flat(c.position - v.tank));
        // Dropped crates count once they are down.
        if (d >= best_d || c.position.y > 1.2f) continue;
        std::optional<LineHit> hit = v.sight->first_hit(v.tank, c.position);
        if (!hit || hit->id != c.id) continue;
        best_d = d;
        best = &c;
    }
    return best;
}

bool BotBrain::shut_in(const BotView& v) const {
    const glm::vec3 pos = v.tank;
    const NavGrid& grid = *v.grid;
    return grid
        .path_to(
            pos, [&](glm::vec3 c) { return glm::length(flat(c - pos)) > kPocket; },
            static_cast<int>(grid.cells().size()))
        .empty();
}

void BotBrain::plan(const BotView& v, const Enemy* target) {
    last_plan_ = frame_;
    const glm::vec3 pos = v.tank;
    const NavGrid& grid = *v.grid;
    const LineSight& sight = *v.sight;
    if (std::optional<glm::vec3> at = pickup_at(v)) {
        path_ = grid.path_to(
            pos, [&](glm::vec3 c) { return glm::length(flat(*at - c)) < 0.8f; }, 3000);
        if (!path_.empty()) return;
        pickup_ = {};  // out of reach
    }
    const int cells = static_cast<int>(grid.cells().size());
    if (target) {
        // A cell with a clear shot, where the other guns cannot reach if
        // there is one near.
        const glm::vec3 ep = target->position;
        auto shot = [&](glm::vec3 c, float nearest) {
            float d = glm::length(flat(ep - c));
            return d > nearest && d < 9.0f && !near_barrel(c, kBlastReach) &&
                   sight.clear_line(c, ep, 0.08f);
        };
        auto sees = [&](glm::vec3 c, glm::vec3 gun) { return sight.clear_line(c, gun, 0.0f); };
        path_.clear();
        for (int seen = 0; seen < 2 && path_.empty() && shooters_.size() > 1u + seen; ++seen)
            path_ = grid.path_to(
                pos,
                [&](glm::vec3 c) {
                    return shot(c, 4.0f) &&
                           !exposed(c, shooters_, target->id, seen, kSightRange, sees);
                },
                std::min(cells, 2500));
        // Nearer in a tight spot, or right up to it when nothing else is in reach.
        if (path_.empty())
            path_ = grid.path_to(
                pos, [&](glm::vec3 c) { return shot(c, 4.0f); }, cells);
        if (path_.empty())
            path_ = grid.path_to(
                pos, [&](glm::vec3 c) { return shot(c, 2.5f); }, cells);
        auto near_it = [&](glm::vec3 c) { return glm::length(flat(ep - c)) < 2.0f; };
        if (path_.empty()) path_ = grid.path_to(pos, near_it, cells);
        if (path_.empty() && shut_in(v)) path_ = grid.path_to(pos, near_it, cells, true);
        return;
    }
    // Nobody about: wait near the middle of the arena.
    auto wait_here = [&](glm::vec3 c) {
        return glm::length(flat(c - v.arena_middle)) < 2.5f && !near_barrel(c, kBlastReach);
    };
    if (wait_here(pos))
        path_.clear();
    else
        path_ = grid.path_to(pos, wait_here, cells);
    if (path_.empty() && !wait_here(pos) && shut_in(v))
        path_ = grid.path_to(pos, wait_here, cells, true);
}

glm::vec3 BotBrain::choose_move(const BotView& v, const Enemy* target, bool visible) {
    const glm::vec3 pos = v.tank;
    const NavGrid& grid = *v.grid;
    const LineSight& sight = *v.sight;
    // Stuck: hardly moved for a second while driving; back off somewhere free.
    // Shooting through a brick may hold it still for a while, not for long.
    if (frame_ >= check_frame_ + 60) {
        const bool still = moving_ && glm::length(flat(pos - check_pos_)) < 0.15f;
        stuck_seconds_ = still ? stuck_seconds_ + 1 : 0;
        // Shut in where not even a squeeze leads out (the cells are too
        // coarse for the gap the tank came in by): feel for the way out.
        const bool sitting = !moving_ && path_.empty() && !(target && visible) && shut_in(v);
        if ((still || sitting) && (!breach_ || stuck_seconds_ >= 4) &&
            frame_ > escape_until_ + 30) {
            stuck_seconds_ = 0;
            for (int tries = 0; tries < 12; ++tries) {
                float a = random_.range(0.0f, 6.2831853f);
                glm::vec3 d(std::sin(a), 0, std::cos(a));
                if (grid.free(pos + d * 0.8f)) {
                    escape_dir_ = d;
                    break;
                }
            }
            escape_until_ = frame_ + 36;
            path_.clear();
            last_plan_ = 0;
        }
        check_pos_ = pos;
        check_frame_ = frame_;
    }
    if (frame_ < escape_until_) return escape_dir_;

    glm::vec3 move(0.0f);
    breach_.reset();
    glm::vec3 goal_pos = target ? target->position : glm::vec3(0.0f);
    float dist = glm::length(flat(goal_pos - pos));
    // Circle the enemy at a middle distance, never toward a barrel.
    auto circle = [&] {
        glm::vec3 to = flat_dir(goal_pos - pos);
        glm::vec3 side(to.z, 0, -to.x);
        if (frame_ >= strafe_until_) {
            strafe_sign_ = random_.value() < 0.5f ? -1.0f : 1.0f;
            strafe_until_ = frame_ + static_cast<std::uint64_t>(random_.range(60, 150));
        }
        glm::vec3 m = side * strafe_sign_;
        if (dist > 8.0f) m += to;
        if (dist < 5.0f) m -= to * 1.2f;
        glm::vec3 ahead = pos + flat_dir(m) * 0.7f;
        if (!grid.free(ahead) ||
            (near_barrel(ahead, kBlastReach) && !near_barrel(pos, kBlastReach - 0.3f))) {
            strafe_sign_ = -strafe_sign_;
            m = side * strafe_sign_ + (dist > 6.5f ? to : -to) * 0.5f;
        }
        return m;
    };
    if (fight_in_the_open(pickup_at(v).has_value(), target && visible, dist, seen_by_)) {
        path_.clear();
        move = circle();
    } else {
        // Out of sight, or fetching a bonus: follow a planned path.
        if (last_plan_ == 0 || frame_ - last_plan_ >= 30 || path_.empty()) plan(v, target);
        // Skip waypoints already reached; steer at the furthest one in a
        // straight clear line. The last is the cell with the clear shot:
        // near it is not enough.
        while (!path_.empty() &&
               glm::length(flat(path_.front() - pos)) < (path_.size() > 1 ? 0.35f : 0.1f))
            path_.erase(path_.begin());
        breach_.reset();
        for (std::size_t i = 0; i < std::min<std::size_t>(path_.size(), 6); ++i)
            if (grid.breakable(path_[i])) {
                breach_ = path_[i];
                break;
            }
        if (!path_.empty()) {
            glm::vec3 aim = path_.front();
            for (std::size_t i = 1; i < std::min<std::size_t>(path_.size(), 6); ++i) {
                if (!sight.clear_line(pos, path_[i], 0.45f)) break;
                aim = path_[i];
            }
            move = flat_dir(aim - pos);
            // A muzzle pressed into the brick fires past it: back off a little.
            if (breach_)
                if (std::optional<LineHit> hit = sight.first_hit(pos, *breach_);
                    hit && hit->distance < 1.4f)
                    move = -flat_dir(*breach_ - pos) * 0.6f;
        }
    }
    // Standing still in sight of a gun is asking to be hit.
    if (path_.empty() && target && visible && glm::length(move) < 0.01f) move = circle();
    // Off a barrel's blast: shells aimed at the tank may set it off.
    for (glm::vec3 b : barrels_) {
        glm::vec3 off = flat(pos - b);
        float d = glm::length(off);
        if (d < kBlastReach && d > 1e-3f) move += off / d * (kBlastReach - d) * 0.4f;
    }
    // Out of a blast going on at once: it hurts again and again.
    for (glm::vec3 b : blasts_) {
        glm::vec3 off = flat(pos - b);
        float d = glm::length(off);
        if (d < kBlastReach + 0.3f) move = (d > 1e-3f ? off / d : -move) * 2.0f;
    }
    glm::vec3 away = dodge(v);
    if (glm::length(away) > 0.01f) {
        glm::vec3 d = flat_dir(away);
        if (grid.free(pos + d * 0.7f))
            move = d * 1.5f + move * 0.3f;
        else
            move = -d * 0.3f + glm::vec3(d.z, 0, -d.x) * 1.5f;
    }
    return move;
}

}  // namespace treadfire::bot
