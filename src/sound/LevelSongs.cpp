// SPDX-License-Identifier: MIT
#include "sound/LevelSongs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "level/MusicManagerS.hpp"
#include "sound/MusicBank.hpp"
#include "sound/MusicCache.hpp"
#include "sound/MusicRender.hpp"

namespace treadfire::content {

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;

// What the worker thread found worth saying, and how many tracks it made
// which way; the main thread logs it.
struct Notes {
    // Guards the fields below: a fill adds to them from the worker while report_music reads them
    // from the main thread.
    std::mutex mutex;
    std::vector<std::string> lines;
    int rendered = 0, read = 0;
    void add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    void made(bool from_cache) {
        std::lock_guard lock(mutex);
        ++(from_cache ? read : rendered);
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        // Leaves an empty list behind, so each line is handed out once.
        return std::exchange(lines, {});
    }
    std::pair<int, int> counts() {
        std::lock_guard lock(mutex);
        return {rendered, read};
    }
};

struct Tracks {
    std::vector<std::shared_ptr<AudioClip>> clips;  // made once, before any worker
    Notes notes;
    std::vector<bool> reported;
    bool all_told = false;  // the line that every track is settled
    // Destroyed first at exit: it gives up on the render in progress.
    std::unique_ptr<sound::TrackBank<AudioClipPtr>> bank;
};

Tracks& tracks() {
    // Built on the first call and kept until exit, so the references that the bank's fills hold
    // into it stay good for the whole run.
    static Tracks t;
    return t;
}

// A map's track number, taken modulo the level tracks.
int wrap(int index) {
    constexpr int n = sound::level_track_count;
    // In C++ the remainder of a negative number is not positive, so n is added before the second
    // modulo: -1 becomes n - 1, and n becomes 0.
    return ((index % n) + n) % n;
}

const std::vector<std::shared_ptr<AudioClip>>& clips() {
    Tracks& t = tracks();
    // Filled on the first call and not resized afterwards. There is no lock here, so start_music
    // calls this before it creates the bank, and the fills then only read the list.
    if (t.clips.empty())
        for (int i = 0; i < sound::music_track_count; ++i)
            t.clips.push_back(AudioClip::to_come("music_" + std::string(sound::music_track_name(i)),
                                                 sound::music_track_frames(i),
                                                 sound::music_channels, sound::sample_rate));
    return t.clips;
}

bool audible(const engine::World& world) {
    auto* audio = world.system<engine::AudioSystem>();
    return audio && audio->has_device();
}

std::int16_t at_level(std::int16_t x) {
    // Rounds to the nearest step: 10000 becomes 3400. With music_level below 1 the result fits 16
    // bits; a level above 1 would need clamping here.
    return static_cast<std::int16_t>(std::lround(static_cast<float>(x) * music_level));
}

// On the worker, a piece at a time: the cached samples, else a render (kept
// in the cache). Each piece is a few milliseconds of work, so that without
// threads the frames go on meanwhile.
class TrackFill {
public:
    TrackFill(std::shared_ptr<AudioClip> clip, int index, sound::MusicCache cache, Notes& notes)
        : clip_(std::move(clip)), index_(index), cache_(std::move(cache)), notes_(&notes) {}

    // Does one step per call and returns false to be called again, true once the track is
    // finished. The steps are cache lookup, creating the render, running it, converting and
    // storing, then levelling; the flags and positions in the members say which comes next.
    bool operator()(AudioClipPtr& out) {
        if (!clip_) return true;
        const std::string_view name = sound::music_track_name(index_);
        const std::uint64_t key = sound::music_track_key(index_);
        if (!looked_) {
            // Checked a part at a time below, as it is brought to level.
            if (auto cached = cache_.load_unchecked(name, key, clip_->frames(), clip_->channels(),
                                                    clip_->sample_rate())) {
                made_ = std::move(cached->samples);
                cached_sum_ = cached->checksum;
                // Setting stored_ skips the conversion and store steps; from_cache_ makes the
                // levelling step verify the samples as it goes.
                from_cache_ = stored_ = true;
            }
            looked_ = true;
            return false;
        }
        if (!render_) {
            // A track found in the cache passes -1 in place of its index, since its samples are
            // already in made_.
            render_ = std::make_shared<sound::MusicRender>(stored_ ? -1 : index_);
            return false;
        }
        if (!render_->run_for(piece_seconds)) return false;
        if (!stored_) {
            // The render is taken once, on the first conversion step; at_ is above zero on the
            // later ones.
            if (pcm_.samples.empty() && at_ == 0) pcm_ = render_->take();
            if (pcm_.samples.empty()) return true;  // nothing made
            // 600000 samples take three calls: 262144, 262144, then the remaining 75712.
            const std::size_t n = std::min(pcm_.samples.size() - at_, chunk);
            const auto part = AudioClip::to_int16(std::span(pcm_.samples).subspan(at_, n));
            made_.insert(made_.end(), part.begin(), part.end());
            // Summed part by part, so that by the last part the sum covers all of made_ and store
            // gets it without another pass. It is taken before levelling, because the cache holds
            // the samples at full level.
            sum_ = sound::MusicCache::checksum(sum_, part);
            at_ += n;
            if (at_ < pcm_.samples.size()) return false;
            pcm_ = {};
            std::string error;
            // A failed store costs only the cache entry: the error is noted and the track goes on
            // to its clip.
            if (!cache_.store(name, key, made_, clip_->channels(), clip_->sample_rate(), error,
                              sum_))
                notes_->add("music cache: " + std::string(name) + " not kept: " + error);
            // Set even if the store failed; it means this step is over, and the next call moves on
            // to levelling.
            stored_ = true;
            leveled_ = 0;
            return false;
        }
        const std::size_t end = std::min(made_.size(), leveled_ + chunk);
        // Must come before the loop below, which overwrites the same samples: the cached checksum
        // belongs to the unlevelled ones.
        if (from_cache_)
            sum_ = sound::MusicCache::checksum(sum_,
                                               std::span(made_).subspan(leveled_, end - leveled_));
        for (; leveled_ < end; ++leveled_) made_[leveled_] = at_level(made_[leveled_]);
        if (leveled_ < made_.size()) return false;
        if (from_cache_ && sum_ != cached_sum_) {
            // A damaged file: rendered anew, and kept again.
            *this = TrackFill(clip_, index_, cache_, *notes_);
            // The assignment above reset every member. Marking the lookup as done keeps the next
            // call from loading the same damaged file again; with stored_ and from_cache_ now
            // false, the track is rendered.
            looked_ = true;
            return false;
        }
        out = clip_->fill(std::move(made_)) ? clip_ : nullptr;
        notes_->made(from_cache_);
        return true;
    }

private:
    static constexpr double piece_seconds = 0.004;
    static constexpr std::size_t chunk = 1 << 18;  // samples converted a piece

    std::shared_ptr<AudioClip> clip_;
    int index_;
    sound::MusicCache cache_;
    // A pointer rather than a reference, so that the object can be assigned to when a damaged
    // cache file makes it start over.
    Notes* notes_;
    std::shared_ptr<sound::MusicRender> render_;
    sound::PcmBuffer pcm_;
    std::vector<std::int16_t> made_;
    std::size_t at_ = 0, leveled_ = 0;
    std::uint64_t sum_ = sound::MusicCache::checksum_start;  // of made_ so far
    std::uint64_t cached_sum_ = 0;  // what the cache file says it should be
    // stored_ means made_ holds the whole track, either read from the cache or rendered and
    // offered to it.
    bool looked_ = false, stored_ = false, from_cache_ = false;
};

}  // namespace

std::vector<std::int16_t> at_music_level(std::vector<std::int16_t> samples) {
    // Uses the same rounding as the fills, so the results match sample for sample. Applying it
    // twice lowers the level twice: 10000, 3400, 1156.
    for (std::int16_t& x : samples) x = at_level(x);
    return samples;
}

void start_music(const engine::World& world, int first) {
    Tracks& t = tracks();
    // The menu's track skips wrap, which would turn its index into a level track's.
    if (first != sound::menu_track) first = wrap(first);
    if (t.bank) {
        t.bank->prefer(first);
        return;
    }
    // No bank is made without a device, so a later call checks again.
    if (!audible(world)) return;
    // The fills refer to this list and to the notes inside Tracks, where the bank is destroyed
    // first; the local cache object is copied into them instead.
    const auto& made = clips();
    const sound::MusicCache cache(sound::MusicCache::default_dir());
    t.bank = std::make_unique<sound::TrackBank<AudioClipPtr>>(
        sound::InPieces{}, first,
        [&made, cache, &notes = t.notes](int i) -> sound::TrackBank<AudioClipPtr>::Piece {
            return TrackFill(made[static_cast<std::size_t>(i)], i, cache, notes);
        },
        sound::music_track_count, sound::WorkerPriority::Background);
}

std::vector<AudioClipPtr> level_songs(const engine::World& world, int first) {
    start_music(world, first);
    std::vector<AudioClipPtr> out;
    // Goes once round the level tracks from `first`: -1 gives the last track, then 0, 1 and so on.
    for (int k = 0; k < sound::level_track_count; ++k)
        if (const auto& clip = clips()[static_cast<std::size_t>(wrap(first + k))])
            out.push_back(clip);
    return out;
}

AudioClipPtr wait_for_song(const engine::World& world, int first) {
    first = wrap(first);
    start_music(world, first);
    AudioClipPtr clip = clips()[static_cast<std::size_t>(first)];
    Tracks& t = tracks();
    if (!t.bank) return clip;  // nothing would hear it: its length keeps the time
    t.bank->wait(first);
    return t.bank->ready(first) ? clip : nullptr;
}

AudioClipPtr menu_song(const engine::World& world) {
    start_music(world, sound::menu_track);
    return clips()[static_cast<std::size_t>(sound::menu_track)];
}

void LevelSongs::on_create() {
    if (!world().headless()) return;
    if (auto* playlist = game_object().get_component<MusicManagerS>()) {
        // Copied so that the callback doesn't depend on this component. It does keep a pointer to
        // the world, which must still exist when the playlist calls it.
        const int track = first;
        playlist->later_songs = [track, w = &world()] {
            std::vector<AudioClipPtr> songs;
            if (auto clip = wait_for_song(*w, track)) songs.push_back(std::move(clip));
            return songs;
        };
    }
}

void report_music() {
    Tracks& t = tracks();
    // Comes before the early return, so warnings are logged even when there is no bank or the
    // summary is already out.
    for (const std::string& line : t.notes.take()) engine::log_warning(line);
    if (!t.bank || t.all_told) return;
    t.reported.resize(static_cast<std::size_t>(sound::music_track_count));
    bool settled = true;
    for (int i = 0; i < sound::music_track_count; ++i) {
        if (t.reported[static_cast<std::size_t>(i)]) continue;
        if (std::string e = t.bank->error(i); !e.empty()) {
            engine::log_error("music: " + std::string(sound::music_track_name(i)) + ": " + e);
            t.reported[static_cast<std::size_t>(i)] = true;
        } else if (!t.bank->ready(i)) {
            // The loop carries on past an unfinished track, so that errors of later tracks are
            // logged in the same call.
            settled = false;
        }
    }
    if (!settled) return;
    t.all_told = true;
    const auto [rendered, read] = t.notes.counts();
    engine::log_info(engine::str("music: every track settled: ", rendered,
                                 " rendered in this run, ", read, " read from the cache"));
}

}  // namespace treadfire::content
