// SPDX-License-Identifier: MIT
#pragma once
// F3 shows and hides the frame-rate overlay (a HUDFPS object), in the window
// or from a script's "key f3". It sits on an object that stays active, so
// it keeps listening while the overlay is hidden.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class FpsToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> overlay;  // switched on and off

    void on_frame() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
