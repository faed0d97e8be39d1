// SPDX-License-Identifier: MIT
#pragma once
// The player's tank: turns the player's actions (PlayerActions, filled by
// the touch controls and the desktop devices) into hull movement, turret
// aiming and firing. Keeps the armor
// shield visual in step with the player's IsArmorTank; takes damage (armor
// first, then life, in the player state's bars) and plays the
// destruction, which ends the level as a loss. Found outside the level's ArenaBounds (over the
// border, through the ground) it is destroyed the same way, its bars emptied.
//
// Template: on the root this behaviour, a rigid body, an audio source with
// the explosion sound, tag "Player"; the hull `body` (a direct child) with
// the collider, tag "Player"; the turret with the Cannon; the two joysticks
// under ControlUI ("UI_CANVAS_Player"); the shield visual ArrmorSphere.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Material.hpp"
#include "level/GameBehaviour.hpp"
#include "player/PlayerActions.hpp"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace treadfire {

class ArenaBounds;
class Cannon;
class Gameplay;
class Joystick;
class LifeBar;

class TankController : public GameBehaviour {
public:
    engine::Ref<engine::GameObject> body;  // the hull, turned toward the movement
    engine::Ref<Cannon> cannon;            // its object is the turret
    engine::Template explosionPrefab;      // spawned on destruction, removed after 2 s
    int lifes = 0;                         // not used
    float tankMoveSpeed = 200.0f;          // copied into the player's tankMoveSpeedStatic at start
    float bodyRotationSpeed = 10.0f;       // hull turning rate, per second
    float cannonRotationSpeed = 15.0f;     // turret rate with the aiming stick
    engine::Ref<Joystick> leftJoystick;    // movement
    engine::Ref<Joystick> rightJoystick;   // aiming (control type 2)
    engine::Template Decal;                // scorch mark, removed after 12 s
    int PlayerControls = 1;                // 1: touch aims and fires; 2: aiming stick, touch fires
    // Explosion sound; replaced at start by the audio source on this object.
    engine::Ref<engine::AudioSource> AudioSExpolde;
    engine::Ref<engine::MeshRenderer> Body_A;       // hull: gets the wreck material
    engine::Ref<engine::MeshRenderer> Body_Cannon;  // turret: hidden on destruction
    engine::MaterialPtr TankDistrucT;               // burnt-out wreck
    engine::Ref<engine::GameObject> ArrmorSphere;   // active exactly while the shield is up
    engine::Ref<engine::GameObject> ControlUI;  // joystick canvas, removed 2 s after destruction
    int player = 0;                             // whose tank: their state is player_state(player)
    bool shared_screen = false;                 // two players: the aiming stick stays off

    // Armor first (power / 2 in integers), then life; ends the level at life
    // <= 0. The bars are not clamped.
    void AddDamage(int power);
    // Plays the destruction once; later calls do nothing.
    void Explode();

    // Where the main camera's ray through the screen point meets the
    // horizontal plane through the tank; zero when it is parallel or behind.
    glm::vec3 getWorldPoint(glm::vec3 screenPoint) const;
    glm::vec3 getCannonDirection(glm::vec3 screenPoint) const;
    // Turns t toward looking along direction by dt * rotationSpeed of the
    // way (Transform::turn_toward); a near-zero direction leaves t alone.
    void RotateToDirection(engine::GameObject* t, glm::vec3 direction, float rotationSpeed) const;
    // Some UI element under the point carries the tag "Joystick".
    bool isJoystickTouched(glm::vec3 touchPosition) const;

    // What the player asks this frame; the producers fill it before this
    // behaviour's frame hook, which applies it under a finger's rules
    // (nothing in state None or once destroyed) and clears it.
    PlayerActions actions;
    // A plain shot aims a mortar at the ground this far ahead of the turret.
    static constexpr float mortar_key_range = 6.0f;

    bool alive() const { return isAlive; }
    // Hits AddDamage has taken, whether or not they changed a bar (the HUD
    // flashes the bar that took each one).
    int hull_hits() const { return hull_hits_; }
    glm::vec3 body_direction() const { return bodyDirection; }
    glm::vec3 cannon_direction() const { return cannonDirection; }

    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void inspect(engine::Inspector& in) override;

private:
    int hull_hits_ = 0;
    void apply(const PlayerActions& a);
    void rumble(float strength, double seconds) const;
    // The end of the tank: the level is lost and the wreck plays.
    void destroyed();

    glm::vec3 bodyDirection{0.0f};
    glm::vec3 cannonDirection{0.0f};
    engine::Ref<Gameplay> gameplay;
    engine::Ref<ArenaBounds> arena;  // the level's, when there is one
    bool isAlive = true;
    engine::Ref<LifeBar> lifeBar;  // not used
    int getsound = 0;
    int getrumble = 1;           // "rumble_enabled": pads rumble on hits taken
    bool fire_latched_ = false;  // toggled fire is on
};

}  // namespace treadfire
