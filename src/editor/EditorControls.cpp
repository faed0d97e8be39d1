// SPDX-License-Identifier: MIT
#include "editor/EditorControls.hpp"

#include <cmath>

#include "editor/EditorScreen.hpp"
#include "engine/input/Input.hpp"

namespace treadfire::editor {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;

void EditorControls::read(EditorScreen& screen, const engine::Input& in, double dt) {
    read_keys(screen, in);
    if (in.pad_count() > 0) read_pad(screen, in, dt);
}

void EditorControls::read_keys(EditorScreen& screen, const engine::Input& in) {
    // With Ctrl held the plain keys below are skipped, so Ctrl+S or Ctrl+D does not move the
    // cursor.
    if (in.key(Key::LeftCtrl) || in.key(Key::RightCtrl)) {
        if (in.key_down(Key::Z)) screen.EditorUndo();
        if (in.key_down(Key::Y)) screen.EditorRedo();
        return;
    }
    // Rows count downward, so up is -1.
    if (in.key_down(Key::W)) screen.move_cursor({0, -1});
    if (in.key_down(Key::S)) screen.move_cursor({0, 1});
    if (in.key_down(Key::A)) screen.move_cursor({-1, 0});
    if (in.key_down(Key::D)) screen.move_cursor({1, 0});
    if (in.key_down(Key::F)) screen.use_tool_at_cursor();
    if (in.key_down(Key::Delete) || in.key_down(Key::Backspace)) screen.erase_at_cursor();
    if (in.key_down(Key::LeftBracket)) screen.step_piece(-1);
    if (in.key_down(Key::RightBracket)) screen.step_piece(1);
}

void EditorControls::read_pad(EditorScreen& screen, const engine::Input& in, double dt) {
    const glm::vec2 stick{in.pad_axis(PadAxis::RightX), in.pad_axis(PadAxis::RightY)};
    stick_wait_ -= dt;
    if (glm::length(stick) < 0.5f) {
        // Letting go clears the wait, so the next push moves at once. While held, each move sets a
        // wait of 0.15 s, about nine frames at 60 a second, before the next.
        stick_wait_ = 0.0;
    } else if (stick_wait_ <= 0.0) {
        // The longer axis decides, so one step never goes diagonally; a tie such as (0.6, 0.6)
        // counts as vertical and moves one row down.
        const bool across = std::abs(stick.x) > std::abs(stick.y);
        screen.move_cursor(across ? glm::ivec2(stick.x > 0 ? 1 : -1, 0)
                                  : glm::ivec2(0, stick.y > 0 ? 1 : -1));
        stick_wait_ = stick_repeat;
    }
    // A trigger counts once each time it is pulled past half way.
    const bool fire = in.pad_axis(PadAxis::TriggerRight) > 0.5f;
    const bool wipe = in.pad_axis(PadAxis::TriggerLeft) > 0.5f;
    // Compared with the last frame's state, so both held flags must be updated after these tests;
    // a trigger kept pulled acts once.
    if (fire && !fire_held_) screen.use_tool_at_cursor();
    if (wipe && !wipe_held_) screen.erase_at_cursor();
    fire_held_ = fire;
    wipe_held_ = wipe;
    if (in.pad_button_down(PadButton::LeftShoulder)) screen.step_piece(-1);
    if (in.pad_button_down(PadButton::RightShoulder)) screen.step_piece(1);
    if (in.pad_button_down(PadButton::X)) screen.EditorUndo();
    if (in.pad_button_down(PadButton::Y)) screen.EditorRedo();
}

}  // namespace treadfire::editor
