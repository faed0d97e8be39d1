// SPDX-License-Identifier: MIT
#pragma once
// What the scenario runner and the state dump need of the UI, provided by
// the UI system: find a visible element by name and describe every element.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct UiElementInfo {
    GameObject* object = nullptr;
    bool active = false;
    glm::vec4 rect{0.0f};  // x, y, w, h as screen fractions, top-left origin
    float alpha = 1.0f;    // effective alpha (panel groups multiplied in)
    bool interactable = true;
    bool focused = false;  // has the keyboard and pad focus
    std::optional<std::string> text;
    std::optional<float> fill;
};

class UiProbe {
public:
    virtual ~UiProbe() = default;
    // The active element named `name` that is visible (effective alpha above
    // 0) and topmost; nullopt when there is none.
    virtual std::optional<UiElementInfo> find_visible(std::string_view name) = 0;
    // Every UI element of the scene, in a stable order.
    virtual std::vector<UiElementInfo> describe_all() = 0;
};

}  // namespace engine
