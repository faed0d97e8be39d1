// SPDX-License-Identifier: MIT
#pragma once
// The sandbox views (`--scene sandbox_*`), registered after the game's own
// scenes so that they never shift its build indices.
namespace treadfire::sandbox {

void register_art_sandbox();
void register_destruction_sandbox();
void register_player_sandbox();
void register_render_sandbox();
void register_ui_sandbox();
// All of the above, then the level sandbox, the bonus showcase, the
// stress arena and the level overviews.
void register_sandbox_scenes();

}  // namespace treadfire::sandbox
