// SPDX-License-Identifier: MIT
#pragma once
// The application's preference store: the one the application installs,
// backed by the data directory; until then (tests) an in-memory store
// stands in. Code running in a world reads it through its world
// (Component::prefs, World::prefs), which a backdrop points at a scratch
// copy.
namespace engine {

class PrefStore;

PrefStore& prefs();
// Not owned; null restores the in-memory store.
void set_prefs(PrefStore* store);

}  // namespace engine
