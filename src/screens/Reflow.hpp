// SPDX-License-Identifier: MIT
#pragma once
// Lays a canvas's screens out again whenever the canvas's size in canvas
// units changes (the window resized or turned, another interface size), so
// each screen can choose its columns for the room it has, and when a
// watched panel opens or closes (a card that takes the corner buttons while
// it shows). It sits on the canvas; a screen adds its layout function once,
// and it runs at once too.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace treadfire::content {

class Reflow : public engine::Behaviour {
public:
    // Called with the canvas's size in canvas units.
    using Layout = std::function<void(glm::vec2)>;

    void add(Layout layout);
    void watch(engine::GameObject& panel);
    void on_frame() override;

private:
    glm::vec2 size() const;
    std::vector<Layout> layouts_;
    glm::vec2 laid_out_{-1.0f};
    struct Watched {
        engine::Ref<engine::GameObject> panel;
        bool shown = false;
    };
    std::vector<Watched> watched_;
};

// The canvas's Reflow, added the first time it is asked for.
Reflow& reflow_of(engine::GameObject& canvas);

}  // namespace treadfire::content
