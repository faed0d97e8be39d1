// SPDX-License-Identifier: MIT
#pragma once
// The grid's one raycast target: hands each finger's or the mouse's press,
// drag and release over the grid to the editor as cells. A press that
// leaves the grid keeps its last cell.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace treadfire::editor {

class EditorScreen;

class EditorGrid : public engine::Behaviour, public engine::PointerHandler {
public:
    engine::Ref<EditorScreen> screen;

    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;
    void on_pointer_up(const engine::PointerEvent& e) override;

private:
    std::optional<int> finger_;  // the press the grid follows; other fingers wait
    glm::ivec2 last_{0};
};

}  // namespace treadfire::editor
