// SPDX-License-Identifier: MIT
#include "engine/prefs/Prefs.hpp"

#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"

namespace engine {

namespace {
PrefStore* g_store = nullptr;
}

PrefStore& prefs() {
    if (World* w = World::current_or_null(); w && w->prefs_view()) return *w->prefs_view();
    if (g_store) return *g_store;
    static PrefStore memory{std::filesystem::path{}};
    return memory;
}

void set_prefs(PrefStore* store) {
    g_store = store;
}

}  // namespace engine
