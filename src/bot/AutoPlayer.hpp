// SPDX-License-Identifier: MIT
#pragma once
// The autoplay bot: plays levels as a person would, only through input a
// person has. By touch it holds a finger on the movement stick of
// "UI_CANVAS_Player" and taps the screen to aim and fire; it taps the start,
// next-level and restart buttons by name. It can instead play a level with
// the game pad alone (left stick, right stick, A, Start; the first pad
// plugged in, or one of its own), the keyboard alone (drive keys, turret
// keys, fire key, Enter, the pause key) or mouse and keyboard (drive keys,
// the cursor aims, a click fires and starts). The panels after a level are
// tapped in every mode.
//
// Each frame, before the world runs, it reads the scene (its tank, the
// enemies, flying shells, mines) and queues touches on engine::Input; after
// the frame it notes kills, shots and the level's end. It picks the enemy
// to fight by distance, sight, gun and life left, drives along a grid path
// (sized from the arena's border) to a cell with a clear shot, keeps its
// distance, dodges shells on a collision course and where mortar shells
// come down, keeps away from barrels, shoots its way through bricks, opens
// crates, fetches the bonuses it can use and frees itself when stuck.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "bot/NavGrid.hpp"
#include "bot/RayMemo.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "level/GameFlags.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace treadfire {
class Gameplay;
}

namespace treadfire::bot {

struct LevelResult {
    std::string scene;
    bool won = false;
    bool timed_out = false;
    double seconds = 0.0;  // simulated, from the level's start button to its end
    int kills = 0;
    int shots = 0;
};
// "forest_01 won 83.4 s kills 3 shots 41"
std::string format_result(const LevelResult& r);

class AutoPlayer {
public:
    struct Config {
        // Levels to play while winning; 0: no limit (attract mode, which
        // also restarts lost levels).
        int levels = 1;
        std::uint64_t seed = 1;
        double level_time_limit = 900.0;  // simulated seconds before giving up on a level
        BotInput input = BotInput::Touch;
    };
    explicit AutoPlayer(Config config);

    void before_frame(engine::World& world);
    // False once the run is over (the level limit reached, or a level lost
    // when there is a limit).
    bool after_frame(engine::World& world);

    const std::vector<LevelResult>& results() const { return results_; }
    // Called at the end of every level (prints the result line in the game).
    std::function<void(const LevelResult&)> on_level_end;

private:
    // Settling: the level is over, its outcome not yet shown.
    enum class Phase { Waiting, Starting, Playing, Settling, Ended };

    void new_level(engine::World& w, Gameplay* g);
    void play(engine::World& w);
    // Between the level's end and its panel: out of the way of shells still flying.
    void settle(engine::World& w);
    void after_end(engine::World& w);
    bool tap_visible(engine::World& w, const char* name);
    void tap(engine::World& w, glm::vec2 px);
    void hold_stick(engine::World& w, glm::vec3 direction);
    void release_stick(engine::World& w);
    // The pad, keyboard and mouse ways of the same moves.
    void press_start(engine::World& w);
    void resume(engine::World& w);
    void drive_desktop(engine::World& w, glm::vec3 direction);
    void hold_key(engine::World& w, engine::Key k, bool held);
    int pad(engine::World& w);
    // `ready`, with no aim: where the turret keys or stick turn the turret, not firing.
    void aim_and_fire_desktop(engine::World& w, glm::vec3 pos, std::optional<glm::vec3> aim,
                              std::optional<glm::vec3> ready = std::nullopt);
    // A point of the screen on the line from the tank through `aim` that a
    // tap or click reaches (on the screen, off the buttons); the aim itself
    // when it can be, else one nearer or further along the same line.
    std::optional<glm::vec2> screen_spot(engine::World& w, glm::vec3 pos, glm::vec3 aim) const;
    bool clear_line(glm::vec3 a, glm::vec3 b, float half_width) const;
    // The first obstacle a shell from a toward b would meet (none: nullptr),
    // and how far off it is.
    engine::GameObject* first_hit(glm::vec3 a, glm::vec3 b, float* distance = nullptr) const;
    bool near_barrel(glm::vec3 p, float radius) const;
    bool near_spawn(glm::vec3 p) const;
    engine::GameObject* choose_pickup(engine::World& w, glm::vec3 pos, bool enemies);
    engine::GameObject* choose_crate(engine::World& w, glm::vec3 pos);
    engine::GameObject* choose_barrel(engine::World& w, glm::vec3 pos);
    void plan(glm::vec3 pos, engine::GameObject* target);
    // No roomy path leads out of where the tank stands: only then are the
    // gaps it just fits through taken (out of a pocket, not into one).
    bool shut_in(glm::vec3 pos) const;
    glm::vec3 choose_move(engine::World& w, glm::vec3 pos, engine::GameObject* target,
                          bool visible);
    glm::vec3 dodge(engine::World& w, glm::vec3 pos) const;
    void count_shots_and_kills(engine::World& w);

    Config config_;
    engine::Random random_;
    NavGrid grid_;
    // The sensing is const: what it remembers is not the bot's state.
    mutable RayMemo rays_;
    std::vector<LevelResult> results_;
    bool finished_ = false;

    Phase phase_ = Phase::Waiting;
    engine::Ref<Gameplay> gameplay_;
    LevelResult current_;
    double level_start_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t last_button_tap_ = 0;
    std::uint64_t last_fire_ = 0;
    std::uint64_t last_rebuild_ = 0;
    std::uint64_t last_plan_ = 0;
    bool tap_pending_up_ = false;

    // Desktop devices: the pad used, the keys held.
    int pad_ = -1;
    std::vector<engine::Key> held_keys_;

    // Movement stick finger, on the stick of this tank (an upgrade brings a
    // new tank with sticks of its own).
    engine::Ref<engine::GameObject> stick_tank_;
    bool stick_held_ = false;
    glm::vec2 stick_centre_{0.0f};
    float stick_reach_ = 100.0f;

    std::vector<glm::vec3> path_;
    engine::Ref<engine::GameObject> target_;
    glm::vec3 target_last_pos_{0.0f};
    glm::vec3 target_velocity_{0.0f};
    float strafe_sign_ = 1.0f;
    std::uint64_t strafe_until_ = 0;
    // Stuck detection.
    glm::vec3 check_pos_{0.0f};
    std::uint64_t check_frame_ = 0;
    int stuck_seconds_ = 0;
    glm::vec3 escape_dir_{0.0f};
    std::uint64_t escape_until_ = 0;
    bool moving_ = false;
    // A brick on the planned path to shoot through, when there is one.
    std::optional<glm::vec3> breach_;
    // A bonus pickup being fetched.
    engine::Ref<engine::GameObject> pickup_;
    // This frame's intact barrels, and those going off.
    std::vector<glm::vec3> barrels_, blasts_;
    std::vector<glm::vec3> spawns_;  // the spawner's spawn points
    // This frame's enemies whose guns need a clear line (all but mortars).
    std::vector<std::pair<const engine::GameObject*, glm::vec3>> shooters_;
    int seen_by_ = 0;  // how many of them have a clear line to the tank; exact up to two
    glm::vec3 arena_middle_{0.0f};

    float shell_speed_ = 8.0f;  // measured from the player's own shells
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen_shells_;
};

}  // namespace treadfire::bot
