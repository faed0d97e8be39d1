// SPDX-License-Identifier: MIT
#include "sound/SoundBank.hpp"

#include "sound/Effects.hpp"

namespace treadfire::sound {

// Turns an effect id into its name and its rendered samples. Both switches list the enumerators
// one by one with no default, so a compiler can warn when a new effect lacks a case. The
// constructor runs make() over the ids and stores each render at the index get() reads, so the
// enum's order and effect_count must stay in step.
std::string_view effect_name(Effect e) {
    switch (e) {
        case Effect::Shot:
            return "shot";
        case Effect::ExplosionSmall:
            return "explosion_small";
        case Effect::ExplosionLarge:
            return "explosion_large";
        case Effect::HitArmor:
            return "hit_armor";
        case Effect::HitBricks:
            return "hit_bricks";
        case Effect::Pickup:
            return "pickup";
        case Effect::Click:
            return "click";
        case Effect::MissileLaunch:
            return "missile_launch";
        case Effect::MineBeep:
            return "mine_beep";
        case Effect::MortarThump:
            return "mortar_thump";
        case Effect::BrickCrumble:
            return "brick_crumble";
        case Effect::EngineHum:
            return "engine_hum";
        case Effect::WinSting:
            return "win_sting";
        case Effect::LoseSting:
            return "lose_sting";
    }
    // Reached only by a value outside the enumerators, such as Effect(14).
    return "unknown";
}

PcmBuffer SoundBank::make(Effect e) {
    switch (e) {
        case Effect::Shot:
            return shot();
        case Effect::ExplosionSmall:
            return explosion(false);
        case Effect::ExplosionLarge:
            return explosion(true);
        case Effect::HitArmor:
            return hit_armor();
        case Effect::HitBricks:
            return hit_bricks();
        case Effect::Pickup:
            return pickup();
        case Effect::Click:
            return click();
        case Effect::MissileLaunch:
            return missile_launch();
        case Effect::MineBeep:
            return mine_beep();
        case Effect::MortarThump:
            return mortar_thump();
        case Effect::BrickCrumble:
            return brick_crumble();
        case Effect::EngineHum:
            return engine_hum();
        case Effect::WinSting:
            return win_sting();
        case Effect::LoseSting:
            return lose_sting();
    }
    // Such a value yields a default-constructed buffer here, not an error.
    return {};
}

SoundBank::SoundBank() {
    // The cast relies on enumerators running from 0 without gaps: i = 13 renders LoseSting. A new
    // one needs effect_count raised too, or it gets no slot.
    for (std::size_t i = 0; i < effect_count; ++i) buffers_[i] = make(static_cast<Effect>(i));
}

}  // namespace treadfire::sound
