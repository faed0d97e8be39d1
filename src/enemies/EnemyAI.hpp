// SPDX-License-Identifier: MIT
#pragma once
// The brain on the root of every enemy tank. It roams by way points picked
// along sixteen fixed directions, looks for the player's tank with a sight
// ray every 50th frame, turns its turret and fires its Cannon, may chase the
// player, and stands frozen while Gameplay::BonusStopTime is false. On
// destruction it leaves a wreck for 8 s and does the level's kill
// bookkeeping (the level state's enemy counters), which lets Gameplay end
// the level as a win. A tank found outside the level's ArenaBounds (over the
// border, through the ground) is destroyed the same way, so the quota still
// closes.
//
// Periodic work runs on the global frame counter so that every enemy acts
// in the same frames: the "Player" lookup every 200th frame, the sight ray
// every 50th, movement decisions every 10th, contact re-targeting every 20th.
//
// Template: on the root this behaviour, a rigid body moved by velocity, an
// audio source with the explosion sound, tag "Enemy"; the hull `body` with
// the collider (tag "Enemy" too); the turret with the Cannon; the hull and
// turret renderers Body_A and Cannon_A.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Material.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace treadfire {

class ArenaBounds;
class Cannon;
class Gameplay;

class EnemyAI : public GameBehaviour {
private:
    float MovY = 0.0f;  // not used

public:
    engine::Template DecalsPrefab;               // scorch mark at the wreck, removed after 10 s
    engine::Ref<engine::MeshRenderer> Body_A;    // hull: gets TankDistrucT on destruction
    engine::Ref<engine::MeshRenderer> Cannon_A;  // turret: hidden on destruction
    engine::MaterialPtr TankDistrucT;            // burnt-out wreck
    // The hull: turned toward the movement, origin of the sight and way-point
    // rays; its collider limits way points and is switched off at the wreck.
    engine::Ref<engine::GameObject> body;
    engine::Ref<Cannon> cannon;         // its object is the turret that is aimed
    engine::Template explosionPrefab;   // spawned on destruction, removed after 4 s
    int lifes = 1;                      // hit points
    float minMoveDistance = 1.0f;       // nearest accepted way point, world units
    float maxMoveDistance = 15.0f;      // farthest way point and way-point ray length
    float enemyMoveSpeed = 100.0f;      // factor per step: velocity = dir * factor * step
    float bodyRotationSpeed = 10.0f;    // hull slerp rate per second
    float cannonRotationSpeed = 15.0f;  // turret slerp rate per second
    float minFireRate = 2.0f;           // shortest pause after a shot, seconds
    float maxFireRate = 4.0f;           // longest pause after a shot, seconds
    bool chasePlayer = false;           // drive straight at a visible player

private:
    engine::Ref<Gameplay> gameplay;
    float viewDistance = 25.0f;  // sight ray length
    float moveError = 0.05f;     // arrival tolerance at a way point
    glm::vec3 bodyDirection{0.0f};
    glm::vec3 cannonDirection{0.0f};  // not used
    glm::vec3 targetWayPoint{0.0f};
    bool isAlive = true;
    bool hasTargetPoint = false;
    bool playerVisible = false;
    bool canFire = true;
    bool hasMortarCannon = false;
    engine::Ref<engine::GameObject> player;
    std::array<glm::vec3, 16> directions{};  // in the tank's own frame
    engine::Ref<engine::GameObject> players;
    engine::Ref<ArenaBounds> arena;  // the level's, when there is one

public:
    int GetAudioSound = 0;  // "sound_enabled" read at start (default 1)
    // Explosion sound; replaced at start by the audio source on this object.
    engine::Ref<engine::AudioSource> ExpSound;

    // ---- damage, called by projectiles, air-strike bombs and barrels ----
    // lifes -= power; Explode() once lifes <= 0.
    void AddDamage(int power);
    // Plays the wreck and does the kill bookkeeping, once; later calls do nothing.
    void Explode();
    bool isEnemyAlive() const { return isAlive; }

    // Blocks firing for a random pause in [minDelay, maxDelay] scaled seconds.
    engine::Sequence FireDelay(float minDelay, float maxDelay);

    // ---- the steps of the brain (public so tests can drive them) ----
    void CalculateDirections();
    static glm::vec3 getSum(glm::vec3 a, glm::vec3 b);
    void ChangeTargetWayPoint();
    glm::vec3 findTargetWayPoint();
    // A way point along dir (own frame) from origin, or zero when an obstacle
    // is nearer than minMoveDistance.
    glm::vec3 getDistantPoint(glm::vec3 origin, glm::vec3 dir);
    // Unit vector from the hull toward the player's tank (zero when none is
    // known), aimed at the middle of its hull collider (see aim_point).
    glm::vec3 getDirectionToPlayer() const;
    static glm::vec3 aim_point(engine::GameObject& player);
    // Casts the sight ray now (the frame hook does so every 50th frame).
    bool isPlayerVisible() const;
    // Turns t toward direction by dt * rotationSpeed of the way.
    void RotateToDirection(engine::GameObject* t, glm::vec3 direction, float rotationSpeed);

    // Layers the sight ray sees: all but Enemy, EnemyBullet, Bonus, PlayerBullet.
    static std::uint32_t sight_mask();

    // ---- read-only views for tests and the dump ----
    const std::array<glm::vec3, 16>& direction_set() const { return directions; }
    bool saw_player_last_check() const { return playerVisible; }
    bool can_fire() const { return canFire; }
    bool has_target_point() const { return hasTargetPoint; }
    glm::vec3 target_way_point() const { return targetWayPoint; }
    glm::vec3 body_direction() const { return bodyDirection; }
    engine::GameObject* known_player() const { return player.get(); }

    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_contact_begin(const engine::Collision& c) override;
    void on_contact_stay(const engine::Collision& c) override;
    void inspect(engine::Inspector& in) override;

private:
    void retarget_on_contact(const engine::Collision& c);
    // The way-point ray along w (world) from origin: true with the distance
    // of its first hit. Answers repeat the last search's while the physics
    // state and the origin are the same (see getDistantPoint).
    bool way_ray(glm::vec3 origin, glm::vec3 w, float& distance);
    struct WayRay {
        glm::vec3 direction;
        float length;
        bool hit;
        float distance;
    };
    std::vector<WayRay> way_rays_;
    std::uint64_t way_rays_version_ = 0;
    glm::vec3 way_rays_origin_{0.0f};
    Gameplay* level() const;
    bool acting() const;
    bool left_arena() const;
};

}  // namespace treadfire
