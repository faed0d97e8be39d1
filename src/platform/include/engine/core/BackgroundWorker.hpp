// SPDX-License-Identifier: MIT
#pragma once
// Work that must not hold up the frames, cut into slices: each call of
// `slice` does one bounded piece and returns false once nothing is left.
// Where there are threads the slices run one after another on a thread of
// the worker's own. The browser build has none (a page with threads needs
// cross-origin isolation from its host), so there the App runs one slice
// after each frame, on the main thread, taking the workers in turn.
//
// `slice` never runs after the worker is destroyed; the destructor waits for
// a slice in progress.
#include <functional>
#include <memory>

namespace engine {

enum class WorkerPriority { Normal, Background };

class BackgroundWorker {
public:
    using Slice = std::function<bool()>;

    explicit BackgroundWorker(Slice slice, WorkerPriority priority = WorkerPriority::Normal);
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // True where the slices run on threads of their own.
    static bool threaded();
    // Without threads: runs one slice here and now; false once the work is
    // done. For a caller that must wait for a result. With threads: false.
    bool run_slice_here();
    // Without threads: one slice of the next worker with work left (the App,
    // after each frame). With threads: nothing.
    static void run_pending_slice();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
