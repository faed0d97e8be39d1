// SPDX-License-Identifier: MIT
#pragma once
// The browser page around the game, in the browser build; elsewhere every
// call does nothing (and open_in_browser refuses).
//
// Saves live on the page's IndexedDB (mounted by web/pre.js before main
// runs); a write only reaches it with sync_saves, which whatever writes there
// calls after each file it keeps (the prefs store, the music cache): the
// page's own sync when it is hidden or closed may not finish in time.
#include <string>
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
// The page's address without its fragment ("https://host/play/index.html").
std::string page_address();
// Puts `text` on the system's clipboard; the browser allows it during a
// press, which is when the game asks.
bool copy_text(std::string_view text);

}  // namespace engine::web
