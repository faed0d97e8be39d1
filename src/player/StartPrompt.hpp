// SPDX-License-Identifier: MIT
#pragma once
// The level's start prompt and controls strip follow the device in the
// player's hands: "PRESS SPACE" and the keys with a keyboard, the pad's own
// button names with a pad, "CLICK ON THE SCREEN" with a mouse, and the
// level's own "TAP ON THE SCREEN" (no strip) on a touch screen. The strip
// shows while the prompt does; its backing is sized to its text.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace treadfire {

class StartPrompt : public GameBehaviour {
public:
    engine::Ref<engine::Text> prompt, strip;
    engine::Ref<engine::Image> stripBacking;

    // Sizes a line's backing to the line's text, up to max_width canvas units
    // and the line's box.
    static void fit_backing(engine::Image& backing, engine::Text& line, float max_width);

    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    std::string shown_strip_;
};

}  // namespace treadfire
