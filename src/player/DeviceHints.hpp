// SPDX-License-Identifier: MIT
#pragma once
// Words for the device in the player's hands: the level's start prompt, the
// short controls strip under it, and the names of keys and pad buttons as
// the player sees them printed (a cross on one maker's pads, A on another's),
// in the chosen language. The bound keys and buttons are the ones named.
#include <string>

#include "engine/input/Input.hpp"

namespace treadfire {

class InputBindings;

class DeviceHints {
public:
    // "PRESS SPACE", "PRESS A", "CLICK ON THE SCREEN"; for touch the level's
    // own "TAP ON THE SCREEN".
    static std::string start_prompt(engine::InputDevice device, engine::PadFamily family,
                                    const InputBindings& bindings, int language);
    // One line naming how to move, aim, fire and pause; empty for touch,
    // whose sticks are on the screen.
    static std::string controls_strip(engine::InputDevice device, engine::PadFamily family,
                                      const InputBindings& bindings, int language);
    // The keys of two players sharing the keyboard, one half each:
    // "P1  WASD · Q E · SPACE      P2  ↑←↓→ · DELETE PAGE DOWN · ENTER".
    static std::string shared_keys_strip(const InputBindings& first, const InputBindings& second,
                                         int language);
    static std::string key_label(engine::Key key, int language);
    static std::string pad_label(engine::PadButton button, engine::PadFamily family, int language);
    // The drive keys as one word when each is one letter ("WASD"), else
    // joined by slashes.
    static std::string drive_keys(const InputBindings& bindings, int language);
};

}  // namespace treadfire
