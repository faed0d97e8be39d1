// SPDX-License-Identifier: MIT
#pragma once
// What a level button shows beside its number: the stars earned and the
// best time while the level is open; while it is locked, a dimmed button
// with its number and a lock. What opens the levels is said once for the
// whole location, by the tile of its last level (which stays locked while
// any does). Follows the lock its SELECT_LEVEL_BUTTON read (which starts
// first) and words it in the menu's language each time its panel opens.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "level/LevelRecord.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace treadfire {

class SELECT_LEVEL_BUTTON;

class LevelTile : public engine::Behaviour {
public:
    std::string level;  // the scene the button loads
    engine::Ref<SELECT_LEVEL_BUTTON> button;
    engine::Ref<engine::Image> background;  // the button's own image
    glm::vec4 openColor{1.0f}, lockedColor{0.4f, 0.4f, 0.4f, 1.0f};
    engine::Ref<engine::GameObject> record;  // the stars and the best time
    std::array<engine::Ref<engine::Image>, LevelRecord::max_stars> stars;
    glm::vec4 litStar{1.0f}, dimStar{0.0f, 0.0f, 0.0f, 0.4f};
    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::GameObject> lockIcon;
    // Set on the last level's tile only: the location's one line saying how
    // levels open, shown while this one is locked.
    engine::Ref<engine::Text> lockHint;

    void on_start() override;
    void on_enable() override;
    // Shows the lock as the button read it and the record as stored.
    void refresh();

private:
    bool started_ = false;
};

}  // namespace treadfire
