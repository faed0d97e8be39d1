// SPDX-License-Identifier: MIT
#pragma once
// A live arena behind the main menu: a level of a location the player has
// opened, played by the bot in a world of its own (engine::BackdropWorld),
// so the menu's UI, focus and input stay exactly as they are. Of that world
// only the 3D view is drawn (no HUD, panels or sticks), nothing of it is
// heard, and its camera drifts slowly round the arena instead of following
// the tank. It plays on a scratch copy of the preference store, so it never
// changes saved progress. When its level ends, won or lost, or runs too
// long, another level takes its place.
//
// Every window has it; headless runs only with --live-menu, so tests and
// scripts that pass through the menu stay as cheap as they were.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/App.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class BackdropWorld;
class Image;
class PrefStore;
}  // namespace engine

namespace treadfire {

class MenuBackdrop : public GameBehaviour {
public:
    // A level's longest turn behind the menu, and the pause after its end
    // before the next one (the end panels would come after 2 s).
    static constexpr double level_seconds = 180.0;
    static constexpr double end_pause = 1.5;
    // Degrees a second the camera turns round the arena.
    static constexpr float turn_speed = 4.0f;

    // The level scenes it chooses from: every level of each location that
    // `store` has open.
    static std::vector<std::string> choices(const engine::PrefStore& store);
    // Where the camera stands after `seconds` over an arena whose border
    // ring runs from `low` to `high` (x, z): position and the point it looks at.
    struct Pose {
        glm::vec3 position;
        glm::vec3 target;
    };
    static Pose drift(glm::vec2 low, glm::vec2 high, double seconds);

    MenuBackdrop();
    ~MenuBackdrop() override;

    // The menu's full-screen background, made see-through while the arena runs.
    engine::Ref<engine::Image> veil;

    void on_start() override;
    void on_frame() override;
    void on_destroy() override;

    // Null while there is no arena (off, or no level to play).
    engine::BackdropWorld* backdrop() { return world_.get(); }
    // The level playing now, and how many have been started.
    const std::string& level() const { return level_; }
    int levels_started() const { return started_; }

private:
    void next_level();
    void after_frame(engine::World& w);

    std::unique_ptr<engine::BackdropWorld> world_;
    engine::GameHooks bot_;
    engine::Random random_{1};
    std::string level_;
    int started_ = 0;
    double clock_ = 0.0;        // real seconds the arena has run, for the drift
    double level_since_ = 0.0;  // clock_ when the level was asked for
    double ended_at_ = -1.0;    // clock_ when the level ended; negative while it runs
};

}  // namespace treadfire
