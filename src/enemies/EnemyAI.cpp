// SPDX-License-Identifier: MIT
#include "enemies/EnemyAI.hpp"

#include <cmath>

#include "enemies/SpawnEnemy.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/ArenaBounds.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "level/LevelTally.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire {

namespace {
// Drives an enemy tank from start to wreck. on_start registers it in the level's enemy count and
// picks a first way point; on_frame turns hull and turret, checks sight and fires; on_physics_step
// turns the chosen heading into velocity. The hooks share bodyDirection, targetWayPoint and
// hasTargetPoint: ChangeTargetWayPoint sets them, arrival clears the flag, and a contact may
// replace the point early. Explode ends it all by clearing isAlive, which acting() tests, and
// settles the count that on_start raised.
bool is_zero(glm::vec3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
// A vector too short to have a direction gives zero instead of a division by almost nothing, so
// callers can read zero as "no direction".
glm::vec3 normalized_or_zero(glm::vec3 v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f);
}
}  // namespace

// ---- damage and destruction ----

void EnemyAI::AddDamage(int power) {
    // A hit may overshoot: 2 lifes less a power of 3 leaves -1, hence the test for <= 0 and not
    // for exactly 0.
    lifes -= power;
    if (lifes <= 0) Explode();
}

void EnemyAI::Explode() {
    // The wreck stays in the world for seconds and can be hit again. Without this guard a second
    // call would lower ENEMY_ALL twice for one tank and could finish the level early.
    if (!isAlive) return;
    isAlive = false;
    if (auto* s = ExpSound.get(); s && GetAudioSound == 1) s->play();

    // The wreck must no longer stop shots, tanks or rays.
    if (auto* b = body.get())
        if (auto* c = b->get_component<engine::Collider>()) c->set_enabled(false);
    if (auto* r = Cannon_A.get())
        if (auto* mr = r->game_object().get_component<engine::MeshRenderer>())
            mr->set_enabled(false);
    if (auto* r = Body_A.get())
        if (auto* mr = r->game_object().get_component<engine::MeshRenderer>())
            mr->set_material(TankDistrucT);
    // With its collider off nothing holds the wreck up; pin it where it died.
    if (auto* rb = game_object().get_component<engine::RigidBody>()) {
        rb->set_velocity(glm::vec3(0.0f));
        rb->set_constraints(engine::RigidBody::FreezePositionX |
                            engine::RigidBody::FreezePositionY |
                            engine::RigidBody::FreezePositionZ | engine::RigidBody::FreezeRotation);
    }

    auto& w = world();
    glm::vec3 pos = transform().position();
    if (explosionPrefab) w.destroy(&w.spawn(explosionPrefab, pos), 4.0f);
    // The scorch mark takes a fixed height, whatever height the tank died at.
    if (DecalsPrefab) w.destroy(&w.spawn(DecalsPrefab, {pos.x, 0.045f, pos.z}), 10.0f);
    level_state().SNAKE_MODE = 1;
    // The delay also lets the explosion sound play, since its audio source is on this object.
    w.destroy(&game_object(), 8.0f);

    if (auto* tally = LevelTally::of(w)) tally->enemy_destroyed();
    // ALLLEVEL_STATIC stops at 0, while ENEMY_ALL counts the tanks now alive. The level is
    // finished only when both are used up: with 3 and 1 before this kill they become 2 and 0 and
    // play goes on; with 1 and 1 both reach 0.
    if (level_state().ALLLEVEL_STATIC > 0) --level_state().ALLLEVEL_STATIC;
    --level_state().ENEMY_ALL;
    if (level_state().ENEMY_ALL <= 0 && level_state().ALLLEVEL_STATIC <= 0)
        level_state().FinishLevel = 1;
    // Comes after the tally and the counters, so Gameplay finds this kill already counted.
    if (level_state().FinishLevel == 1)
        if (Gameplay* g = level()) g->DecreaseEnemiesCount();
}

engine::Sequence EnemyAI::FireDelay(float minDelay, float maxDelay) {
    canFire = false;
    const float scale = DifficultyScale::of(game_settings().difficulty).fire_interval;
    co_await engine::wait_seconds(random_range(minDelay * scale, maxDelay * scale));
    canFire = true;
}

// ---- way points ----

glm::vec3 EnemyAI::getSum(glm::vec3 a, glm::vec3 b) {
    // For two unit vectors the sum halves the angle between them: forward (0,0,1) and left
    // (-1,0,0) give about (-0.71,0,0.71). Opposite vectors cancel to zero.
    return normalized_or_zero(a + b);
}

void EnemyAI::CalculateDirections() {
    const glm::vec3 F(0, 0, 1), B(0, 0, -1), L(-1, 0, 0), R(1, 0, 0);
    // Four axes, four diagonals at 45 degrees, then eight that halve the gaps again, so neighbours
    // are 22.5 degrees apart.
    directions = {F,
                  B,
                  L,
                  R,
                  getSum(F, L),
                  getSum(F, R),
                  getSum(B, L),
                  getSum(B, R),
                  getSum(F, getSum(F, L)),
                  getSum(F, getSum(F, R)),
                  getSum(getSum(F, L), L),
                  getSum(getSum(F, R), R),
                  getSum(B, getSum(B, L)),
                  getSum(B, getSum(B, R)),
                  getSum(getSum(B, L), L),
                  getSum(getSum(B, R), R)};
}

void EnemyAI::ChangeTargetWayPoint() {
    hasTargetPoint = false;
    targetWayPoint = findTargetWayPoint();
    // Measured from the root, whose height the way point shares, so the heading is level. If no
    // point was found the target is the tank's own position, the heading is zero and the tank
    // stands still.
    bodyDirection = normalized_or_zero(targetWayPoint - transform().position());
    hasTargetPoint = true;
}

glm::vec3 EnemyAI::findTargetWayPoint() {
    glm::vec3 own = transform().position();
    // Rays start at the hull, but the result takes its height from the root.
    glm::vec3 origin = body ? body->transform().position() : own;
    std::vector<glm::vec3> candidates;
    for (const glm::vec3& d : directions) {
        glm::vec3 p = getDistantPoint(origin, d);
        // A point exactly at the world origin reads as "rejected", as the
        // zero result does.
        if (!is_zero(p)) candidates.push_back(p);
    }
    if (candidates.empty()) return own;
    // The index must stay below the size, so this relies on the integer random_range leaving out
    // its upper end: 5 candidates give 0 to 4.
    glm::vec3 c =
        candidates[static_cast<std::size_t>(random_range(0, static_cast<int>(candidates.size())))];
    return {c.x, own.y, c.z};
}

glm::vec3 EnemyAI::getDistantPoint(glm::vec3 origin, glm::vec3 dir) {
    // Directions are kept in the tank's frame, so the set of rays turns with the root.
    glm::vec3 w = transform().rotation() * dir;
    float halfLength = 0.0f;
    if (body)
        if (auto* c = body->get_component<engine::Collider>()) halfLength = c->bounds().extents.z;
    glm::vec3 n = normalized_or_zero(w);
    float distance = 0.0f;
    // With a hit at 9 and a half length of 1, the point lies at random between 1 and 8, which
    // keeps the hull's front off the obstacle. With no hit the far end is taken, less the half
    // length: 15 gives 14.
    if (way_ray(origin, w, distance)) {
        if (distance < minMoveDistance) return glm::vec3(0.0f);
        return origin + n * random_range(minMoveDistance, distance - halfLength);
    }
    return origin + n * (maxMoveDistance - halfLength);
}

bool EnemyAI::way_ray(glm::vec3 origin, glm::vec3 w, float& distance) {
    // Every contact of a step may ask for a new way point; while nothing a
    // ray could meet has changed, the rays of the last search stand.
    const std::uint64_t version = engine::Physics::state_version();
    // A new physics state or a moved hull makes every stored ray stale, so all are dropped
    // together.
    if (version != way_rays_version_ || origin != way_rays_origin_) {
        way_rays_.clear();
        way_rays_version_ = version;
        way_rays_origin_ = origin;
    }
    // Exact comparison is enough, as an unturned tank computes the same vectors again. After a
    // turn nothing matches and the ray is cast anew. The length is compared too, because
    // maxMoveDistance can be changed from outside.
    for (const WayRay& r : way_rays_)
        if (r.direction == w && r.length == maxMoveDistance) {
            distance = r.distance;
            return r.hit;
        }
    engine::RaycastHit hit;
    const bool found = engine::Physics::raycast(origin, w, maxMoveDistance,
                                                engine::Physics::default_raycast_layers, hit);
    distance = found ? hit.distance : 0.0f;
    // Misses are stored as well, or open directions would be cast again at every contact.
    way_rays_.push_back({w, maxMoveDistance, found, distance});
    return found;
}

// ---- sight ----

glm::vec3 EnemyAI::getDirectionToPlayer() const {
    engine::GameObject* p = player.get();
    if (!p) return glm::vec3(0.0f);
    glm::vec3 from = body ? body->transform().position() : transform().position();
    return normalized_or_zero(aim_point(*p) - from);
}

glm::vec3 EnemyAI::aim_point(engine::GameObject& p) {
    // A tank's pivot need not lie inside its hull (the player's sits above
    // it), and a ray aimed at a point outside the hull misses it. So aim at
    // the middle of the first solid "Player" collider of that tank.
    engine::GameObject* root = &p.transform().root()->game_object();
    // Looks at the given object and its direct children first, then at the root of its hierarchy
    // and that root's direct children. Deeper colliders are not searched; if none fits, the pivot
    // is used.
    for (engine::GameObject* o : {&p, root}) {
        if (auto* c = o->get_component<engine::Collider>();
            c && !c->is_trigger() && c->is_active_and_enabled() && o->compare_tag("Player"))
            return c->bounds().center;
        for (engine::Transform* child : o->transform().children()) {
            engine::GameObject& k = child->game_object();
            auto* c = k.get_component<engine::Collider>();
            if (c && !c->is_trigger() && c->is_active_and_enabled() && k.compare_tag("Player"))
                return c->bounds().center;
        }
    }
    return p.transform().position();
}

std::uint32_t EnemyAI::sight_mask() {
    // The enemy's layer is left out so that the ray, which starts inside the hull, is not stopped
    // by tanks, and bullets and bonuses do not hide the player.
    return ~engine::Layers::mask({"Enemy", "EnemyBullet", "Bonus", "PlayerBullet"});
}

bool EnemyAI::isPlayerVisible() const {
    glm::vec3 dir = getDirectionToPlayer();
    glm::vec3 from = body ? body->transform().position() : transform().position();
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(from, dir, viewDistance, sight_mask(), hit)) return false;
    // Only the first thing hit counts, so a wall in between means not visible.
    return hit.collider && hit.collider->game_object().compare_tag("Player");
}

void EnemyAI::RotateToDirection(engine::GameObject* t, glm::vec3 direction, float rotationSpeed) {
    // The share turned grows with the frame time: at 1/60 s and a speed of 10 it is about 0.17 of
    // the way per frame.
    if (t) t->transform().turn_toward(direction, time().delta_time * rotationSpeed);
}

// ---- hooks ----

Gameplay* EnemyAI::level() const {
    return gameplay.get();
}

// BonusStopTime reads the other way round from its name: true means time runs. Without a Gameplay
// in the world the tank does nothing.
bool EnemyAI::acting() const {
    Gameplay* g = level();
    return g && g->getGameState() == GameState::Playing && isAlive && g->BonusStopTime;
}

bool EnemyAI::left_arena() const {
    const ArenaBounds* a = arena.get();
    // A level without ArenaBounds has no outside, so the answer is false there.
    return a && !a->contains(transform().position());
}

void EnemyAI::on_start() {
    GetAudioSound = prefs().get_int(keys::sound_enabled, 1);
    ExpSound = game_object().get_component<engine::AudioSource>();
    // Paired with the single decrement in Explode.
    ++level_state().ENEMY_ALL;
    gameplay = world().find_object_of_type<Gameplay>();
    arena = world().find_object_of_type<ArenaBounds>();
    players = world().find_with_tag("Player");
    if (players) player = players;
    hasMortarCannon = cannon && cannon->bulletType == BulletType::MortarBomb;
    // Must come before the first way point, since the search walks `directions`, which are all
    // zero until then.
    CalculateDirections();
    ChangeTargetWayPoint();
}

void EnemyAI::on_frame() {
    if (!acting()) return;
    const std::uint64_t frame = time().frame_count;
    if (frame % 200 == 0) {
        players = world().find_with_tag("Player");
        // A lookup that finds nothing leaves the last known player in place.
        if (players) player = players;
    }
    if (hasTargetPoint) RotateToDirection(body.get(), bodyDirection, bodyRotationSpeed);
    if (frame % 50 == 0) {
        bool was = playerVisible;
        playerVisible = isPlayerVisible();
        // On first sight the tank waits 0.5 to 1 scaled seconds before it shoots. If a pause is
        // already running, that one stands and no second is started.
        if (!was && playerVisible && canFire) start_sequence("FireDelay", FireDelay(0.5f, 1.0f));
    }
    glm::vec3 direction = getDirectionToPlayer();
    Cannon* gun = cannon.get();
    engine::GameObject* turret = gun ? &gun->game_object() : nullptr;
    // A mortar aims and fires without needing sight and is given a target position; other guns
    // fire along the turret and only at a visible player.
    if (hasMortarCannon) {
        RotateToDirection(turret, direction, cannonRotationSpeed);
        if (canFire && player && gun) {
            gun->Fire(player->transform().position());
            start_sequence("FireDelay", FireDelay(minFireRate, maxFireRate));
        }
    } else if (playerVisible) {
        RotateToDirection(turret, direction, cannonRotationSpeed);
        if (canFire && gun) {
            gun->Fire();
            start_sequence("FireDelay", FireDelay(minFireRate, maxFireRate));
        }
    } else {
        RotateToDirection(turret, bodyDirection, cannonRotationSpeed);
    }
    // Replaces the heading to the way point; on_physics_step drives along bodyDirection and so
    // follows the player at its next decision.
    if (chasePlayer && playerVisible) bodyDirection = direction;
}

void EnemyAI::on_physics_step() {
    // Over the border or through the ground: killed, so the quota still closes.
    if (isAlive && left_arena()) {
        Explode();
        return;
    }
    auto* rb = game_object().get_component<engine::RigidBody>();
    if (!acting()) {
        // The body keeps its last velocity between decisions, so a frozen tank would roll on if it
        // were not stopped here.
        if (rb && !is_zero(rb->velocity())) rb->set_velocity(glm::vec3(0.0f));
        return;
    }
    if (time().frame_count % 10 != 0) return;
    if (!hasTargetPoint) {
        ChangeTargetWayPoint();
        return;
    }
    glm::vec3 from = body ? body->transform().position() : transform().position();
    float d = glm::distance(from, targetWayPoint);
    if (!rb) return;
    if (d >= moveError) {
        // The height is dropped because a chase heading points at the middle of the player's
        // collider and may slope. A factor of 100 with a step of 0.02 s gives 2 units per second.
        rb->set_velocity(glm::vec3(bodyDirection.x, 0.0f, bodyDirection.z) * enemyMoveSpeed *
                         time().delta_time);
    } else {
        rb->set_velocity(glm::vec3(0.0f));
        // The next point is chosen at a later decision, so the tank rests briefly and its hull
        // stops turning meanwhile.
        hasTargetPoint = false;
    }
}

void EnemyAI::on_contact_begin(const engine::Collision& c) {
    retarget_on_contact(c);
}
void EnemyAI::on_contact_stay(const engine::Collision& c) {
    retarget_on_contact(c);
}

void EnemyAI::retarget_on_contact(const engine::Collision& c) {
    // A lasting contact reports again and again, so a tank pressed against a wall gets its new
    // point at the next multiple of 20. The ground, if it has none of the tags below, never causes
    // one.
    if (time().frame_count % 20 != 0 || !c.collider) return;
    const engine::GameObject& other = c.collider->game_object();
    if (other.compare_tag("Bound") || other.compare_tag("Enemy") || other.compare_tag("Bricks") ||
        other.compare_tag("Breakable"))
        ChangeTargetWayPoint();
}

void EnemyAI::inspect(engine::Inspector& in) {
    in.field("lifes", lifes);
    in.field("minMoveDistance", minMoveDistance);
    in.field("maxMoveDistance", maxMoveDistance);
    in.field("enemyMoveSpeed", enemyMoveSpeed);
    in.field("bodyRotationSpeed", bodyRotationSpeed);
    in.field("cannonRotationSpeed", cannonRotationSpeed);
    in.field("minFireRate", minFireRate);
    in.field("maxFireRate", maxFireRate);
    in.field("chasePlayer", chasePlayer);
    in.field("GetAudioSound", GetAudioSound);
    in.field("isAlive", isAlive);
    in.field("hasTargetPoint", hasTargetPoint);
    in.field("playerVisible", playerVisible);
    in.field("canFire", canFire);
    in.field("hasMortarCannon", hasMortarCannon);
    in.field("targetWayPoint", targetWayPoint);
    in.field("bodyDirection", bodyDirection);
}

}  // namespace treadfire
