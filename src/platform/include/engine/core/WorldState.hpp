// SPDX-License-Identifier: MIT
#pragma once
// Game state that belongs to one world: a game declares its own kinds, and
// every world holds one fresh instance of each, so two worlds (a level and
// the arena behind a menu, a replay beside a live game) never share it. The
// engine knows nothing of the fields; a kind lists them for the state dump.
#include <cstddef>
#include <memory>

#include "engine/core/Inspector.hpp"

namespace engine {

class WorldState {
public:
    virtual ~WorldState() = default;
    // Named fields for the dump's "statics", e.g. "Class.NAME".
    virtual void inspect(Inspector& /*out*/) const {}
};

namespace detail {
using WorldStateMaker = std::unique_ptr<WorldState> (*)();
// Adds a kind (during static initialisation) and returns its slot.
std::size_t register_world_state(WorldStateMaker make);
std::size_t world_state_kinds();
std::unique_ptr<WorldState> make_world_state(std::size_t slot);

template <class T>
struct WorldStateSlot {
    static inline const std::size_t index =
        register_world_state([]() -> std::unique_ptr<WorldState> { return std::make_unique<T>(); });
};
}  // namespace detail

}  // namespace engine
