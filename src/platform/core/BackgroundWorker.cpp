// SPDX-License-Identifier: MIT
#include "engine/core/BackgroundWorker.hpp"

#include <algorithm>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// Runs a callable again and again until it returns false, with two builds of the same interface.
// Under Emscripten there is no thread: the constructor puts a weak reference to the state in a
// shared queue, and run_pending_slice() runs one slice of one worker per call. Elsewhere the
// constructor starts a thread that loops over the slice, and the two slice-running methods do
// nothing.
struct BackgroundWorker::State {
    Slice slice;
    bool done = false;
};

namespace {
// The workers with work left, taken in turn.
std::vector<std::weak_ptr<BackgroundWorker::State>>& queue() {
    static std::vector<std::weak_ptr<BackgroundWorker::State>> q;
    return q;
}
std::size_t next_turn = 0;

bool run_one(BackgroundWorker::State& s) {
    if (s.done) return false;
    // An empty slice counts as finished, so such a worker drops out of the queue without being
    // called.
    if (!s.slice || !s.slice()) s.done = true;
    return !s.done;
}
}  // namespace

BackgroundWorker::BackgroundWorker(Slice slice, WorkerPriority)
    : state_(std::make_shared<State>()) {
    state_->slice = std::move(slice);
    queue().push_back(state_);
}

BackgroundWorker::~BackgroundWorker() {
    state_->done = true;
}

bool BackgroundWorker::threaded() {
    return false;
}

bool BackgroundWorker::run_slice_here() {
    return run_one(*state_);
}

void BackgroundWorker::run_pending_slice() {
    auto& q = queue();
    std::erase_if(q, [](const auto& w) {
        auto s = w.lock();
        return !s || s->done;
    });
    if (q.empty()) return;
    // Workers may have left since the last call, so the index is wrapped first: with three
    // workers, turn 2 runs the last, then 3 becomes 0.
    next_turn %= q.size();
    // The locked pointer keeps the state alive even if the slice destroys its own worker.
    if (auto s = q[next_turn].lock()) run_one(*s);
    ++next_turn;
}

#else

struct BackgroundWorker::State {
    std::thread thread;
};

namespace {
void lower_priority() {
#if defined(__linux__)
    // The lowest ordinary priority: the worker yields to the game's own
    // threads, yet still gets a share on a busy machine (idle scheduling
    // could leave it waiting for ever).
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}
}  // namespace

BackgroundWorker::BackgroundWorker(Slice slice, WorkerPriority priority)
    : state_(std::make_shared<State>()) {
    state_->thread = std::thread([slice = std::move(slice), priority] {
        // Has to run inside the new thread, because gettid() names the calling thread.
        if (priority == WorkerPriority::Background) lower_priority();
        if (slice)
            while (slice()) {
            }
    });
}

BackgroundWorker::~BackgroundWorker() {
    // Waits until the slice returns false; destroying a thread that is still joinable would end
    // the program.
    if (state_->thread.joinable()) state_->thread.join();
}

bool BackgroundWorker::threaded() {
    return true;
}

bool BackgroundWorker::run_slice_here() {
    return false;
}

void BackgroundWorker::run_pending_slice() {}

#endif

}  // namespace engine
