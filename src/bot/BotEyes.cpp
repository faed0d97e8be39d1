// SPDX-License-Identifier: MIT
#include "bot/BotEyes.hpp"

#include "bonuses/BonusBox.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "bot/BotShared.hpp"
#include "destruction/ExplosiveBarrel.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/SpawnEnemy.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/ArenaBounds.hpp"
#include "level/GameLayers.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "weapons/Cannon.hpp"
#include "weapons/Mine.hpp"
#include "weapons/MortarBomb.hpp"

namespace treadfire::bot {

namespace {

// What blocks tanks and shells: the arena's walls, bricks and scenery.
const std::uint32_t kObstacles = (1u << GameLayers::Scenery) | (1u << engine::Layers::Default);
// Sight rays run level at this height: clear_line and first_hit put it in place of the start's own
// y and flatten the direction, so how high either end lies makes no difference.
constexpr float kShotHeight = 0.45f;
// How near an obstacle a tank's centre can come when there is no roomier way
// (a little over half the hull's width).
constexpr float kSqueeze = 0.45f;
// How far from the spawn points the tank keeps when it can.
constexpr float kSpawnKeepOff = 3.0f;

// Index and generation together tell shells apart in seen_shells_: an object with the same index
// but another generation counts as a new one.
std::pair<std::uint32_t, std::uint32_t> key(const engine::GameObject& o) {
    return {o.id().index, o.id().generation};
}

}  // namespace

// Forgets what belongs to the old level. The measured shell_speed_ stays, so the first view of the
// next level still has a speed to work with.
void BotEyes::new_level(engine::World& w) {
    seen_shells_.clear();
    // Zero stands for "not built yet": the next look() then rebuilds the grid at once instead of
    // waiting out the two seconds.
    last_rebuild_ = 0;
    // The grid covers the arena inside its border with a cell to spare.
    if (auto* arena = w.find_object_of_type<ArenaBounds>()) {
        // The arena's corners are flat: their y is the world's z. Corners (-10, -6) and (10, 6)
        // give a grid from (-11, -7) to (11, 7).
        grid_ = NavGrid(arena->min - glm::vec2(1.0f), arena->max + glm::vec2(1.0f));
        const glm::vec2 mid = (arena->min + arena->max) * 0.5f;
        arena_middle_ = {mid.x, 0.0f, mid.y};
    } else {
        grid_ = NavGrid();
        arena_middle_ = glm::vec3(0.0f);
    }
    grid_.forget();
}

// Runs the grid update first and then lays the mines, barrels and spawn points over it. After a
// rebuild at frame 300, frame 419 returns early (119 frames) and frame 420 rebuilds.
void BotEyes::refresh_grid(engine::World& w, std::uint64_t frame) {
    // Every two seconds (bricks fall).
    if (last_rebuild_ != 0 && frame - last_rebuild_ < 120) return;
    last_rebuild_ = frame;
    grid_.update(kObstacles, 0.62f, 0.95f, kSqueeze);
    // Mines block their ground outright, while barrels and spawn points below only make theirs
    // dearer, so a path may still cross it when there is no better way.
    for (auto* m : w.find_objects_of_type<Mine>())
        grid_.block_around(m->transform().position(), 0.9f);
    // A barrel's blast reaches a tank near it, whoever sets it off.
    for (auto* b : w.find_objects_of_type<ExplosiveBarrel>())
        if (!b->has_exploded()) grid_.add_cost_around(b->transform().position(), kBlastReach, 14);
    if (auto* spawner = w.find_object_of_type<SpawnEnemy>())
        for (const auto& point : spawner->SPAWN_POS)
            if (point.get()) mark_spawn(grid_, point->transform().position());
}

void BotEyes::mark_spawn(NavGrid& grid, glm::vec3 at) {
    grid.add_cost_around(at, kSpawnKeepOff, 8);
}

// Gathers the frame's view. The view points at grid_ and at these eyes instead of holding copies,
// so it must not outlive them. The shell speed it carries is the one watch_own_shells() measured
// earlier.
BotView BotEyes::look(engine::World& w, const TankController& tank, std::uint64_t frame,
                      std::span<const engine::ObjectId> follow) {
    BotView v;
    v.frame = frame;
    v.tank = tank.transform().position();
    refresh_grid(w, frame);

    // Barrels that have exploded stay in the view with their flag set, though the grid no longer
    // charges for the ground round them.
    for (auto* b : w.find_objects_of_type<ExplosiveBarrel>())
        v.barrels.push_back({b->game_object().id(), b->transform().position(), b->has_exploded()});

    // Whether the decisions could ask about any enemy's sight: they leave out
    // the rays whose answer cannot matter, and the world must run on as if
    // they had been cast.
    bool sight_asked = false;
    for (auto* e : w.find_objects_of_type<EnemyAI>()) {
        if (!e->isEnemyAlive() || !e->game_object().active_in_hierarchy()) continue;
        // Gun and velocity start empty: an enemy without a cannon has no gun in the view and does
        // not count as a shooter below.
        BotView::Enemy seen{e->game_object().id(), e->transform().position(), e->lifes, {}, {}};
        if (const Cannon* gun = e->cannon.get()) seen.gun = gun->bulletType;
        if (auto* rb = e->game_object().get_component<engine::RigidBody>())
            seen.velocity = flat(rb->velocity());
        const float d = glm::length(flat(seen.position - v.tank));
        const bool shooter = seen.gun && *seen.gun != BulletType::MortarBomb;
        // Any enemy nearer than kShotRange counts. Between that and kSightRange only a gun that
        // needs a clear line does, so a mortar out there asks for no ray. Below kNoLength
        // clear_line answers without a ray, so such an enemy does not count either.
        sight_asked =
            sight_asked || (d >= kNoLength && (d < kShotRange || (shooter && d < kSightRange)));
        v.enemies.push_back(seen);
    }
    if (sight_asked) RayMemo::touch();

    for (auto* b : w.find_objects_of_type<Bonus_Scr>())
        if (!b->taken() && b->game_object().active_in_hierarchy())
            v.bonuses.push_back({b->game_object().id(), b->transform().position(), b->TYPE_BONUS});
    for (auto* c : w.find_objects_of_type<BonusBox>())
        v.crates.push_back({c->game_object().id(), c->transform().position()});
    see_shells(w, v);
    // An id of generation 0 means "nothing followed" and is skipped. An object that is gone gets
    // no entry, while one that exists but is inactive is listed with its flag false.
    for (engine::ObjectId id : follow)
        if (engine::GameObject* o = id.generation ? w.resolve(id) : nullptr)
            v.followed.push_back({id, o->transform().position(), o->active_in_hierarchy()});

    const PlayerState& player = player_state(w);
    v.life = player.ALL_LIFE_BAR;
    v.armour = player.ALL_ARMOR_BAR;
    v.speed_bonus = player.IsSpeedBonus;
    v.shell_speed = shell_speed_;
    v.arena_middle = arena_middle_;
    v.grid = &grid_;
    v.sight = this;
    return v;
}

// Leaves the grid as the last look() built it, and the enemies, barrels, bonuses and crates empty.
BotView BotEyes::glance(engine::World& w, const TankController& tank) const {
    BotView v;
    v.tank = tank.transform().position();
    see_shells(w, v);
    v.grid = &grid_;
    v.sight = this;
    return v;
}

// Shared by look() and glance(), so both judge shells alike. A shell without a body or with no
// working collider is left out.
void BotEyes::see_shells(engine::World& w, BotView& v) const {
    v.gravity = engine::Physics::gravity().y;
    for (auto* o : w.objects_on_layer(GameLayers::EnemyBullet)) {
        if (!o->active_in_hierarchy()) continue;
        auto* rb = o->get_component<engine::RigidBody>();
        // A shell that went off lingers a moment with its collider off.
        auto* col = o->get_component<engine::Collider>();
        if (!rb || !col || !col->enabled()) continue;
        const glm::vec3 p = o->transform().position();
        // A mortar shell counts as falling only above this height: at 0.3 or lower it is listed
        // like any other shell.
        const bool falling = o->get_component<MortarBomb>() && p.y > 0.3f;
        v.shells.push_back({p, rb->velocity(), falling});
    }
}

void BotEyes::watch_own_shells(engine::World& w) {
    for (auto* o : w.objects_on_layer(GameLayers::PlayerBullet)) {
        // The insert succeeds only the first time a shell is met, so each is measured once, when
        // new, and not again after it may have slowed or bounced.
        if (seen_shells_.insert(key(*o)).second) {
            if (auto* rb = o->get_component<engine::RigidBody>()) {
                float s = glm::length(flat(rb->velocity()));
                // A shell that hardly moves says nothing about the gun's speed, so the last good
                // value stays, or the starting 8 when there is none yet.
                if (s > 1.0f) shell_speed_ = s;
            }
        }
    }
}

// Casts parallel rays along the middle and both edges of a strip: a half_width of 0.3 also tests
// 0.3 to either side. The first obstacle met ends the search with false. Ends closer than
// kNoLength count as clear, which also keeps the division below from a zero length.
bool BotEyes::clear_line(glm::vec3 a, glm::vec3 b, float half_width) const {
    glm::vec3 d = flat(b - a);
    float len = glm::length(d);
    if (len < kNoLength) return true;
    d /= len;
    // The direction turned a quarter in the ground plane, still of unit length: (0, 0, 1) gives
    // (1, 0, 0).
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

// The ray runs half a unit past `b`: with `b` 4 away, an obstacle at 4.3 is still reported. No
// result means that nothing was hit, that the ends nearly coincide or that the hit has no object.
std::optional<LineHit> BotEyes::first_hit(glm::vec3 a, glm::vec3 b) const {
    glm::vec3 d = flat(b - a);
    float len = glm::length(d);
    if (len < kNoLength) return std::nullopt;
    a.y = kShotHeight;
    engine::RaycastHit hit;
    if (!rays_.raycast(a, d / len, len + 0.5f, kObstacles, hit) || !hit.game_object)
        return std::nullopt;
    // The position is the object's own, not the point where the ray met it; the distance is to
    // that point.
    return LineHit{hit.game_object->id(), hit.game_object->transform().position(), hit.distance,
                   hit.game_object->compare_tag("Explosive")};
}

}  // namespace treadfire::bot
