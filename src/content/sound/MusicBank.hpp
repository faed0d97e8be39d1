#pragma once
// Renders the music tracks on a background thread so start-up and the first
// frame never wait for them. Ask ready()/track() each frame: both return at
// once. A track, once ready, stays put until the bank is destroyed.
//
// A bank keeps whatever its maker returns for a track: MusicBank keeps the
// float buffers (tools and tests); the game keeps engine clips instead
// (TrackBank<AudioClipPtr>, see LevelSongs), so that a track's float buffer
// lives only while it is turned into 16-bit samples on the worker thread.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/sound/Music.hpp"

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

template <class Track>
class TrackBank {
public:
    using Maker = std::function<Track(int index)>;

    // Starts at once with track `first` (the one the level wants soonest),
    // then the others in order. `make` runs on the worker thread.
    TrackBank(int first, Maker make, int count = music_track_count)
        : make_(std::move(make)),
          count_(count > 0 ? count : 0),
          tracks_(static_cast<std::size_t>(count_)),
          ready_(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(count_))),
          errors_(static_cast<std::size_t>(count_)) {
        for (int i = 0; i < count_; ++i) ready_[static_cast<std::size_t>(i)].store(false);
        worker_ = std::thread([this, first] { run(first); });
    }
    // Waits for the track being made to finish (a second or so), skips the rest.
    ~TrackBank() {
        stop_.store(true);
        if (worker_.joinable()) worker_.join();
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
    void wait(int index) const {
        std::unique_lock lock(mutex_);
        done_cv_.wait(lock, [&] {
            return index < 0 || index >= count_ || done_ ||
                   ready_[static_cast<std::size_t>(index)].load() ||
                   !errors_[static_cast<std::size_t>(index)].empty();
        });
    }
    // Blocks until every track is made or failed. For tools and tests, never
    // for the frame loop.
    void wait() const {
        std::unique_lock lock(mutex_);
        done_cv_.wait(lock, [this] { return done_; });
    }

private:
    void run(int first) {
        if (first < 0 || first >= count_) first = 0;
        for (int k = 0; k < count_ && !stop_.load(); ++k) {
            const int i = (first + k) % count_;
            const auto slot = static_cast<std::size_t>(i);
            std::string error;
            try {
                if (make_) {
                    tracks_[slot] = make_(i);
                    if (made_nothing(tracks_[slot]))
                        error = "track " + std::to_string(i) + " is empty";
                } else {
                    error = "no renderer";
                }
            } catch (const std::exception& e) {
                error = "track " + std::to_string(i) + ": " + e.what();
            } catch (...) {
                error = "track " + std::to_string(i) + ": unknown failure";
            }
            {
                std::lock_guard lock(mutex_);
                errors_[slot] = std::move(error);
                // Publishes the track: readers that see true also see it.
                if (errors_[slot].empty()) ready_[slot].store(true, std::memory_order_release);
            }
            done_cv_.notify_all();
        }
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
    }

    Maker make_;
    int count_;
    std::vector<Track> tracks_;
    std::unique_ptr<std::atomic<bool>[]> ready_;
    std::vector<std::string> errors_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable done_cv_;
    bool done_ = false;
    std::thread worker_;
};

// The float buffers themselves: stereo, about 28 MB a track.
class MusicBank : public TrackBank<PcmBuffer> {
public:
    using Renderer = Maker;
    // `render` and `count` are for tests.
    explicit MusicBank(int first = 0, Renderer render = music_track, int count = music_track_count)
        : TrackBank(first, std::move(render), count) {}
};

}  // namespace treadfire::sound
