// SPDX-License-Identifier: MIT
#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour.
//
//   Sequence Gameplay::ShowGameOver(bool win) {
//       co_await wait_seconds(2.0f);      // scaled time; stands still at time scale 0
//       co_await wait_real_seconds(4.0f); // unscaled (simulated when headless)
//       co_await next_frame();
//   }
//   start_sequence("ShowGameOver", ShowGameOver(true));
//
// A started sequence runs at once up to its first wait. Waits end in the
// "sequences" phase of a frame, after the frame hooks; a wait of 0 (or
// next_frame) resumes in the next frame. A sequence ends with its owner
// object, when the owner is deactivated, or when stopped by name.
#include <exception>
#include <string>
#include "engine/core/Coroutine.hpp"

namespace engine {

enum class WaitKind { None, Frame, Scaled, Real };

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double duration = 0.0;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

struct SequenceWait {
    WaitKind kind;
    double duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().duration = duration;
    }
    void await_resume() const noexcept {}
};

inline SequenceWait wait_seconds(double s) {
    return {WaitKind::Scaled, s};
}
inline SequenceWait wait_real_seconds(double s) {
    return {WaitKind::Real, s};
}
inline SequenceWait next_frame() {
    return {WaitKind::Frame, 0.0};
}

}  // namespace engine
