// SPDX-License-Identifier: MIT
#include "bot/ScreenTaps.hpp"

#include "bot/BotShared.hpp"
#include "engine/core/UiProbe.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"

namespace treadfire::bot {

void ScreenTaps::tap(engine::World& w, glm::vec2 px) {
    if (down_) return;
    // One finger id serves every tap, so a second press has to wait until lift has released the
    // first.
    w.system<engine::Input>()->push_touch_down(kTapFinger, px);
    down_ = true;
}

bool ScreenTaps::tap_visible(engine::World& w, const char* name) {
    auto* probe = w.ui_probe();
    if (!probe) return false;
    auto info = probe->find_visible(name);
    if (!info || !info->interactable) return false;
    glm::vec2 size(w.screen_size());
    // The rect is in fractions of the screen: x 0.4 and width 0.2 give a centre of 0.5, pixel 500
    // on a 1000-wide screen.
    tap(w, glm::vec2(info->rect.x + info->rect.z / 2, info->rect.y + info->rect.w / 2) * size);
    return true;
}

bool ScreenTaps::lift(engine::Input& input) {
    if (!down_) return false;
    input.push_touch_up(kTapFinger);
    down_ = false;
    return true;
}

}  // namespace treadfire::bot
