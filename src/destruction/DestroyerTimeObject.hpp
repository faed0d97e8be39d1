#pragma once
// Removes the object it sits on TimeDd seconds (scaled time) after its start.
#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace treadfire {

class DestroyerTimeObject : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;  // set to the own object at start
    float TimeDd = 1.0f;                  // seconds until removal

    void on_start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
