// SPDX-License-Identifier: MIT
#pragma once
// The player start marker: removes its own object when the level starts.
// (The level flow keeps the position it read before that.)
#include "engine/core/Behaviour.hpp"

namespace treadfire {

class StartPlayerPosi : public engine::Behaviour {
public:
    void on_start() override;
};

}  // namespace treadfire
