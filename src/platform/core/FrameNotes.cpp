// SPDX-License-Identifier: MIT
#include "engine/core/FrameNotes.hpp"

#include <utility>

namespace engine {

namespace {
// Collects notes in one process-wide list while listening is on; switching it off discards those
// not yet taken.
bool g_listening = false;
std::vector<std::string> g_notes;
}  // namespace

void FrameNotes::listen(bool on) {
    g_listening = on;
    if (!on) g_notes.clear();
}

bool FrameNotes::listening() {
    return g_listening;
}

void FrameNotes::note(std::string_view what) {
    if (g_listening) g_notes.emplace_back(what);
}

std::vector<std::string> FrameNotes::take() {
    // Leaves an empty list behind, so each note is handed out once.
    return std::exchange(g_notes, {});
}

}  // namespace engine
