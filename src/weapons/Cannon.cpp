// SPDX-License-Identifier: MIT
#include "weapons/Cannon.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelTally.hpp"
#include "level/PrefKeys.hpp"
#include "weapons/BaseBullet.hpp"

namespace treadfire {

// Turns fire requests into flashes, projectiles, a sound and a burst count. Both public Fire forms
// go through the private fire, which drops the request unless the gun is ready and the level is
// being played. Each accepted request ends in Reload, which starts the timed pause when the burst
// is used up; isReloading links that pause back to the check in fire. This hook must run first,
// because without the Gameplay reference all requests are dropped.
void Cannon::on_start() {
    getsound = prefs().get_int(keys::sound_enabled, 0);
    AudioSExpolde = game_object().get_component<engine::AudioSource>();
    gameplay = world().find_object_of_type<Gameplay>();
    // Starts with a full burst of the configured size, replacing the field's default of 3.
    shootsToReload = maxShootsInRow;
}

void Cannon::Fire() {
    fire(nullptr);
}

void Cannon::Fire(glm::vec3 targetPoint) {
    fire(&targetPoint);
}

void Cannon::fire(const glm::vec3* targetPoint) {
    Gameplay* g = gameplay.get();
    // A refused request is not queued and costs nothing from the burst.
    if (isReloading || !g || g->getGameState() != GameState::Playing) return;
    engine::World& w = world();
    for (const auto& point : flashPoints) {
        engine::GameObject* p = point.get();
        if (!p || !flashPrefab) continue;
        w.destroy(&w.spawn(flashPrefab, p->transform().position(), p->transform().rotation()),
                  2.0f);
    }
    // Counts the projectiles really spawned, so an empty muzzle reference or a missing template
    // adds nothing to the tally.
    int shells = 0;
    for (const auto& point : bulletStartPoints) {
        engine::GameObject* p = point.get();
        if (!p || !bulletPrefab) continue;
        ++shells;
        engine::GameObject& shot =
            w.spawn(bulletPrefab, p->transform().position(), p->transform().rotation());
        // Mines fired straight keep their template trail; every other shot
        // gets the gun's trail material.
        if (targetPoint || bulletType != BulletType::Mine)
            if (auto* trail = shot.get_component_in_children<engine::TrailRenderer>(true))
                trail->material = bulletTrailMaterial;
        if (auto* bullet = shot.get_component<BaseBullet>()) {
            if (targetPoint)
                bullet->StartMove(target, *targetPoint);
            else
                bullet->StartMove(target);
        }
    }
    // Only guns that hurt enemies report their shots; enemy guns, which target the player, leave
    // the tally alone.
    if (target == Target::Enemy)
        if (auto* tally = LevelTally::of(w)) tally->shot_fired(shells);
    if (engine::AudioSource* s = AudioSExpolde.get(); s && getsound == 1) s->play();
    // One request costs one shot of the burst however many muzzles fired.
    Reload();
}

void Cannon::Reload() {
    // With maxShootsInRow at 3 the count goes 2, 1, 0, and the third request refills it to 3 and
    // starts the pause. A value of 1 or less reloads after every request.
    if (--shootsToReload <= 0) {
        shootsToReload = maxShootsInRow;
        start_sequence("Reloading", Reloading());
    }
}

engine::Sequence Cannon::Reloading() {
    isReloading = true;
    // Requests are dropped until this wait ends and the flag is cleared.
    co_await engine::wait_seconds(reloadTime);
    isReloading = false;
}

void Cannon::inspect(engine::Inspector& in) {
    in.field("target", target);
    in.field("bulletType", bulletType);
    in.field("maxShootsInRow", maxShootsInRow);
    in.field("shootsToReload", shootsToReload);
    in.field("isReloading", isReloading);
    in.field("reloadTime", reloadTime);
    in.field("getsound", getsound);
}

}  // namespace treadfire
