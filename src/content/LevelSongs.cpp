#include "content/LevelSongs.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "content/sound/ClipFactory.hpp"
#include "content/sound/MusicBank.hpp"
#include "level/MusicManagerS.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

namespace treadfire::content {

namespace {

struct Library {
    std::unique_ptr<sound::MusicBank> bank;
    std::vector<engine::AudioClipPtr> clips;  // by track, null until made
};

Library& library() {
    static Library lib;
    return lib;
}

engine::AudioClipPtr clip_of(int index) {
    Library& lib = library();
    if (!lib.bank || index < 0 || index >= lib.bank->size()) return nullptr;
    auto& slot = lib.clips[static_cast<std::size_t>(index)];
    if (!slot)
        if (const sound::PcmBuffer* pcm = lib.bank->track(index))
            slot = sound::make_clip("music_" + std::string(sound::music_track_name(index)), *pcm);
    return slot;
}

}  // namespace

void start_music(int first) {
    Library& lib = library();
    if (lib.bank) return;
    lib.bank = std::make_unique<sound::MusicBank>(first);
    lib.clips.assign(static_cast<std::size_t>(lib.bank->size()), nullptr);
}

std::vector<engine::AudioClipPtr> ready_songs(int first, bool wait) {
    start_music(first);
    std::vector<engine::AudioClipPtr> out;
    const sound::MusicBank& bank = *library().bank;
    const int n = bank.size();
    if (n == 0) return out;
    first = ((first % n) + n) % n;
    if (wait) {
        while (!bank.ready(first) && bank.error(first).empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (auto c = clip_of(first)) out.push_back(c);
        return out;
    }
    for (int k = 0; k < n; ++k)
        if (auto c = clip_of((first + k) % n)) out.push_back(c);
    return out;
}

void LevelSongs::on_late_frame() {
    // Checked as seldom as the playlist itself looks for a new song.
    if (world().time().frame_count % MusicManagerS::check_every_frames != 0) return;
    auto* playlist = game_object().get_component<MusicManagerS>();
    if (!playlist) return;
    for (const auto& clip : ready_songs(first))
        if (std::find(playlist->songs.begin(), playlist->songs.end(), clip) ==
            playlist->songs.end())
            playlist->songs.push_back(clip);
}

}  // namespace treadfire::content
