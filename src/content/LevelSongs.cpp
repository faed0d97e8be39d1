/*
 * Keeps one bank of music clips for the whole process and feeds it into a level's playlist. The
 * bank's worker thread calls make_song for each track, while the main code only asks for finished
 * clips. Headless, on_create installs a callback that blocks on one track; otherwise on_late_frame
 * polls and appends whatever has become ready.
 */
#include "content/LevelSongs.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "content/sound/ClipFactory.hpp"
#include "content/sound/MusicBank.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "level/MusicManagerS.hpp"

namespace treadfire::content {

namespace {

using ClipBank = sound::TrackBank<engine::AudioClipPtr>;

// Being a function-local static, the bank is destroyed at program exit, where its destructor joins
// the worker.
std::unique_ptr<ClipBank>& bank() {
    static std::unique_ptr<ClipBank> b;
    return b;
}

// Runs on the worker thread; a null clip or an exception here marks the track as failed.
engine::AudioClipPtr make_song(int index) {
    return sound::make_clip("music_" + std::string(sound::music_track_name(index)),
                            sound::music_track(index));
}

// The second step lifts negative remainders: with n = 3, -1 gives -1, then 2. n must not be 0.
int wrap(int index, int n) {
    return ((index % n) + n) % n;
}

}  // namespace

void start_music(int first) {
    if (!bank()) bank() = std::make_unique<ClipBank>(first, make_song);
}

std::vector<engine::AudioClipPtr> ready_songs(int first) {
    start_music(first);
    std::vector<engine::AudioClipPtr> out;
    const ClipBank& b = *bank();
    const int n = b.size();
    // With first = 2 and three tracks this visits 2, 0, 1; pending and failed tracks give null and
    // are skipped.
    for (int k = 0; k < n; ++k)
        if (const auto* clip = b.track(wrap(first + k, n))) out.push_back(*clip);
    return out;
}

engine::AudioClipPtr wait_for_song(int first) {
    start_music(first);
    const ClipBank& b = *bank();
    // Must come before wrap, which would divide by zero.
    if (b.size() == 0) return nullptr;
    first = wrap(first, b.size());
    b.wait(first);
    // The wait also ends when the track failed, so the pointer can still be null.
    const auto* clip = b.track(first);
    return clip ? *clip : nullptr;
}

void LevelSongs::on_create() {
    if (!world().headless()) return;
    if (auto* playlist = game_object().get_component<MusicManagerS>()) {
        // Copied so that the callback does not depend on this component still existing when the
        // playlist calls it.
        const int track = first;
        playlist->later_songs = [track] {
            std::vector<engine::AudioClipPtr> songs;
            if (auto clip = wait_for_song(track)) songs.push_back(std::move(clip));
            return songs;
        };
    }
}

void LevelSongs::on_late_frame() {
    if (world().headless()) return;
    // Checked as seldom as the playlist itself looks for a new song.
    if (world().time().frame_count % MusicManagerS::check_every_frames != 0) return;
    auto* playlist = game_object().get_component<MusicManagerS>();
    if (!playlist) return;
    // The bank returns the same clip pointers each time, so comparing them keeps a song from being
    // added twice.
    for (const auto& clip : ready_songs(first))
        if (std::find(playlist->songs.begin(), playlist->songs.end(), clip) ==
            playlist->songs.end())
            playlist->songs.push_back(clip);
}

}  // namespace treadfire::content
