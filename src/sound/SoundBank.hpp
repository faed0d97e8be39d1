// SPDX-License-Identifier: MIT
#pragma once
// Makes every sound effect once and keeps it. Construction renders them all
// (a few tens of milliseconds), so build it during start-up, not mid-level.
// Buffers live as long as the bank; use from one thread.
#include <array>
#include <cstddef>
#include <string_view>

#include "sound/PcmBuffer.hpp"

namespace treadfire::sound {

enum class Effect {
    Shot,
    ExplosionSmall,
    ExplosionLarge,
    HitArmor,
    HitBricks,
    Pickup,
    Click,
    MissileLaunch,
    MineBeep,
    MortarThump,
    BrickCrumble,
    EngineHum,
    WinSting,
    LoseSting,
};
inline constexpr std::size_t effect_count = 14;

// Stable lower-case name ("shot", "explosion_large" …) for clip names and files.
std::string_view effect_name(Effect e);

class SoundBank {
public:
    SoundBank();
    const PcmBuffer& get(Effect e) const { return buffers_[static_cast<std::size_t>(e)]; }
    // Renders one effect afresh (what the bank caches).
    static PcmBuffer make(Effect e);

private:
    std::array<PcmBuffer, effect_count> buffers_;
};

}  // namespace treadfire::sound
