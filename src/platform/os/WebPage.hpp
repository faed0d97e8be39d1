// SPDX-License-Identifier: MIT
#pragma once
// The browser page around the game, in the browser build; elsewhere every
// call does nothing (and open_in_browser refuses).
//
// Saves live on the page's IndexedDB (mounted by web/pre.js before main
// runs); a write only reaches it with sync_saves, which the prefs store calls
// after every save and the page calls when it is hidden.
#include <string_view>

namespace engine::web {

// True in the browser build.
constexpr bool in_browser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

// Writes the saves through to IndexedDB, in the background.
void sync_saves();
// Opens `url` in a new tab (the caller has checked it).
bool open_in_browser(std::string_view url);

}  // namespace engine::web
