// SPDX-License-Identifier: MIT
#include "sandbox/SandboxScenes.hpp"

#include "sandbox/BonusShowcase.hpp"
#include "sandbox/FeedbackShowcase.hpp"
#include "sandbox/LevelOverview.hpp"
#include "sandbox/LevelSandbox.hpp"
#include "sandbox/StressSandbox.hpp"

namespace treadfire::sandbox {

// Adds the sandbox views to the scene table, one group after another. The calls run in a fixed
// order, which is also the order of registration, so moving one changes where its scenes come.
void register_sandbox_scenes() {
    register_art_sandbox();
    register_destruction_sandbox();
    register_player_sandbox();
    register_render_sandbox();
    register_ui_sandbox();
    register_level_sandbox();
    register_bonus_showcase();
    register_feedback_showcase();
    register_stress_sandbox();
    register_level_overviews();
}

}  // namespace treadfire::sandbox
