// SPDX-License-Identifier: MIT
#pragma once
// The editor's grid from the keys and a pad, beside the buttons they
// reach through the focus. Keys: W A S D move the cursor, F uses the tool
// there, Delete (or Backspace) erases, Ctrl+Z undoes and Ctrl+Y redoes,
// [ and ] change the piece. A pad: the right stick moves the cursor (again
// every stick_repeat seconds while held), the right trigger uses the tool,
// the left one erases, the shoulders change the piece, X undoes and Y
// redoes. None of these moves the focus, so menus keep their own keys.
namespace engine {
class Input;
}

namespace treadfire::editor {

class EditorScreen;

class EditorControls {
public:
    static constexpr double stick_repeat = 0.15;

    // This frame's presses; `dt` real seconds since the last frame.
    void read(EditorScreen& screen, const engine::Input& in, double dt);

private:
    void read_keys(EditorScreen& screen, const engine::Input& in);
    void read_pad(EditorScreen& screen, const engine::Input& in, double dt);

    double stick_wait_ = 0.0;
    bool fire_held_ = false, wipe_held_ = false;  // the triggers past half way
};

}  // namespace treadfire::editor
