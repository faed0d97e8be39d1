// SPDX-License-Identifier: MIT
#pragma once
// The player's text and interface size: 80 % to 150 % in steps of 10, kept
// in the "ui_size" preference (100 % is every screen as laid out). It
// scales every canvas of the world, the HUD and the touch sticks included;
// a screen with too little room for it reflows or scrolls.
//
// The behaviour sits on the options' interface section and words its title,
// label and value in the current language.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class PrefStore;
class Text;
class World;
}  // namespace engine

namespace treadfire {

class UiSizeControl : public engine::Behaviour {
public:
    static constexpr int min_percent = 80, max_percent = 150, step = 10, normal = 100;

    engine::Ref<engine::Text> title, label, value;

    // The stored size, in range and on a step (100 when unset).
    static int stored_percent(engine::PrefStore& store);
    // Gives the world's UI the stored size.
    static void apply(engine::World& world);

    // One step larger (+1) or smaller (-1), kept in range, saved and applied.
    void change(int steps);

    void on_start() override;
    void on_frame() override;

private:
    int shown_language_ = -1;
};

}  // namespace treadfire
