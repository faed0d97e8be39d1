// SPDX-License-Identifier: MIT
#include "level/MusicManagerS.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"

namespace treadfire {

// Starts another random song when the last one ends, and stops the source when the level's music
// flag drops. on_late_frame does both, taking in the late songs before RandomMusic picks a clip.
void MusicManagerS::take_later_songs() {
    if (!later_songs) return;
    // The exchange empties later_songs before the call, so the songs are fetched and added only
    // once.
    auto more = std::exchange(later_songs, nullptr)();
    songs.insert(songs.end(), more.begin(), more.end());
}

void MusicManagerS::RandomMusic() {
    take_later_songs();
    auto* source = MusicM.get();
    if (!source || songs.empty()) return;
    source->clip = songs[static_cast<std::size_t>(random_range(0, static_cast<int>(songs.size())))];
}

void MusicManagerS::on_start() {
    MusicM = game_object().get_component<engine::AudioSource>();
}

void MusicManagerS::on_late_frame() {
    // Silencing waits for this check too, so it can lag the flag by up to 150 frames.
    if (world().time().frame_count % check_every_frames != 0) return;
    auto* source = MusicM.get();
    if (level_state().START_MUSIC == 1 && source && !source->is_playing() &&
        level_state().PAUSE_GAME == 0) {
        // Has to come before the wrap below, which compares with the size of the full list.
        take_later_songs();
        ++curentsongs;
        if (curentsongs >= static_cast<int>(songs.size())) curentsongs = 0;
        RandomMusic();
        source->play();
    }
    if (level_state().START_MUSIC == 0)
        if (auto* own = game_object().get_component<engine::AudioSource>()) own->stop();
}

void MusicManagerS::inspect(engine::Inspector& in) {
    in.field("curentsongs", curentsongs);
    in.field("songs", static_cast<int>(songs.size()));
}

}  // namespace treadfire
