// SPDX-License-Identifier: MIT
#pragma once
// Keeps the score of one play of a level: the playing time (scaled time
// while the level is Playing), the kills, the player's shots and hits and
// the tanks lost. Shows the kills of the quota on the HUD, and at a win
// fills the win panel (stars, time, best, kills, shots and accuracy) and
// hands the run to LevelRecord.
//
// Sits on the in-level manager object beside Gameplay. The gun, the shells
// and the enemies report to the level's one tally (LevelTally::of). Gameplay
// reports a win the moment it happens, and the record is kept then, so
// quitting before the panel shows loses nothing; it reports the ending again
// when its panel shows. A loss that replaces a win before its panel counts
// as a loss and puts the record back as it was.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "level/GameBehaviour.hpp"
#include "level/LevelRecord.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace treadfire {

class Gameplay;

class LevelTally : public GameBehaviour {
public:
    std::string level;  // the level's scene name; "" keeps no record
    // The name its records are kept under: the level's, or with two players
    // its two-player name (keys::coop_record), so pairs and players alone
    // each have their own stars and best times.
    std::string record() const;
    int quota = 0;  // kills the level needs; 0 hides the HUD progress
    int par = 0;    // seconds for the third star
    // The one switch of saved records: false in a world that only shows the
    // game (the bot's arena behind the main menu), which then never changes
    // the stars or best times.
    bool keeps_records = true;
    int language = 0;  // of the panel's words

    // HUD: "7 / 12" over a bar of the same fraction.
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressBar;
    // Win panel: the three stars, lit as earned, and two lines of figures.
    std::array<engine::Ref<engine::Image>, LevelRecord::max_stars> starImages;
    glm::vec4 litStar{1.0f}, dimStar{0.3f, 0.3f, 0.3f, 1.0f};
    engine::Ref<engine::Text> timeText;   // time and best (or new best)
    engine::Ref<engine::Text> statsText;  // kills, shots, accuracy

    // The level's tally in `world`, or null (a sandbox without one).
    static LevelTally* of(engine::World& world);

    void shot_fired(int shells);
    void enemy_hit();
    void enemy_destroyed();
    // The level is won: the run scores and its record is kept at once.
    void level_won();
    // A loss took the place of the win before its panel showed.
    void win_withdrawn();
    // The ending's panel shows: a win shows its figures, a loss costs a tank.
    void level_ended(bool won);

    const LevelRun& current_run() const { return run_; }
    int stars_earned() const { return stars_; }  // of the last win; 0 before

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    void show_progress();
    void show_win(bool new_best);
    LevelRun run_;
    int stars_ = 0;
    // Between a win and its panel: the win is kept, whether its time is a
    // new best, and the record it replaced.
    bool win_kept_ = false;
    bool new_best_ = false;
    LevelRecord replaced_;
    Difficulty kept_in_ = Difficulty::Normal;  // whose record the win went to
    int shown_progress_ = -1;
    engine::Ref<Gameplay> gameplay_;
};

}  // namespace treadfire
