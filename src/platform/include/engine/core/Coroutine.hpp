// SPDX-License-Identifier: MIT
#pragma once
// <coroutine>, or what stands in for it where the standard library predates
// it (the browser build's libc++ has only the Coroutines TS header, which the
// compiler also accepts).
#ifdef __EMSCRIPTEN__
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
