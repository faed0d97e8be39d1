// SPDX-License-Identifier: MIT
#include "screens/Reflow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace treadfire::content {

// Keeps a canvas's layouts fitted to its size: add() runs a layout and stores it, and on_frame()
// reruns them all, in the order added, when the size or a watched panel's visibility has changed.
glm::vec2 Reflow::size() const {
    auto* canvas = game_object().get_component<engine::Canvas>();
    return canvas ? canvas->size() : glm::vec2(1280.0f, 720.0f);
}

void Reflow::add(Layout layout) {
    layout(size());
    layouts_.push_back(std::move(layout));
}

void Reflow::watch(engine::GameObject& panel) {
    watched_.push_back({&panel, panel.active_in_hierarchy()});
}

void Reflow::on_frame() {
    const glm::vec2 now = size();
    // laid_out_ starts at -1, so the first frame lays out again.
    bool changed = now != laid_out_;
    // No early exit: each panel's state must be refreshed for the next frame's comparison.
    for (Watched& w : watched_) {
        const engine::GameObject* o = w.panel.get();
        const bool shown = o && o->active_in_hierarchy();
        changed = changed || shown != w.shown;
        w.shown = shown;
    }
    if (!changed) return;
    laid_out_ = now;
    for (const Layout& l : layouts_) l(now);
}

Reflow& reflow_of(engine::GameObject& canvas) {
    if (auto* r = canvas.get_component<Reflow>()) return *r;
    return canvas.add_component<Reflow>();
}

}  // namespace treadfire::content
