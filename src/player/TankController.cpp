// SPDX-License-Identifier: MIT
#include "player/TankController.hpp"

#include <algorithm>
#include <utility>
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiSystem.hpp"
#include "level/ArenaBounds.hpp"
#include "level/CoopPlay.hpp"
#include "level/GameButtonEvents.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "player/Joystick.hpp"
#include "player/PlayerState.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire {

// Runs a player's tank from its start to its wreck. Once a frame the pending actions are taken and
// turned into a hull direction, a turret rotation and shots; the physics step makes a velocity
// from the stored hull direction. Damage and leaving the arena both end in destroyed(), which
// reports the loss and then calls Explode(). Explode() clears isAlive, the flag that stops driving
// and firing, so whatever depends on the tank still being alive has to run before it.
void TankController::on_start() {
    player_state(player).tankMoveSpeedStatic = tankMoveSpeed;
    getsound = prefs().get_int(keys::sound_enabled, 0);
    AudioSExpolde = game_object().get_component<engine::AudioSource>();
    gameplay = world().find_object_of_type<Gameplay>();
    arena = world().find_object_of_type<ArenaBounds>();
    getrumble = prefs().get_int(keys::rumble_enabled, 1);
    // A shared screen forces type 1 whatever the preference says, and so switches the aiming stick
    // off below.
    PlayerControls = shared_screen ? 1 : prefs().get_int(keys::control_type, 1);
    if (Joystick* right = rightJoystick.get()) {
        if (PlayerControls == 2) right->game_object().set_active(true);
        if (PlayerControls == 1) right->game_object().set_active(false);
    }
    if (engine::GameObject* sphere = ArrmorSphere.get())
        sphere->set_active(player_state(player).IsArmorTank);
}

void TankController::on_frame() {
    // Taken before the early return, so a request made while the tank may not act is dropped and
    // does not go off later.
    const PlayerActions a = std::exchange(actions, PlayerActions{});
    Gameplay* g = gameplay.get();
    // Without the level's state machine the tank behaves as in None.
    if (!g || g->getGameState() == GameState::None || !isAlive) {
        // Toggled fire ends here too: the gun does not resume by itself when play starts again.
        fire_latched_ = false;
        return;
    }
    // Looked at on every 40th frame, so the sphere may follow a change of IsArmorTank some frames
    // late.
    if (time().frame_count % 40 == 0)
        if (engine::GameObject* sphere = ArrmorSphere.get())
            sphere->set_active(player_state(player).IsArmorTank);
    apply(a);
    RotateToDirection(body.get(), bodyDirection, bodyRotationSpeed);
}

void TankController::apply(const PlayerActions& a) {
    bodyDirection = glm::vec3(a.move.x, 0.0f, a.move.y);
    Cannon* gun = cannon.get();
    const bool tap_aims = a.tap && PlayerControls == 1;
    if (PlayerControls == 2)
        cannonDirection = a.aim && !a.aim->at_once ? a.aim->direction : glm::vec3(0.0f);
    // A tap that aims this frame wins over any other aim.
    if (gun && a.aim && !tap_aims) {
        // Flattened, so the turret turns about the vertical only.
        glm::vec3 d(a.aim->direction.x, 0.0f, a.aim->direction.z);
        if (!a.aim->at_once)
            RotateToDirection(&gun->game_object(), d, cannonRotationSpeed);
        else if (glm::dot(d, d) >= 1e-10f)
            gun->transform().set_rotation(engine::math::look_rotation(d));
    }
    if (a.tap) {
        if (tap_aims) {
            // Tap aiming skips the turning rate: the turret faces the tapped point before the shot
            // below leaves it.
            cannonDirection = *a.tap - transform().position();
            if (gun) gun->transform().set_rotation(engine::math::look_rotation(cannonDirection));
        }
        if (gun) {
            if (gun->bulletType == BulletType::MortarBomb)
                gun->Fire(*a.tap);
            else
                gun->Fire();
        }
        return;  // at most one shot a frame
    }
    // With the toggle, a press flips the latch and a frame without one keeps it: off ^ press = on,
    // then on ^ no press = on, until the next press gives off. A tap returns above and leaves the
    // latch as it was.
    bool fire = a.fire;
    // Toggled fire: a press turns the gun on or off; on, it fires at every reload.
    if (game_settings().toggle_fire) fire = (fire_latched_ ^= fire);
    if (!fire || !gun) return;
    if (gun->bulletType == BulletType::MortarBomb) {
        glm::vec3 ahead = gun->transform().forward();
        ahead.y = 0.0f;
        // A turret pointing straight up has no direction on the ground; it is then not normalized,
        // and the bomb lands about where the tank stands. Otherwise (0, 0.6, 0.8) becomes (0, 0,
        // 1) and the target is 6 units along z.
        if (glm::dot(ahead, ahead) > 1e-10f) ahead = glm::normalize(ahead);
        gun->Fire(transform().position() + ahead * mortar_key_range);
    } else {
        gun->Fire();
    }
}

void TankController::on_physics_step() {
    auto* rb = game_object().get_component<engine::RigidBody>();
    // Over the border or through the ground: lost, as if shot to pieces.
    if (const ArenaBounds* a = arena.get(); isAlive && a && !a->contains(transform().position())) {
        player_state(player).ALL_ARMOR_BAR = 0.0f;
        player_state(player).IsArmorTank = false;
        player_state(player).ALL_LIFE_BAR = 0.0f;
        destroyed();
    }
    if (!rb) return;
    if (!isAlive) {
        rb->set_velocity(glm::vec3(0.0f));
        return;
    }
    // The speed is scaled by the step: a full push at speed 200 with a delta_time of 0.02 gives a
    // velocity of 4.
    rb->set_velocity(bodyDirection * player_state(player).tankMoveSpeedStatic * time().delta_time);
}

void TankController::rumble(float strength, double seconds) const {
    if (getrumble != 1) return;
    if (auto* input = world().system<engine::Input>()) input->rumble(strength, seconds);
}

void TankController::AddDamage(int power) {
    ++hull_hits_;
    // Power 2 rumbles at 0.65; from power 5 on the sum passes 1 and is capped.
    if (isAlive) rumble(std::min(1.0f, 0.35f + 0.15f * static_cast<float>(power)), 0.25);
    const float scale = DifficultyScale::of(game_settings().difficulty).damage_taken;
    if (player_state(player).ALL_ARMOR_BAR > 0) {
        // The halving is in integers, before the difficulty's scale: power 5 takes 2 from the
        // armor at scale 1.
        player_state(player).ALL_ARMOR_BAR -= static_cast<float>(power / 2) * scale;
        if (player_state(player).ALL_ARMOR_BAR <= 0) player_state(player).IsArmorTank = false;
    }
    // The bar is read again, so the hit that breaks the armor also costs life. With armor 1, power
    // 4 and scale 1 the armor goes to -1 and the life loses 4.
    if (player_state(player).ALL_ARMOR_BAR <= 0)
        player_state(player).ALL_LIFE_BAR -= static_cast<float>(power) * scale;
    if (player_state(player).ALL_LIFE_BAR <= 0) destroyed();
}

void TankController::destroyed() {
    if (isAlive) rumble(1.0f, 0.6);
    // With two players the level goes on while the other tank lives.
    if (CoopPlay* coop = CoopPlay::of(world())) {
        // A loss is told to the coop level once, since Explode() below clears isAlive.
        if (isAlive) coop->tank_lost(player);
    } else if (Gameplay* g = gameplay.get()) {
        g->SetGameOver(false, 1.5f);
    }
    Explode();
}

void TankController::Explode() {
    if (!isAlive) return;
    isAlive = false;
    if (engine::AudioSource* s = AudioSExpolde.get(); s && getsound == 1) s->play();
    level_state().Rshowint += 1;
    prefs().set_int(keys::ReShow, level_state().Rshowint);

    // The wreck stays for 3.5 s; without its hull collider it takes no part in collisions
    // meanwhile.
    if (engine::GameObject* hull = body.get())
        if (auto* col = hull->get_component<engine::Collider>()) col->set_enabled(false);
    if (engine::MeshRenderer* turret = Body_Cannon.get()) turret->set_enabled(false);
    if (engine::MeshRenderer* hull = Body_A.get())
        if (auto* r = hull->game_object().get_component<engine::MeshRenderer>())
            r->set_material(TankDistrucT);

    glm::vec3 here = transform().position();
    engine::World& w = world();
    if (explosionPrefab) w.destroy(&w.spawn(explosionPrefab, here), 2.0f);
    if (Decal) w.destroy(&w.spawn(Decal, here), 12.0f);
    if (engine::GameObject* ui = ControlUI.get()) w.destroy(ui, 2.0f);
    // Destroyed with a delay, so the wreck and the explosion can be seen first.
    w.destroy(&game_object(), 3.5f);
}

glm::vec3 TankController::getWorldPoint(glm::vec3 screenPoint) const {
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return glm::vec3(0.0f);
    engine::Ray ray = cam->screen_point_to_ray({screenPoint.x, screenPoint.y});
    float plane_y = transform().position().y;
    float denom = ray.direction.y;
    if (std::abs(denom) < 1e-6f) return glm::vec3(0.0f);
    // Distance along the ray to the tank's height: from y = 10 down to y = 0 with a direction y of
    // -0.5, t is 20. A negative t lies behind the camera.
    float t = (plane_y - ray.origin.y) / denom;
    if (t < 0.0f) return glm::vec3(0.0f);
    return ray.point(t);
}

glm::vec3 TankController::getCannonDirection(glm::vec3 screenPoint) const {
    return getWorldPoint(screenPoint) - transform().position();
}

void TankController::RotateToDirection(engine::GameObject* t, glm::vec3 direction,
                                       float rotationSpeed) const {
    // At 60 frames a second a rate of 10 turns about a sixth of the way in a frame. A null object
    // is left out, so callers need not check.
    if (t) t->transform().turn_toward(direction, time().delta_time * rotationSpeed);
}

bool TankController::isJoystickTouched(glm::vec3 touchPosition) const {
    auto* ui = world().system<engine::UiSystem>();
    if (!ui) return false;
    for (engine::GameObject* hit : ui->hit_test({touchPosition.x, touchPosition.y}))
        if (hit->compare_tag("Joystick")) return true;
    return false;
}

void TankController::inspect(engine::Inspector& in) {
    in.field("lifes", lifes);
    in.field("tankMoveSpeed", tankMoveSpeed);
    in.field("bodyRotationSpeed", bodyRotationSpeed);
    in.field("cannonRotationSpeed", cannonRotationSpeed);
    in.field("bodyDirection", bodyDirection);
    in.field("cannonDirection", cannonDirection);
    in.field("isAlive", isAlive);
    in.field("PlayerControls", PlayerControls);
    in.field("getsound", getsound);
    in.field("getrumble", getrumble);
    if (shared_screen) in.field("player", player);
}

}  // namespace treadfire
