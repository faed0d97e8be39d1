// SPDX-License-Identifier: MIT
#pragma once
// A 3D text label at its object's position, always facing the camera
// (floating pickup texts). UTF-8, laid out with the UI's Font.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Font.hpp"

namespace engine {

class TextMesh : public Component {
public:
    std::string text;
    float size = 0.5f;      // line height in world units (scaled by the object's scale)
    glm::vec4 color{1.0f};  // display colour
    // Drawn around every glyph, under it, when its alpha is above zero: a
    // label then reads on light and dark ground alike.
    glm::vec4 outline{0.0f};
    float outline_width = 0.06f;  // in line heights
    // Which point of the text sits at the object's position.
    TextAlign anchor = TextAlign::MiddleCenter;

protected:
    void on_attach() override;
    void on_detach() override;
};

}  // namespace engine
