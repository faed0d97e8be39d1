// SPDX-License-Identifier: MIT
#include "level/LevelTally.hpp"

#include <algorithm>

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "level/RecordTexts.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {

// Counts one run from the events reported to it and turns a win into stars, a saved record and the
// win panel. on_frame adds playing time and refreshes the HUD, while the event methods raise
// counters in run_. level_won saves the record and remembers what it replaced; after that either
// level_ended shows the panel or win_withdrawn restores the old record.
LevelTally* LevelTally::of(engine::World& world) {
    return world.find_object_of_type<LevelTally>();
}

void LevelTally::on_start() {
    gameplay_ = game_object().get_component<Gameplay>();
    // shown_progress_ starts at -1, which no clamped count equals, so this first call draws the
    // HUD.
    show_progress();
}

void LevelTally::on_frame() {
    if (Gameplay* g = gameplay_.get(); g && g->isPlaying())
        run_.seconds += world().time().delta_time;
    show_progress();
}

void LevelTally::shot_fired(int shells) {
    run_.shots += std::max(shells, 0);
}

// Worked out anew at each call, so the number of players must stay the same between level_won and
// win_withdrawn, or the old record would go back under another name.
std::string LevelTally::record() const {
    return level_state().players.size() > 1 ? keys::coop_record(level) : level;
}

void LevelTally::enemy_hit() {
    ++run_.hits;
}

void LevelTally::enemy_destroyed() {
    ++run_.kills;
}

void LevelTally::level_won() {
    // The same win is reported twice, and the second call must not read the new record into
    // replaced_ or clear new_best_.
    if (win_kept_) return;
    win_kept_ = true;
    // The clock stops with the win, so these are the figures the panel shows.
    stars_ = LevelRecord::stars_for(run_, par);
    new_best_ = false;
    if (keeps_records && !level.empty()) {
        kept_in_ = game_settings().difficulty;
        // Read before keep_win overwrites it. kept_in_ pins the difficulty, so changing the
        // setting before the panel shows cannot send the old record to another one.
        replaced_ = LevelRecord::read(prefs(), record(), kept_in_);
        new_best_ = LevelRecord::keep_win(prefs(), record(), run_, stars_, kept_in_);
    }
}

void LevelTally::win_withdrawn() {
    // Without a kept win replaced_ is blank or stale, and putting it back would spoil the stored
    // record.
    if (!win_kept_) return;
    win_kept_ = false;
    stars_ = 0;
    if (keeps_records && !level.empty())
        LevelRecord::put_back(prefs(), record(), replaced_, kept_in_);
}

void LevelTally::level_ended(bool won) {
    if (!won) {
        ++run_.lives_lost;
        return;
    }
    level_won();
    win_kept_ = false;  // a later win (after a respawn) is kept again
    show_win(new_best_);
}

void LevelTally::show_progress() {
    // Kills past the quota count as the quota: 13 of 12 shows 12 / 12. The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    const int done = std::clamp(run_.kills, 0, std::max(quota, 0));
    if (done == shown_progress_) return;
    shown_progress_ = done;
    if (auto* t = progressText.get())
        t->text = std::to_string(done) + " / " + std::to_string(quota);
    if (auto* bar = progressBar.get())
        bar->fill_amount = quota > 0 ? static_cast<float>(done) / static_cast<float>(quota) : 0.0f;
}

void LevelTally::show_win(bool new_best) {
    for (int i = 0; i < LevelRecord::max_stars; ++i)
        if (auto* img = starImages[static_cast<std::size_t>(i)].get())
            img->color = i < stars_ ? litStar : dimStar;
    const int lang = language;
    if (auto* t = timeText.get()) {
        std::string line = record_text("record.time", lang) + " " + clock_text(run_.seconds);
        if (new_best && keeps_records && !level.empty()) {
            line += "   " + record_text("record.new_best", lang);
        } else if (!level.empty()) {
            // level_won has already saved this run, so the time read here takes it into account.
            const LevelRecord kept = LevelRecord::read(prefs(), record(), kept_in_);
            if (kept.best_seconds > 0.0f)
                line +=
                    "   " + record_text("record.best", lang) + " " + clock_text(kept.best_seconds);
        }
        t->text = line;
    }
    if (auto* t = statsText.get())
        t->text = record_text("record.kills", lang) + " " + std::to_string(run_.kills) + "   " +
                  record_text("record.shots", lang) + " " + std::to_string(run_.shots) + "   " +
                  record_text("record.accuracy", lang) + " " +
                  std::to_string(run_.accuracy_percent()) + "%";
}

void LevelTally::inspect(engine::Inspector& in) {
    in.field("level", level);
    in.field("quota", quota);
    in.field("par", par);
    in.field("keeps_records", keeps_records);
    in.field("seconds", run_.seconds);
    in.field("kills", run_.kills);
    in.field("shots", run_.shots);
    in.field("hits", run_.hits);
    in.field("lives_lost", run_.lives_lost);
    in.field("stars", stars_);
}

}  // namespace treadfire
