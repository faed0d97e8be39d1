// SPDX-License-Identifier: MIT
#include "level/HudBarFlash.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "level/CoopPlay.hpp"
#include "level/GameManager.hpp"
#include "menus/GameSettings.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"

namespace treadfire {

// Turns a rise in a tank's hull hit count into a timed blend of a HUD bar toward white. The start
// hook records the bars' own colours, from which later blends start. The late-frame hook then
// compares hit count and bar values with those last seen, sets a timer for each bar hit, and draws
// both bars from their timers.
HudBarFlash::Bars HudBarFlash::hit_bars(float life_before, float life_after, float armor_before,
                                        float armor_after) {
    Bars b{life_after < life_before, armor_after < armor_before};
    if (!b.life && !b.armor) (armor_before > 0.0f ? b.armor : b.life) = true;
    return b;
}

float HudBarFlash::glow(float left, float duration, bool soft) {
    if (duration <= 0.0f || left <= 0.0f) return 0.0f;
    const float k = std::min(left / duration, 1.0f);
    if (soft) return 0.3f * k;  // a faint lift that fades evenly
    // Halfway through, k is 0.5 and this gives 0.85 * 0.25 = 0.21, against 0.15 for the soft
    // flash.
    return 0.85f * k * k;       // a hard white start that eases back
}

void HudBarFlash::on_start() {
    if (auto* l = LIFE_BAR.get()) life_.base = l->color;
    if (auto* a = ARMOR_BAR.get()) armor_.base = a->color;
    life_seen_ = player_state(player).ALL_LIFE_BAR;
    armor_seen_ = player_state(player).ALL_ARMOR_BAR;
}

void HudBarFlash::on_late_frame() {
    // An upgrade or a fresh tank replaces the controller: start counting anew.
    if (!tank_ || !tank_->alive()) {
        // With two players the first tank found may be the other's.
        CoopPlay* coop = CoopPlay::of(world());
        TankController* found =
            coop ? coop->tank_of(player) : world().find_object_of_type<TankController>();
        if (found != tank_.get()) {
            tank_ = found;
            // Starting from the tank's present count keeps its earlier hits from flashing.
            hits_seen_ = found ? found->hull_hits() : 0;
        }
    }
    const PlayerState& ps = player_state(player);
    const float life = ps.ALL_LIFE_BAR, armor = ps.ALL_ARMOR_BAR;
    if (const TankController* t = tank_.get(); t && t->hull_hits() > hits_seen_) {
        hits_seen_ = t->hull_hits();
        const Bars hit = hit_bars(life_seen_, life, armor_seen_, armor);
        if (hit.life) life_.left = duration;
        if (hit.armor) armor_.left = duration;
    }
    // Stored on frames without a hit too, so a repair or pickup is not measured as part of the
    // next hit.
    life_seen_ = life;
    armor_seen_ = armor;
    const float dt = time().unscaled_delta_time;
    follow(LIFE_BAR.get(), life_, dt);
    follow(ARMOR_BAR.get(), armor_, dt);
}

void HudBarFlash::follow(engine::Image* bar, Flash& flash, float dt) const {
    if (!bar) return;
    const float k = glow(flash.left, duration, game_settings().soft_flashes);
    bar->color = glm::vec4(glm::mix(glm::vec3(flash.base), glm::vec3(1.0f), k), flash.base.a);
    // Run down after drawing, so a new hit shows at full strength for its first frame.
    flash.left = std::max(0.0f, flash.left - dt);
}

void HudBarFlash::inspect(engine::Inspector& in) {
    in.field("duration", duration);
}

}  // namespace treadfire
