// SPDX-License-Identifier: MIT
#pragma once
// A text that shows one key of the language files and follows the player's
// language as it changes (the menu's own table covers the texts it numbers;
// this is for the ones added beside it).
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace treadfire {

class LanguageLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    std::string key;

    void on_start() override;
    void on_frame() override;

private:
    int shown_language_ = -1;
};

}  // namespace treadfire
