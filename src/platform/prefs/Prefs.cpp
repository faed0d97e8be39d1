// SPDX-License-Identifier: MIT
#include "engine/prefs/Prefs.hpp"

#include "engine/prefs/PrefStore.hpp"

namespace engine {

namespace {
// Hands out the store given to set_prefs(), which is borrowed and not deleted here, or a static
// pathless one when none is set.
PrefStore* g_store = nullptr;
}

PrefStore& prefs() {
    if (g_store) return *g_store;
    static PrefStore memory{std::filesystem::path{}};
    return memory;
}

void set_prefs(PrefStore* store) {
    g_store = store;
}

}  // namespace engine
