// SPDX-License-Identifier: MIT
#pragma once
// What a location entry shows under its name: the stars collected of the
// location's 63, or while the location is locked a dimmed entry and what
// opens it ("FINISH FOREST 21"). Follows the locks the menu read at its
// start and words it in the menu's language each time the panel opens.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace treadfire {

class LocationCard : public engine::Behaviour {
public:
    int location = 0;  // 0 forest (never locked), 1 winter, 2 desert
    engine::Ref<engine::Image> background;
    glm::vec4 openColor{1.0f}, lockedColor{0.4f, 0.4f, 0.4f, 1.0f};
    engine::Ref<engine::GameObject> starsRow;
    engine::Ref<engine::Text> starsText;  // "12 / 63"
    engine::Ref<engine::Text> reasonText;

    void on_enable() override;
    void refresh();
};

}  // namespace treadfire
