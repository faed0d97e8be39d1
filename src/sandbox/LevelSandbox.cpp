// SPDX-License-Identifier: MIT
#include "sandbox/LevelSandbox.hpp"

#include <cmath>
#include <vector>

#include "enemies/SpawnEnemy.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Light.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/GameBehaviour.hpp"
#include "level/Gameplay.hpp"
#include "level/LEVEL_MANAGER.hpp"
#include "level/LevelState.hpp"
#include "level/StartPlayerPosi.hpp"
#include "templates/GameCameraTemplate.hpp"
#include "templates/LevelManagerTemplate.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "templates/SceneryTemplates.hpp"

namespace treadfire::sandbox {

// Building this template tags the root and hangs the canvas on it, with no renderer, collider or
// controller. build_level_sandbox() falls back on it when the options hold an empty tank template.
engine::Template stand_in_tank() {
    return engine::Template("StandInTank", [](engine::GameObject& root) {
        root.set_tag("Player");
        engine::ui::make_canvas(root.world(), "UI_CANVAS_Player", &root, 20);
    });
}

namespace {

// Ends the level a while after the start button, as a win or a loss, and
// again a while after a respawn.
class ScriptedEnding : public GameBehaviour {
public:
    // Seconds of play, counted in scaled world time by on_frame().
    float after = 1.0f;
    bool win = true;
    void on_frame() override {
        auto* gp = world().find_object_of_type<Gameplay>();
        // Clearing the count while the level is ended gives the next round after a respawn the
        // full delay again.
        if (gp && gp->isEnded()) played_ = 0.0f;
        // Frames outside play add nothing but keep the count, so an interruption merely postpones
        // the ending.
        if (!gp || !gp->isPlaying()) return;
        played_ += world().time().delta_time;
        if (played_ < after) return;
        if (win) {
            // The counters are set before the call, so DecreaseEnemiesCount() runs with no enemies
            // left and FinishLevel already 1.
            level_state().ENEMY_ALL = 0;
            level_state().FinishLevel = 1;
            gp->DecreaseEnemiesCount();
        } else {
            gp->SetGameOver(false, 1.5f);
        }
    }

private:
    float played_ = 0.0f;
};

// Makes a quiet mono sine whose pitch tells the songs apart: n = 0 gives 220 Hz, n = 1 gives 440
// Hz. One second is 8000 samples. At this rate n must stay below 18, as 220 * 19 = 4180 Hz would
// pass the 4000 Hz limit and fold back to a lower pitch.
engine::AudioClipPtr tone(int n, float seconds) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    const float hz = 220.0f * static_cast<float>(n + 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    return engine::AudioClip::from_float("sandbox_song_" + std::to_string(n), samples, 1, rate);
}
}  // namespace

void build_level_sandbox(engine::World& world, const LevelSandboxOptions& o) {
    auto& sun = world.create("Directional light");
    sun.add_component<engine::Light>();
    sun.transform().set_rotation(engine::math::euler({50.0f, 30.0f, 0.0f}));

    if (o.ground) world.spawn(content::ground_template(Location::Forest));

    auto& marker = world.create("StartPlayerPosition");
    marker.transform().set_position(o.start);
    marker.add_component<StartPlayerPosi>();

    content::LevelManagerSetup setup;
    setup.player_tanks = {o.tank ? o.tank : stand_in_tank()};
    for (int i = 0; i < o.songs; ++i) setup.songs.push_back(tone(i, o.song_seconds));
    setup.level = o.record_level;
    setup.quota = o.quota;

    if (o.end_after > 0.0f) {
        auto& ending = world.create("ScriptedEnding").add_component<ScriptedEnding>();
        ending.after = o.end_after;
        ending.win = o.end_with_win;
    }

    // Created last, so its creation hook finds the start marker.
    auto& level = world.create("LEVEL_MANAGER");
    auto& lm = level.add_component<LEVEL_MANAGER>();
    // The template is made from setup, so tanks, songs, level and quota have to be filled in
    // before this point.
    lm.GameManagerPrefab1 = content::level_manager_template(setup);
    lm.CameraGame = content::game_camera_template();
    // The same list that went into setup, so both hold the same tank.
    lm.PlayerTanks = setup.player_tanks;
    lm.Cname_next_level = o.next_scene;
    lm.name_next_level_save = o.unlock_key;
    lm.Winter_n = o.winter;
    lm.Desert_n = o.desert;
}

void register_level_sandbox() {
    // The views use the real tank on the ground.
    auto view = [] {
        LevelSandboxOptions o;
        o.tank = content::player_tank_basic();
        o.ground = true;
        return o;
    };
    // view() runs anew for each build of this scene, while the two below capture options made once
    // at registration.
    engine::SceneTable::register_global(
        "sandbox_level", [view](engine::World& w) { build_level_sandbox(w, view()); });
    for (bool win : {true, false}) {
        LevelSandboxOptions o = view();
        o.end_after = 1.0f;
        o.end_with_win = win;
        // Replaces the default "forest_02", so that a win leads back into the sandbox instead of a
        // real level.
        o.next_scene = "sandbox_level";
        engine::SceneTable::register_global(win ? "sandbox_level_win" : "sandbox_level_loss",
                                            [o](engine::World& w) { build_level_sandbox(w, o); });
    }
}

}  // namespace treadfire::sandbox
