#pragma once
// Bonus pickup behaviour. For now only its class-wide variable, which the
// level flow resets and the upgrade pickup raises.
#include "platform/core/Behaviour.hpp"

namespace treadfire {

class Bonus_Scr : public engine::Behaviour {
public:
    // Player tank model in use: 0 = basic, 1 = upgraded (never above 1).
    static int Current_status_tank;
};

}  // namespace treadfire
