// SPDX-License-Identifier: MIT
#pragma once
// The privacy-policy panel every screen that offers the policy opens
// ("PolicyPanel", hidden until then): a card over the whole screen with
// the title, the rows of text and a scroll bar, a web button and a close
// button. The screen's canvas must draw over the screen's other panels, so
// it is built last.
namespace engine {
class GameObject;
}

namespace treadfire {
class PolicyReader;
}

namespace treadfire::content {

PolicyReader& build_policy_panel(engine::GameObject& canvas);

}  // namespace treadfire::content
