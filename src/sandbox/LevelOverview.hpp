// SPDX-License-Identifier: MIT
#pragma once
// `--scene overview_forest_01` and so on: a level as it plays, seen straight
// from above with the whole arena in view and no panels, for pictures of the
// maps (tools/level_sheet.py).
namespace treadfire::sandbox {

void register_level_overviews();

}  // namespace treadfire::sandbox
