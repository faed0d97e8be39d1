// SPDX-License-Identifier: MIT
#pragma once
// The autoplay bot: plays levels as a person would, only through input a
// person has. By touch it holds a finger on the movement stick and taps the
// screen to aim and fire; it can instead play with the game pad alone, the
// keyboard alone or mouse and keyboard (see the BotHands kinds). The panels
// after a level are tapped by name in every mode.
//
// Each frame, before the world runs, its eyes make a view of the scene, its
// brain turns the view into an intent and its hands press what the intent
// says on engine::Input; after the frame it notes kills, shots and the
// level's end. Everything it remembers is in this object, so a second one
// could drive a second tank.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotBrain.hpp"
#include "bot/BotEyes.hpp"
#include "bot/BotHands.hpp"
#include "bot/PartnerSense.hpp"
#include "bot/ScreenTaps.hpp"
#include "engine/core/Ref.hpp"
#include "level/GameFlags.hpp"

namespace engine {
class World;
}

namespace treadfire {
class Gameplay;
class TankController;
}  // namespace treadfire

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
        // Whose tank: 0, or 1 for the second of two players. The second only
        // drives its tank while the level plays; the first starts levels,
        // taps the panels and keeps the results.
        int player = 0;
        // A stand-in for a weaker person: it decides a second at a time,
        // stands still every other second and lets three shots in four go.
        bool weak = false;
    };
    explicit AutoPlayer(Config config);
    // The hands hold on to the tapping finger.
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void before_frame(engine::World& world);
    // False once the run is over (the level limit reached, or a level lost
    // when there is a limit).
    bool after_frame(engine::World& world);

    const std::vector<LevelResult>& results() const { return results_; }
    // Lets go of every key, stick and finger (the bot is leaving).
    void let_go(engine::World& world);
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
    void end_level();
    // The second player's frame: its tank while the level plays, nothing else.
    void partner_frame(engine::World& w);
    // The other player's tank while it lives (for the second player's bot).
    std::optional<Partner> partner(engine::World& w) const;
    // The tank this bot drives: the player's.
    TankController* own_tank(engine::World& w) const;

    Config config_;
    BotEyes eyes_;
    BotBrain brain_;
    ScreenTaps taps_;
    std::unique_ptr<BotHands> hands_;
    std::vector<LevelResult> results_;
    bool finished_ = false;

    Phase phase_ = Phase::Waiting;
    engine::Ref<Gameplay> gameplay_;
    LevelResult current_;
    double level_start_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t last_button_tap_ = 0;
    std::vector<glm::vec3> follow_path_;  // the second player's way to the first
    BotIntent weak_intent_;               // the weak stand-in's last decision
};

}  // namespace treadfire::bot
