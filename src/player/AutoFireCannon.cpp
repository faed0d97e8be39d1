// SPDX-License-Identifier: MIT
#include "player/AutoFireCannon.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/PrefKeys.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire {

// Turns enemy contact into single shots. At start the stored option decides whether the behaviour
// stays on; after that the ray cast in each physics step and the trigger entries both lead to
// request(), which starts StartFireCannon(). Fire is the latch they share: both callers test it,
// request() sets it and the sequence clears it, so contacts in between are dropped.
void AutoFireCannon::on_start() {
    AutoFireGet = prefs().get_int(keys::AutoFireGet, AutoFireGet);
    if (AutoFireGet == 0) {
        if (AutoFireCannon* self = AutoFireCannonScript.get()) world().destroy(self);
        // Without a reference the behaviour still stays quiet.
        set_enabled(false);
        return;
    }
    Fire = false;
}

void AutoFireCannon::on_physics_step() {
    const glm::vec3 f = transform().forward();
    glm::vec3 o = transform().position() + glm::vec3(0.0f, Py, 0.0f);
    if (engine::GameObject* pivot = RayCastPivot.get()) {
        glm::vec3 p = pivot->transform().position();
        // Only x and z come from the pivot: with this object at y = 2 and the default Py the ray
        // starts at 2.65, whatever the pivot's height.
        o.x = p.x;
        o.z = p.z;
    }
    float yaw = 0.0f;
    if (engine::GameObject* turret = CannonRot.get()) yaw = turret->transform().euler_angles().y;
    const glm::vec3 d = engine::math::euler({0.0f, yaw, 0.0f}) * f;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(o, d, static_cast<float>(sideRayLength), obstacleLayers, hit))
        return;
    if (hit.collider && hit.collider->game_object().compare_tag("Enemy") && !Fire) request();
}

void AutoFireCannon::on_trigger_enter(engine::Collider& other) {
    if (other.game_object().compare_tag("Enemy") && !Fire) request();
}

void AutoFireCannon::request() {
    start_sequence("StartFireCannon", StartFireCannon());
    Fire = true;
}

engine::Sequence AutoFireCannon::StartFireCannon() {
    // This wait lets request() set Fire before the shot; the release at the end runs even without
    // a gun, or later requests would stay blocked.
    co_await engine::next_frame();
    if (Cannon* gun = CannonPlayer.get()) gun->Fire();
    co_await engine::wait_seconds(0.1);
    Fire = false;
}

void AutoFireCannon::inspect(engine::Inspector& in) {
    in.field("Fire", Fire);
    in.field("Py", Py);
    in.field("sideRayLength", sideRayLength);
    in.field("AutoFireGet", AutoFireGet);
}

}  // namespace treadfire
