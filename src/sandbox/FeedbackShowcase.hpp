// SPDX-License-Identifier: MIT
#pragma once
// "feedback_forest", "feedback_winter", "feedback_desert": the first level
// of a location with, in front of the tank, the twelve pickup kinds in a
// row, four heavy enemy tanks (one hit once, one hit twice and again every
// 0.8 s, one hit three times, one destroyed at 1 s), hits on the player's
// hull and shield, and shells of both sides flying across. For looking at
// hit flashes, life bars, kill bursts, pickup symbols and tracers on every
// ground.
namespace treadfire::sandbox {

void register_feedback_showcase();

}  // namespace treadfire::sandbox
