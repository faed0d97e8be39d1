/*
 * Renders a set of tracks one after another on a single worker thread while other threads poll for
 * the results. The worker fills a slot, records its error text under the mutex, then sets the
 * slot's atomic flag, and readers touch a buffer only after seeing that flag. A failed track
 * leaves its flag false and does not hold up the others. When the loop ends, finished or stopped,
 * a done flag wakes the threads that wait.
 */
#include "content/sound/MusicBank.hpp"

#include <exception>

namespace treadfire::sound {

MusicBank::MusicBank(int first, Renderer render, int count)
    : render_(std::move(render)),
      count_(count > 0 ? count : 0),
      tracks_(static_cast<std::size_t>(count_)),
      ready_(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(count_))),
      errors_(static_cast<std::size_t>(count_)) {
    for (int i = 0; i < count_; ++i) ready_[static_cast<std::size_t>(i)].store(false);
    // Started last, since the worker uses the members set up above.
    worker_ = std::thread([this, first] { run(first); });
}

// The flag is checked only between tracks, so the join waits for a render in progress to finish.
MusicBank::~MusicBank() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}

void MusicBank::run(int first) {
    if (first < 0 || first >= count_) first = 0;
    for (int k = 0; k < count_ && !stop_.load(); ++k) {
        // Wraps round: with 4 tracks and `first` 2 the order is 2, 3, 0, 1. A count of 0 never
        // gets here, so the modulo cannot divide by zero.
        const int i = (first + k) % count_;
        const auto slot = static_cast<std::size_t>(i);
        std::string error;
        try {
            if (render_) {
                tracks_[slot] = render_(i);
                if (tracks_[slot].samples.empty())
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
        }
        // Publishes the buffer: readers that see true also see the samples.
        if (errors_[slot].empty()) ready_[slot].store(true, std::memory_order_release);
    }
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    done_cv_.notify_all();
}

bool MusicBank::ready(int index) const {
    return index >= 0 && index < count_ &&
           ready_[static_cast<std::size_t>(index)].load(std::memory_order_acquire);
}

const PcmBuffer* MusicBank::track(int index) const {
    return ready(index) ? &tracks_[static_cast<std::size_t>(index)] : nullptr;
}

std::string MusicBank::error(int index) const {
    if (index < 0 || index >= count_) return "no track " + std::to_string(index);
    std::lock_guard lock(mutex_);
    return errors_[static_cast<std::size_t>(index)];
}

void MusicBank::wait() const {
    std::unique_lock lock(mutex_);
    done_cv_.wait(lock, [this] { return done_; });
}

}  // namespace treadfire::sound
