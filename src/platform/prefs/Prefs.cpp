// SPDX-License-Identifier: MIT
#include "engine/prefs/Prefs.hpp"

#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"

namespace engine {

namespace {
PrefStore* g_store = nullptr;
}

PrefStore& World::prefs() const {
    return prefs_view_ ? *prefs_view_ : engine::prefs();
}

PrefStore& prefs() {
    if (g_store) return *g_store;
    // An empty path gives the store no writer, so save() returns true and writes nothing.
    static PrefStore memory{std::filesystem::path{}};
    return memory;
}

// Takes no ownership; passing null makes prefs() return the in-memory store again.
void set_prefs(PrefStore* store) {
    g_store = store;
}

}  // namespace engine
