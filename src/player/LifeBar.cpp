// SPDX-License-Identifier: MIT
#include "player/LifeBar.hpp"

namespace treadfire {

// Switches off icons from the end of the row: with five icons and restLifes 3, indices 4 and 3.
void LifeBar::HideLife(int restLifes) {
    if (restLifes < 0) return;
    for (int i = static_cast<int>(lifeImages.size()) - 1; i >= restLifes; --i)
        if (engine::Image* image = lifeImages[static_cast<std::size_t>(i)].get())
            image->set_enabled(false);
}

}  // namespace treadfire
