// SPDX-License-Identifier: MIT
#pragma once
// The twelve kinds of bonus pickup, named after their labels. The numbers
// are what Bonus_Scr::TYPE_BONUS holds and what templates set; any other
// number is a pickup without an effect.
namespace treadfire {

enum class BonusKind : int {
    Secrets = 0,
    Gold = 1,
    EnergyPlus = 2,  // adds life
    Energy = 3,
    Crystal = 4,
    People = 5,
    Bullets = 6,  // bonus shells
    Upgrade = 7,  // the upgraded tank
    AirStrike = 8,
    StopTime = 9,
    Shield = 10,
    Speed = 11,
};

inline constexpr int bonus_kind_count = 12;

constexpr int kind_number(BonusKind kind) {
    return static_cast<int>(kind);
}
constexpr bool is_bonus_kind(int number) {
    return number >= 0 && number < bonus_kind_count;
}
// The kinds whose label ends with the amount Num.
constexpr bool shows_amount(BonusKind kind) {
    return kind == BonusKind::Gold || kind == BonusKind::Energy || kind == BonusKind::Crystal ||
           kind == BonusKind::People;
}

}  // namespace treadfire
