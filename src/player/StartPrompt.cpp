// SPDX-License-Identifier: MIT
#include "player/StartPrompt.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "level/LevelState.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "player/DeviceHints.hpp"
#include "player/InputBindings.hpp"

namespace treadfire {

namespace {
// Added once to the whole width, not once per side.
constexpr float kPadding = 48.0f;  // canvas units around a line's text
constexpr float kStripMaxWidth = 1240.0f;
}  // namespace

void StartPrompt::on_late_frame() {
    auto* input = world().system<engine::Input>();
    engine::Text* p = prompt.get();
    if (!input || !p) return;
    const int language = game_settings().PEREVOD;
    const engine::InputDevice device = input->last_device();
    const InputBindings& b = InputBindings::current();
    const std::string text = DeviceHints::start_prompt(device, input->pad_family(), b, language);
    // An empty result leaves the prompt's present wording alone, and text that already matches is
    // not assigned again.
    if (!text.empty() && p->text != text) p->text = text;

    engine::Text* s = strip.get();
    if (!s) return;
    // The strip follows the prompt: a disabled prompt, or one under an inactive parent, gives an
    // empty line, which hides the strip and its backing below.
    const bool on = p->enabled() && p->game_object().active_in_hierarchy();
    // Two players on the keys: each half of the keyboard named.
    const bool shared = device == engine::InputDevice::Keys && level_state().players.size() > 1;
    const std::string line =
        !on      ? ""
        : shared ? DeviceHints::shared_keys_strip(b, InputBindings::current(1), language)
                 : DeviceHints::controls_strip(device, input->pad_family(), b, language);
    s->set_enabled(!line.empty());
    engine::Image* back = stripBacking.get();
    if (back) back->set_enabled(!line.empty());
    // Text and backing size are touched only when the line changes; the enabled states above are
    // set every frame.
    if (line == shown_strip_) return;
    shown_strip_ = line;
    s->text = line;
    // Must follow the text assignment, because fit_backing measures the text the line holds now.
    if (back && !line.empty()) fit_backing(*back, *s, kStripMaxWidth);
}

void StartPrompt::fit_backing(engine::Image& backing, engine::Text& line, float max_width) {
    if (auto* r = backing.game_object().get_component<engine::RectTransform>()) {
        const float w = line.resolved_font().measure(line.text, line.font_size).x + kPadding;
        // No wider than the line's own box, which a narrow screen narrows.
        float box = max_width;
        if (auto* l = line.game_object().get_component<engine::RectTransform>())
            box = l->size_delta.x + kPadding;
        // The smallest limit wins. Text 500 wide asks for 548, but a box of 480 allows 528, so the
        // backing is 528 wide. Without a RectTransform on the line only max_width limits it.
        r->size_delta.x = std::min({w, max_width, box});
    }
}

void StartPrompt::inspect(engine::Inspector& in) {
    in.field("strip", shown_strip_);
}

}  // namespace treadfire
