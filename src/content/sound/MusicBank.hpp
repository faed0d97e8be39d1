#pragma once
// Renders the music tracks on a background thread so start-up and the first
// frame never wait for them. Ask ready()/track() each frame: both return at
// once. A track's buffer, once ready, stays put until the bank is destroyed.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/sound/Music.hpp"

namespace treadfire::sound {

class MusicBank {
public:
    using Renderer = std::function<PcmBuffer(int index)>;

    // Starts at once with track `first` (the one the level wants soonest),
    // then the others in order. `render` and `count` are for tests.
    explicit MusicBank(int first = 0, Renderer render = music_track, int count = music_track_count);
    // Waits for the track being rendered to finish (under a second or two),
    // skips the rest.
    ~MusicBank();
    MusicBank(const MusicBank&) = delete;
    MusicBank& operator=(const MusicBank&) = delete;

    int size() const { return count_; }
    // True once track `index` is rendered; false while pending, failed or
    // out of range. Never blocks.
    bool ready(int index) const;
    // The rendered track, or nullptr while it is not ready. Never blocks.
    const PcmBuffer* track(int index) const;
    // Why a track failed to render ("" while none did).
    std::string error(int index) const;
    // Blocks until every track is rendered or failed. For tools and tests,
    // never for the frame loop.
    void wait() const;

private:
    void run(int first);

    Renderer render_;
    int count_;
    std::vector<PcmBuffer> tracks_;
    std::unique_ptr<std::atomic<bool>[]> ready_;
    std::vector<std::string> errors_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable done_cv_;
    bool done_ = false;
    std::thread worker_;
};

}  // namespace treadfire::sound
