// SPDX-License-Identifier: MIT
#pragma once
// One level button of the menu's level panels: reads its level's lock when
// it starts (the first time its panel opens) and loads the level's scene on
// a press while open. Any lock value other than 0 counts as locked.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace treadfire {

class SELECT_LEVEL_BUTTON : public engine::Behaviour {
public:
    int ID = 0;
    engine::Ref<engine::Image> ButtonImage;  // found at start on the own object
    engine::TexturePtr ButtonOpen;
    engine::TexturePtr ButtonClose;
    int CurrentGetLevel = 1;           // the lock as read at start; 1 before
    std::string NameLevel;             // the lock's key, such as "LEVEL_WINTER_3"
    std::string NameLevelLoad;         // the level's scene name
    engine::Ref<engine::Text> TextLV;  // the number label, found at start

    void on_start() override;
    void SELECT_LEVEL_RUN();
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
