// SPDX-License-Identifier: MIT
#include "bot/AutoPlayer.hpp"
#include "bot/BotShared.hpp"
#include "bot/Cover.hpp"
#include "bot/ShellDodge.hpp"
#include "bot/TargetScore.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bonuses/BonusBox.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/Camera.hpp"
#include "level/ArenaBounds.hpp"
#include "level/GameLayers.hpp"
#include "level/GameManager.hpp"
#include "level/GameState.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelTally.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "weapons/Cannon.hpp"
#include "weapons/Mine.hpp"
#include "weapons/MortarBomb.hpp"

namespace treadfire::bot {

namespace {

// What blocks tanks and shells: the arena's walls, bricks and scenery.
const std::uint32_t kObstacles = (1u << GameLayers::Scenery) | (1u << engine::Layers::Default);
constexpr float kShotHeight = 0.45f;
// Lines shorter than this are not cast: nothing is in their way.
constexpr float kNoLength = 1e-3f;
// How far a barrel's blast reaches a tank's centre.
constexpr float kBlastReach = 3.2f;
// How far an enemy tank sees the player.
constexpr float kSightRange = 25.0f;
// How near an obstacle a tank's centre can come when there is no roomier way
// (a little over half the hull's width).
constexpr float kSqueeze = 0.45f;
// A tank that finds no roomy way further than this from where it stands is
// shut in (it started in a pocket, or was pushed into one).
constexpr float kPocket = 3.0f;
// How far from the spawn points the tank keeps when it can.
constexpr float kSpawnKeepOff = 3.0f;

std::pair<std::uint32_t, std::uint32_t> key(const engine::GameObject& o) {
    return {o.id().index, o.id().generation};
}

}  // namespace

std::string format_result(const LevelResult& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s %s %.1f s kills %d shots %d%s", r.scene.c_str(),
                  r.won ? "won" : "lost", r.seconds, r.kills, r.shots,
                  r.timed_out ? " (time limit)" : "");
    return buf;
}

AutoPlayer::AutoPlayer(Config config) : config_(config), random_(config.seed * 7919 + 17) {}

// ---- sensing ----

bool AutoPlayer::clear_line(glm::vec3 a, glm::vec3 b, float half_width) const {
    glm::vec3 d = flat(b - a);
    float len = glm::length(d);
    if (len < kNoLength) return true;
    d /= len;
    glm::vec3 side(d.z, 0, -d.x);
    for (float s : {0.0f, -half_width, half_width}) {
        if (s != 0.0f && half_width <= 0.0f) continue;
        glm::vec3 o = a + side * s;
        o.y = kShotHeight;
        engine::RaycastHit hit;
        if (rays_.raycast(o, d, len, kObstacles, hit)) return false;
    }
    return true;
}

engine::GameObject* AutoPlayer::first_hit(glm::vec3 a, glm::vec3 b, float* distance) const {
    glm::vec3 d = flat(b - a);
    float len = glm::length(d);
    if (len < kNoLength) return nullptr;
    a.y = kShotHeight;
    engine::RaycastHit hit;
    if (!rays_.raycast(a, d / len, len + 0.5f, kObstacles, hit)) return nullptr;
    if (distance) *distance = hit.distance;
    return hit.game_object;
}

bool AutoPlayer::near_spawn(glm::vec3 p) const {
    for (glm::vec3 at : spawns_)
        if (glm::length(flat(at - p)) < kSpawnKeepOff) return true;
    return false;
}

bool AutoPlayer::near_barrel(glm::vec3 p, float radius) const {
    for (glm::vec3 b : barrels_)
        if (glm::length(flat(b - p)) < radius) return true;
    return false;
}

glm::vec3 AutoPlayer::dodge(engine::World& w, glm::vec3 pos) const {
    glm::vec3 away(0.0f);
    for (auto* o : w.objects_on_layer(GameLayers::EnemyBullet)) {
        if (!o->active_in_hierarchy()) continue;
        auto* rb = o->get_component<engine::RigidBody>();
        // A shell that went off lingers a moment with its collider off.
        auto* col = o->get_component<engine::Collider>();
        if (!rb || !col || !col->enabled()) continue;
        const glm::vec3 p = o->transform().position();
        const bool falling = o->get_component<MortarBomb>() && p.y > 0.3f;
        away += shell_dodge(pos, {p, rb->velocity(), falling}, engine::Physics::gravity().y);
    }
    return away;
}

void AutoPlayer::count_shots_and_kills(engine::World& w) {
    // The speed of the player's own shells, from each new one, for leading.
    for (auto* o : w.objects_on_layer(GameLayers::PlayerBullet)) {
        if (seen_shells_.insert(key(*o)).second) {
            if (auto* rb = o->get_component<engine::RigidBody>()) {
                float s = glm::length(flat(rb->velocity()));
                if (s > 1.0f) shell_speed_ = s;
            }
        }
    }
    // The level keeps the score itself.
    if (const LevelTally* tally = LevelTally::of(w)) {
        current_.kills = tally->current_run().kills;
        current_.shots = tally->current_run().shots;
    }
}

// ---- frame ----

void AutoPlayer::new_level(engine::World& w, Gameplay* g) {
    release_stick(w);
    gameplay_ = g;
    phase_ = Phase::Starting;
    current_ = LevelResult{};
    current_.scene = w.scene_name();
    level_start_ = w.time().realtime;
    seen_shells_.clear();
    path_.clear();
    target_ = nullptr;
    pickup_ = nullptr;
    last_rebuild_ = 0;
    last_plan_ = 0;
    // The grid covers the arena inside its border with a cell to spare.
    if (auto* arena = w.find_object_of_type<ArenaBounds>()) {
        grid_ = NavGrid(arena->min - glm::vec2(1.0f), arena->max + glm::vec2(1.0f));
        const glm::vec2 mid = (arena->min + arena->max) * 0.5f;
        arena_middle_ = {mid.x, 0.0f, mid.y};
    } else {
        grid_ = NavGrid();
        arena_middle_ = glm::vec3(0.0f);
    }
    grid_.forget();
}

void AutoPlayer::before_frame(engine::World& w) {
    ++frame_;
    auto* input = w.system<engine::Input>();
    if (!input || finished_) return;
    if (tap_pending_up_) {
        input->push_touch_up(kTapFinger);
        tap_pending_up_ = false;
        // A tap's release takes this frame; the next press waits a frame.
        if (phase_ != Phase::Playing) return;
    }
    auto* g = w.find_object_of_type<Gameplay>();
    if (!g) {
        phase_ = Phase::Waiting;
        stick_held_ = false;  // the scene change dropped every touch
        if (config_.input != BotInput::Touch) release_stick(w);
        return;
    }
    if (gameplay_.get() != g) new_level(w, g);

    switch (g->getGameState()) {
        case GameState::None:
            phase_ = Phase::Starting;
            if (frame_ - last_button_tap_ >= 20) {
                last_button_tap_ = frame_;
                if (config_.input != BotInput::Touch)
                    press_start(w);
                else if (!tap_visible(w, "ButtonStartGame"))
                    tap(w, glm::vec2(w.screen_size()) * 0.5f);
            }
            level_start_ = w.time().realtime;
            break;
        case GameState::Paused:
            // Something paused the level (a stray tap on the pause button):
            // resume as a player would.
            if (frame_ - last_button_tap_ >= 30) {
                last_button_tap_ = frame_;
                if (config_.input != BotInput::Touch)
                    resume(w);
                else if (!tap_visible(w, "ResumeButtonEvent") && !tap_visible(w, "PauseButton"))
                    input->push_key(engine::Key::Escape, true),
                        input->push_key(engine::Key::Escape, false);
            }
            break;
        case GameState::Playing:
            phase_ = Phase::Playing;
            play(w);
            break;
        case GameState::GameOver:
            if (phase_ != Phase::Ended && phase_ != Phase::Settling) {
                release_stick(w);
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
                phase_ = Phase::Ended;
                results_.push_back(current_);
                if (on_level_end) on_level_end(current_);
            }
            after_end(w);
            break;
    }
}

void AutoPlayer::settle(engine::World& w) {
    auto* tank = w.find_object_of_type<TankController>();
    if (!tank || !tank->alive()) return release_stick(w);
    const glm::vec3 away = dodge(w, tank->transform().position());
    if (glm::length(away) > 0.01f)
        hold_stick(w, flat_dir(away));
    else
        release_stick(w);
}

void AutoPlayer::after_end(engine::World& w) {
    const LevelResult& last = results_.back();
    bool limit = config_.levels > 0;
    if (limit && (!last.won || static_cast<int>(results_.size()) >= config_.levels)) {
        finished_ = true;
        return;
    }
    if (frame_ - last_button_tap_ < 30) return;
    last_button_tap_ = frame_;
    if (last.won) {
        tap_visible(w, "NEXTLEVEL_UP");
    } else if (!tap_visible(w, "RestartButtonEvent")) {
        tap_visible(w, "CloseMenuRewardedVorrazhdenieZaReklamu");
    }
}

void AutoPlayer::play(engine::World& w) {
    auto* tank = w.find_object_of_type<TankController>();
    if (!tank || !tank->alive()) {
        release_stick(w);
        return;
    }
    if (w.time().realtime - level_start_ > config_.level_time_limit) {
        // Give up: counted as a loss.
        current_.timed_out = true;
        current_.seconds = w.time().realtime - level_start_;
        phase_ = Phase::Ended;
        results_.push_back(current_);
        if (on_level_end) on_level_end(current_);
        finished_ = config_.levels > 0;
        release_stick(w);
        return;
    }
    glm::vec3 pos = tank->transform().position();

    // Refresh the map of where the tank fits every two seconds (bricks fall).
    if (last_rebuild_ == 0 || frame_ - last_rebuild_ >= 120) {
        last_rebuild_ = frame_;
        grid_.update(kObstacles, 0.62f, 0.95f, kSqueeze);
        for (auto* m : w.find_objects_of_type<Mine>())
            grid_.block_around(m->transform().position(), 0.9f);
        // A barrel's blast reaches a tank near it, whoever sets it off.
        for (auto* b : w.find_objects_of_type<ExplosiveBarrel>())
            if (!b->has_exploded())
                grid_.add_cost_around(b->transform().position(), kBlastReach, 14);
        // New enemies come out where the spawn flashes show: no place to be.
        spawns_.clear();
        if (auto* spawner = w.find_object_of_type<SpawnEnemy>())
            for (const auto& point : spawner->SPAWN_POS)
                if (point.get()) {
                    spawns_.push_back(point->transform().position());
                    grid_.add_cost_around(point->transform().position(), kSpawnKeepOff, 8);
                }
    }

    barrels_.clear();
    blasts_.clear();
    for (auto* b : w.find_objects_of_type<ExplosiveBarrel>())
        (b->has_exploded() ? blasts_ : barrels_).push_back(b->transform().position());

    // Target: the nearest live enemy, preferring one in the clear.
    engine::GameObject* best = nullptr;
    bool best_visible = false;
    float best_score = 1e9f;
    shooters_.clear();
    seen_by_ = 0;
    // What to shoot at while the target is out of sight: the nearest in the clear.
    engine::GameObject* in_sight = nullptr;
    float in_sight_d = 1e9f;
    bool sight_asked = false;  // whether asking every enemy's sight would take a ray
    for (auto* e : w.find_objects_of_type<EnemyAI>()) {
        if (!e->isEnemyAlive() || !e->game_object().active_in_hierarchy()) continue;
        glm::vec3 ep = e->transform().position();
        float d = glm::length(flat(ep - pos));
        const Cannon* gun = e->cannon.get();
        auto score_if = [&](bool vis) {
            return target_score(
                {d, vis, e->lifes, gun ? std::optional(gun->bulletType) : std::nullopt});
        };
        // Sight is asked about only when it could make this the target or
        // the nearest in sight (no score is better without it).
        const bool vis = d < 12.0f && (score_if(true) < best_score || d < in_sight_d) &&
                         clear_line(pos, ep, 0.08f);
        const bool shooter = gun && gun->bulletType != BulletType::MortarBomb;
        sight_asked =
            sight_asked || (d >= kNoLength && (d < 12.0f || (shooter && d < kSightRange)));
        if (shooter) {
            shooters_.emplace_back(&e->game_object(), ep);
            // Only whether more than one sees the tank matters, so two will
            // do; one in sight has a clear middle line too.
            seen_by_ += seen_by_ < 2 && d < kSightRange && clear_line(pos, ep, 0.0f);
        }
        const float score = score_if(vis);
        if (score < best_score) {
            best_score = score;
            best = &e->game_object();
            best_visible = vis;
        }
        if (vis && d < in_sight_d) in_sight_d = d, in_sight = &e->game_object();
    }
    if (sight_asked) RayMemo::touch();
    if (best != target_.get()) {
        target_ = best;
        if (best) target_last_pos_ = best->transform().position();
        target_velocity_ = glm::vec3(0.0f);
        last_plan_ = 0;
    }
    if (best) {
        glm::vec3 ep = best->transform().position();
        target_velocity_ = glm::mix(target_velocity_, flat(ep - target_last_pos_) * 60.0f, 0.2f);
        target_last_pos_ = ep;
    }

    if (frame_ % 15 == 0 || (pickup_.get() && !pickup_->active_in_hierarchy())) {
        engine::GameObject* p = choose_pickup(w, pos, best != nullptr);
        if (p != pickup_.get()) last_plan_ = 0;
        pickup_ = p;
    }
    glm::vec3 move = choose_move(w, pos, best, best_visible);
    if (glm::length(move) > 0.01f)
        hold_stick(w, glm::normalize(move));
    else
        release_stick(w);
    moving_ = glm::length(move) > 0.01f;

    // Fire: tap a point on the line toward where the enemy will be, or at
    // the brick in the way when no enemy is in sight.
    engine::GameObject* aim_at = best && best_visible ? best : in_sight;
    bool shoot_enemy = aim_at != nullptr;
    std::optional<glm::vec3> mark = breach_;
    if (mark && glm::length(flat(*mark - pos)) >= 3.0f) mark.reset();
    // A barrel beside an enemy and far from the tank: its blast does the work.
    if (auto* barrel = choose_barrel(w, pos)) {
        mark = barrel->transform().position();
        shoot_enemy = false;
    }
    if (!shoot_enemy && !mark)
        if (auto* crate = choose_crate(w, pos)) mark = crate->transform().position();
    // Never a shot whose first hit is a barrel close by.
    if (mark)
        if (auto* hit = first_hit(pos, *mark);
            hit && hit->compare_tag("Explosive") &&
            glm::length(flat(hit->transform().position() - pos)) < 3.5f)
            mark.reset();
    bool shoot_brick = !shoot_enemy && mark;
    auto aim_point = [&] {
        glm::vec3 aim = mark.value_or(pos);
        if (shoot_enemy) {
            glm::vec3 ep = aim_at->transform().position();
            float t = glm::length(flat(ep - pos)) / std::max(shell_speed_, 1.0f);
            glm::vec3 v = aim_at == best ? target_velocity_ : glm::vec3(0.0f);
            if (auto* rb = aim_at->get_component<engine::RigidBody>()) v = flat(rb->velocity());
            aim = ep + v * std::min(t, 1.5f);
        }
        aim.y = pos.y;
        return aim;
    };
    if (config_.input != BotInput::Touch) {
        std::optional<glm::vec3> aim;
        if (shoot_enemy || shoot_brick) aim = aim_point();
        if (aim && !shoot_brick && !clear_line(pos, *aim, 0.0f)) aim.reset();
        std::optional<glm::vec3> ready;
        if (!aim && best) ready = best->transform().position();
        aim_and_fire_desktop(w, pos, aim, ready);
        return;
    }
    if ((shoot_enemy || shoot_brick) && frame_ - last_fire_ >= kFireGap && !tap_pending_up_) {
        glm::vec3 aim = aim_point();
        if (engine::Camera::main(w) && (shoot_brick || clear_line(pos, aim, 0.0f)))
            if (std::optional<glm::vec2> spot = screen_spot(w, pos, aim)) {
                tap(w, *spot);
                last_fire_ = frame_;
            }
    }
}

engine::GameObject* AutoPlayer::choose_pickup(engine::World& w, glm::vec3 pos, bool enemies) {
    auto wanted = [&](int kind) -> float {
        switch (static_cast<BonusKind>(kind)) {
            case BonusKind::Upgrade:
                return 4.0f;
            case BonusKind::Shield:
                return player_state(w).ALL_ARMOR_BAR < 20.0f ? 4.0f : 0.0f;
            case BonusKind::EnergyPlus:
                return player_state(w).ALL_LIFE_BAR < 27.0f ? 3.0f : 0.0f;
            case BonusKind::StopTime:
            case BonusKind::AirStrike:
            case BonusKind::Bullets:
                return enemies ? 3.0f : 0.0f;
            case BonusKind::Speed:
                return player_state(w).IsSpeedBonus ? 0.0f : 3.0f;
            default:
                return 0.0f;
        }
    };
    engine::GameObject* best = nullptr;
    float best_score = 1e9f;
    for (auto* b : w.find_objects_of_type<Bonus_Scr>()) {
        if (b->taken() || !b->game_object().active_in_hierarchy()) continue;
        float value = wanted(b->TYPE_BONUS);
        if (value <= 0.0f) continue;
        glm::vec3 p = b->transform().position();
        float d = glm::length(flat(p - pos));
        // Further afield for what mends the tank when it is badly hurt.
        const bool mends = b->TYPE_BONUS == kind_number(BonusKind::EnergyPlus) ||
                           b->TYPE_BONUS == kind_number(BonusKind::Shield) ||
                           b->TYPE_BONUS == kind_number(BonusKind::Upgrade);
        if (d > (mends && player_state(w).ALL_LIFE_BAR < 15.0f ? 14.0f : 11.0f)) continue;
        // The one being fetched keeps its place unless another is much better.
        float score = d - value - (&b->game_object() == pickup_.get() ? 3.0f : 0.0f);
        if (score < best_score) {
            best_score = score;
            best = &b->game_object();
        }
    }
    return best;
}

engine::GameObject* AutoPlayer::choose_barrel(engine::World& w, glm::vec3 pos) {
    for (auto* b : w.find_objects_of_type<ExplosiveBarrel>()) {
        if (b->has_exploded()) continue;
        glm::vec3 p = b->transform().position();
        float d = glm::length(flat(p - pos));
        if (d < kBlastReach + 0.8f || d > 10.0f) continue;
        bool enemy_near = false;
        for (const auto& [who, at] : shooters_)
            enemy_near = enemy_near || glm::length(flat(at - p)) < kBlastReach - 0.7f;
        if (enemy_near && first_hit(pos, p) == &b->game_object()) return &b->game_object();
    }
    return nullptr;
}

engine::GameObject* AutoPlayer::choose_crate(engine::World& w, glm::vec3 pos) {
    engine::GameObject* best = nullptr;
    float best_d = 8.0f;
    for (auto* c : w.find_objects_of_type<BonusBox>()) {
        glm::vec3 p = c->transform().position();
        float d = glm::length(flat(p - pos));
        // Dropped crates count once they are down.
        if (d >= best_d || p.y > 1.2f) continue;
        if (first_hit(pos, p) != &c->game_object()) continue;
        best_d = d;
        best = &c->game_object();
    }
    return best;
}

bool AutoPlayer::shut_in(glm::vec3 pos) const {
    return grid_
        .path_to(
            pos, [&](glm::vec3 c) { return glm::length(flat(c - pos)) > kPocket; },
            static_cast<int>(grid_.cells().size()))
        .empty();
}

void AutoPlayer::plan(glm::vec3 pos, engine::GameObject* target) {
    last_plan_ = frame_;
    if (engine::GameObject* p = pickup_.get()) {
        glm::vec3 at = p->transform().position();
        path_ = grid_.path_to(
            pos, [&](glm::vec3 c) { return glm::length(flat(at - c)) < 0.8f; }, 3000);
        if (!path_.empty()) return;
        pickup_ = nullptr;  // out of reach
    }
    if (target) {
        // A cell with a clear shot, where the other guns cannot reach if
        // there is one near.
        glm::vec3 ep = target->transform().position();
        auto shot = [&](glm::vec3 c, float nearest) {
            float d = glm::length(flat(ep - c));
            return d > nearest && d < 9.0f && !near_barrel(c, kBlastReach) &&
                   clear_line(c, ep, 0.08f);
        };
        const int cells = static_cast<int>(grid_.cells().size());
        auto sees = [&](glm::vec3 c, glm::vec3 gun) { return clear_line(c, gun, 0.0f); };
        path_.clear();
        for (int seen = 0; seen < 2 && path_.empty() && shooters_.size() > 1u + seen; ++seen)
            path_ = grid_.path_to(
                pos,
                [&](glm::vec3 c) {
                    return shot(c, 4.0f) && !exposed(c, shooters_, target, seen, kSightRange, sees);
                },
                std::min(cells, 2500));
        // Nearer in a tight spot, or right up to it when nothing else is in reach.
        if (path_.empty())
            path_ = grid_.path_to(
                pos, [&](glm::vec3 c) { return shot(c, 4.0f); }, cells);
        if (path_.empty())
            path_ = grid_.path_to(
                pos, [&](glm::vec3 c) { return shot(c, 2.5f); }, cells);
        auto near_it = [&](glm::vec3 c) { return glm::length(flat(ep - c)) < 2.0f; };
        if (path_.empty()) path_ = grid_.path_to(pos, near_it, cells);
        if (path_.empty() && shut_in(pos)) path_ = grid_.path_to(pos, near_it, cells, true);
        return;
    }
    // Nobody about: wait near the middle of the arena.
    const int cells = static_cast<int>(grid_.cells().size());
    auto wait_here = [&](glm::vec3 c) {
        return glm::length(flat(c - arena_middle_)) < 2.5f && !near_barrel(c, kBlastReach);
    };
    if (wait_here(pos))
        path_.clear();
    else
        path_ = grid_.path_to(pos, wait_here, cells);
    if (path_.empty() && !wait_here(pos) && shut_in(pos))
        path_ = grid_.path_to(pos, wait_here, cells, true);
}

glm::vec3 AutoPlayer::choose_move(engine::World& w, glm::vec3 pos, engine::GameObject* target,
                                  bool visible) {
    // Stuck: hardly moved for a second while driving; back off somewhere free.
    // Shooting through a brick may hold it still for a while, not for long.
    if (frame_ >= check_frame_ + 60) {
        const bool still = moving_ && glm::length(flat(pos - check_pos_)) < 0.15f;
        stuck_seconds_ = still ? stuck_seconds_ + 1 : 0;
        // Shut in where not even a squeeze leads out (the cells are too
        // coarse for the gap the tank came in by): feel for the way out.
        const bool sitting = !moving_ && path_.empty() && !(target && visible) && shut_in(pos);
        if ((still || sitting) && (!breach_ || stuck_seconds_ >= 4) &&
            frame_ > escape_until_ + 30) {
            stuck_seconds_ = 0;
            for (int tries = 0; tries < 12; ++tries) {
                float a = random_.range(0.0f, 6.2831853f);
                glm::vec3 d(std::sin(a), 0, std::cos(a));
                if (grid_.free(pos + d * 0.8f)) {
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
    glm::vec3 goal_pos = target ? target->transform().position() : glm::vec3(0.0f);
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
        if (!grid_.free(ahead) ||
            (near_barrel(ahead, kBlastReach) && !near_barrel(pos, kBlastReach - 0.3f))) {
            strafe_sign_ = -strafe_sign_;
            m = side * strafe_sign_ + (dist > 6.5f ? to : -to) * 0.5f;
        }
        return m;
    };
    if (fight_in_the_open(pickup_.get() != nullptr, target && visible, dist, seen_by_)) {
        path_.clear();
        move = circle();
    } else {
        // Out of sight, or fetching a bonus: follow a planned path.
        if (last_plan_ == 0 || frame_ - last_plan_ >= 30 || path_.empty()) plan(pos, target);
        // Skip waypoints already reached; steer at the furthest one in a
        // straight clear line. The last is the cell with the clear shot:
        // near it is not enough.
        while (!path_.empty() &&
               glm::length(flat(path_.front() - pos)) < (path_.size() > 1 ? 0.35f : 0.1f))
            path_.erase(path_.begin());
        breach_.reset();
        for (std::size_t i = 0; i < std::min<std::size_t>(path_.size(), 6); ++i)
            if (grid_.breakable(path_[i])) {
                breach_ = path_[i];
                break;
            }
        if (!path_.empty()) {
            glm::vec3 aim = path_.front();
            for (std::size_t i = 1; i < std::min<std::size_t>(path_.size(), 6); ++i) {
                if (!clear_line(pos, path_[i], 0.45f)) break;
                aim = path_[i];
            }
            move = flat_dir(aim - pos);
            // A muzzle pressed into the brick fires past it: back off a little.
            float face = 1e9f;
            if (breach_ && first_hit(pos, *breach_, &face) && face < 1.4f)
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
    glm::vec3 away = dodge(w, pos);
    if (glm::length(away) > 0.01f) {
        glm::vec3 d = flat_dir(away);
        if (grid_.free(pos + d * 0.7f))
            move = d * 1.5f + move * 0.3f;
        else
            move = -d * 0.3f + glm::vec3(d.z, 0, -d.x) * 1.5f;
    }
    return move;
}

bool AutoPlayer::after_frame(engine::World& w) {
    if (phase_ == Phase::Playing) count_shots_and_kills(w);
    return !finished_;
}

}  // namespace treadfire::bot
