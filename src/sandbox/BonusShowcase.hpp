// SPDX-License-Identifier: MIT
#pragma once
// "bonus_showcase": the first forest level with every pickup kind laid out
// in a row in front of the tank, one as a brick leaves it, and an air strike and a shield lying on
// the tank's start, so they are taken at once. For looking at pickups,
// labels and the air strike with `--scene bonus_showcase`.
namespace treadfire::sandbox {

void register_bonus_showcase();

}  // namespace treadfire::sandbox
