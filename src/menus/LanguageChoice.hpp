// SPDX-License-Identifier: MIT
#pragma once
// The language of a new player: the system locale's, when a language file
// has it. The choice is kept under "PEREVOD_TEXT", as the language buttons
// keep theirs.
namespace engine {
class PrefStore;
}

namespace treadfire {

class LanguageChoice {
public:
    // Before the first scene of a run. When the store has no language yet
    // and the game has not initialised it ("NewGame" absent or 0: a first
    // start, or the first after a progress reset), writes the locale's
    // language unless it is English, which an absent key means anyway.
    // Players who had the game before keep what they saw. Does not save.
    static void pick_first(engine::PrefStore& store);
};

}  // namespace treadfire
