// SPDX-License-Identifier: MIT
#include "engine/core/Inspector.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/core/WorldState.hpp"

namespace engine {

namespace {
// Keeps process-wide lists of published variables and of world state kinds, and reads the
// variables out as named fields. Statics::add() fills registry() and start_values() in step, so
// one index means the same variable in both, which restore_start_values() relies on. Each list is
// created on first use, so static initializers in other files can register in any order.
std::vector<Statics::Entry>& registry() {
    static std::vector<Statics::Entry> entries;
    return entries;
}
// Each variable's value when it was registered, which is its initial value:
// it is defined before it is published, in the same file.
Statics::Snapshot& start_values() {
    static Statics::Snapshot values;
    return values;
}
}  // namespace

void Statics::add(Entry entry) {
    // Must come before the push below, which moves the entry away.
    start_values().push_back(entry.save());
    registry().push_back(std::move(entry));
}

std::vector<Statics::Entry> Statics::sorted() {
    // Sorts a copy, because reordering the registry itself would break its pairing with the start
    // values.
    auto out = registry();
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

// With duplicate names the first registered wins; when none matches, out is left untouched.
bool Statics::read(std::string_view name, FieldValue& out) {
    for (auto& e : registry())
        if (e.name == name) {
            out = e.read();
            return true;
        }
    return false;
}

std::vector<std::pair<std::string, FieldValue>> world_fields(World& world) {
    Inspector in;
    world.inspect_states(in);
    for (auto& e : registry()) in.field(e.name, e.read());
    auto out = in.fields();
    // Stable, so among equal names the world's own states stay ahead of the statics.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

namespace detail {
namespace {
std::vector<WorldStateMaker>& state_kinds() {
    static std::vector<WorldStateMaker> kinds;
    return kinds;
}
}  // namespace

std::size_t register_world_state(WorldStateMaker make) {
    state_kinds().push_back(make);
    // The new kind's index is its slot for make_world_state(), which does not check the range.
    return state_kinds().size() - 1;
}
std::size_t world_state_kinds() {
    return state_kinds().size();
}
std::unique_ptr<WorldState> make_world_state(std::size_t slot) {
    return state_kinds()[slot]();
}
}  // namespace detail

void Statics::restore_start_values() {
    const auto& entries = registry();
    const auto& values = start_values();
    for (std::size_t i = 0; i < entries.size() && i < values.size(); ++i)
        entries[i].restore(values[i]);
}

}  // namespace engine
