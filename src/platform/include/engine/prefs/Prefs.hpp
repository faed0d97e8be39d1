// SPDX-License-Identifier: MIT
#pragma once
// The preference store the game reads and writes: the current world's own
// view when it has one (a backdrop's scratch copy), else the one the
// application installs, backed by the data directory; until then (tests)
// an in-memory store stands in.
namespace engine {

class PrefStore;

PrefStore& prefs();
// Not owned; null restores the in-memory store.
void set_prefs(PrefStore* store);

}  // namespace engine
