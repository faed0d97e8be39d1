// SPDX-License-Identifier: MIT
#pragma once
// A row of life icons on the HUD.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace treadfire {

class LifeBar : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> lifeImages;

    // For restLifes >= 0, disables the images from the last one down to index
    // restLifes inclusive, skipping empty entries; a negative value changes
    // nothing.
    void HideLife(int restLifes);
};

}  // namespace treadfire
