// SPDX-License-Identifier: MIT
#pragma once
// Renders the music tracks in the background (engine::BackgroundWorker) so
// start-up and the first frame never wait for them. Ask ready()/track() each
// frame: both return at once. A track, once ready, stays put until the bank
// is destroyed.
//
// A bank keeps whatever its maker returns for a track: MusicBank keeps the
// float buffers (tools and tests); the game keeps engine clips instead
// (TrackBank<AudioClipPtr>, see LevelSongs), so that a track's float buffer
// lives only while it is turned into 16-bit samples by the worker.
//
// A maker that takes the stop flag gives up when the bank is destroyed, so
// that destroying the bank (the game's exit) never waits for a render; the
// worker may run at background priority, so a frame never waits for it
// either.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/BackgroundWorker.hpp"
#include "sound/Music.hpp"

namespace treadfire::sound {

// True for what a maker returns when it made nothing: an empty buffer, a null
// pointer. Such a track is reported as failed.
inline bool made_nothing(const PcmBuffer& pcm) {
    return pcm.samples.empty();
}
template <class T>
bool made_nothing(const std::shared_ptr<T>& p) {
    return !p;
}

using engine::WorkerPriority;

// Tag of the TrackBank constructor whose maker works a piece at a time.
struct InPieces {};

template <class Track>
class TrackBank {
public:
    using Maker = std::function<Track(int index)>;
    // Returns what made_nothing() calls nothing once `stop` turns true.
    using StoppableMaker = std::function<Track(int index, const std::atomic<bool>& stop)>;
    // One track made a piece at a time: each call does a bounded piece of the
    // work and returns true once `out` holds the track. Without threads each
    // piece takes a turn between frames, so the frames go on meanwhile.
    using Piece = std::function<bool(Track& out)>;
    using PieceMaker = std::function<Piece(int index)>;

    // Starts at once with track `first` (the one the level wants soonest),
    // then the others in order. `make` runs on the worker.
    TrackBank(int first, Maker make, int count = music_track_count)
        : TrackBank(first, stoppable(std::move(make)), count) {}
    TrackBank(int first, StoppableMaker make, int count,
              WorkerPriority priority = WorkerPriority::Normal)
        : TrackBank(InPieces{}, first, whole(std::move(make)), count, priority) {}
    // The bank stops between pieces when destroyed.
    TrackBank(InPieces, int first, PieceMaker make, int count,
              WorkerPriority priority = WorkerPriority::Normal)
        : make_(std::move(make)),
          count_(count > 0 ? count : 0),
          tracks_(static_cast<std::size_t>(count_)),
          ready_(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(count_))),
          errors_(static_cast<std::size_t>(count_)) {
        for (int i = 0; i < count_; ++i) ready_[static_cast<std::size_t>(i)].store(false);
        first_ = first >= 0 && first < count_ ? first : 0;
        begun_.assign(static_cast<std::size_t>(count_), false);
        worker_ =
            std::make_unique<engine::BackgroundWorker>([this] { return make_next(); }, priority);
    }
    // Skips the tracks not begun; a stoppable maker gives up on the one being
    // made, a plain one finishes it (a second or so).
    ~TrackBank() {
        stop_.store(true);
        worker_.reset();
    }
    TrackBank(const TrackBank&) = delete;
    TrackBank& operator=(const TrackBank&) = delete;

    int size() const { return count_; }
    // True once track `index` is made; false while pending, failed or out of
    // range. Never blocks.
    bool ready(int index) const {
        return index >= 0 && index < count_ &&
               ready_[static_cast<std::size_t>(index)].load(std::memory_order_acquire);
    }
    // The made track, or nullptr while it is not ready. Never blocks.
    const Track* track(int index) const {
        return ready(index) ? &tracks_[static_cast<std::size_t>(index)] : nullptr;
    }
    // Why a track failed ("" while none did).
    std::string error(int index) const {
        if (index < 0 || index >= count_) return "no track " + std::to_string(index);
        std::lock_guard lock(mutex_);
        return errors_[static_cast<std::size_t>(index)];
    }
    // Blocks until track `index` is made or failed (at once when out of range).
    // For levels that must not go on without it, never for every frame.
    // Without threads, makes the tracks it needs here.
    void wait(int index) const {
        auto settled = [&] {
            return index < 0 || index >= count_ || done_ ||
                   ready_[static_cast<std::size_t>(index)].load() ||
                   !errors_[static_cast<std::size_t>(index)].empty();
        };
        if (!engine::BackgroundWorker::threaded()) {
            while (!settled() && worker_->run_slice_here()) {
            }
            return;
        }
        std::unique_lock lock(mutex_);
        done_cv_.wait(lock, settled);
    }
    // Blocks until every track is made or failed. For tools and tests, never
    // for the frame loop.
    void wait() const {
        if (!engine::BackgroundWorker::threaded()) {
            while (worker_->run_slice_here()) {
            }
            return;
        }
        std::unique_lock lock(mutex_);
        done_cv_.wait(lock, [this] { return done_; });
    }
    // Makes track `index` next, unless it is made or being made already.
    void prefer(int index) {
        std::lock_guard lock(mutex_);
        preferred_ = index;
    }

private:
    static StoppableMaker stoppable(Maker make) {
        if (!make) return {};
        return [make = std::move(make)](int i, const std::atomic<bool>&) { return make(i); };
    }
    // A maker of the whole track in one piece.
    PieceMaker whole(StoppableMaker make) {
        if (!make) return {};
        return [this, make = std::move(make)](int i) -> Piece {
            return [this, make, i](Track& out) {
                out = make(i, stop_);
                return true;
            };
        };
    }

    int next_track(int first, const std::vector<bool>& begun) {
        std::lock_guard lock(mutex_);
        if (preferred_ >= 0 && preferred_ < count_ && !begun[static_cast<std::size_t>(preferred_)])
            return preferred_;
        for (int k = 0; k < count_; ++k)
            if (!begun[static_cast<std::size_t>((first + k) % count_)]) return (first + k) % count_;
        return -1;
    }

    // One piece of a track, on the worker; false once none is left (or the
    // bank stops).
    bool make_next() {
        if (stop_.load()) piece_ = nullptr;
        if (!piece_) {
            const int i = stop_.load() ? -1 : next_track(first_, begun_);
            if (i < 0) {
                {
                    std::lock_guard lock(mutex_);
                    done_ = true;
                }
                done_cv_.notify_all();
                return false;
            }
            current_ = i;
            begun_[static_cast<std::size_t>(i)] = true;
            if (!make_) return settle("no renderer");
            try {
                piece_ = make_(i);
            } catch (...) {
                return settle(failure());
            }
            if (!piece_) return settle("no renderer");
        }
        const auto slot = static_cast<std::size_t>(current_);
        try {
            if (!piece_(tracks_[slot])) return true;
        } catch (...) {
            return settle(failure());
        }
        return settle(made_nothing(tracks_[slot])
                          ? "track " + std::to_string(current_) + " is empty"
                          : std::string());
    }

    // Why the piece in progress threw.
    std::string failure() const {
        const std::string track = "track " + std::to_string(current_) + ": ";
        try {
            throw;
        } catch (const std::exception& e) {
            return track + e.what();
        } catch (...) {
            return track + "unknown failure";
        }
    }

    // The current track is made, or failed with `error`.
    bool settle(std::string error) {
        piece_ = nullptr;
        const auto slot = static_cast<std::size_t>(current_);
        {
            std::lock_guard lock(mutex_);
            errors_[slot] = std::move(error);
            // Publishes the track: readers that see true also see it.
            if (errors_[slot].empty()) ready_[slot].store(true, std::memory_order_release);
        }
        done_cv_.notify_all();
        return true;
    }

    PieceMaker make_;
    int count_;
    int preferred_ = -1;
    std::vector<Track> tracks_;
    std::unique_ptr<std::atomic<bool>[]> ready_;
    std::vector<std::string> errors_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable done_cv_;
    bool done_ = false;
    int first_ = 0;
    // The worker's own: the tracks begun, the one being made and its work.
    std::vector<bool> begun_;
    int current_ = -1;
    Piece piece_;
    std::unique_ptr<engine::BackgroundWorker> worker_;
};

// The float buffers themselves: stereo, about 28 MB a track.
class MusicBank : public TrackBank<PcmBuffer> {
public:
    using Renderer = Maker;
    // `render` and `count` are for tests.
    explicit MusicBank(
        int first = 0, Renderer render = [](int i) { return music_track(i); },
        int count = music_track_count)
        : TrackBank(first, std::move(render), count) {}
};

}  // namespace treadfire::sound
