// SPDX-License-Identifier: MIT
#pragma once
// How a surface looks: colour, main texture with offset and scale, and how
// it blends. Materials are shared (MaterialPtr); a renderer that needs its
// own look asks for a private copy (MeshRenderer::material()), so changing
// it leaves every other user alone.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.hpp"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

enum class BlendMode {
    Opaque,       // depth-tested and written, no blending
    Transparent,  // alpha blended over what is behind, no depth write
    Additive,     // adds light (sparks, muzzle flashes), no depth write
};

class Material {
public:
    Material() = default;
    explicit Material(std::string name, glm::vec4 color = {1, 1, 1, 1});
    static MaterialPtr make(std::string name, glm::vec4 color = {1, 1, 1, 1});

    std::string name;
    // Display (sRGB) colour and alpha, multiplied with the texture and the
    // mesh's vertex colours.
    glm::vec4 color{1.0f};
    TexturePtr main_texture;  // null: white
    // uv' = uv * main_texture_scale + main_texture_offset.
    glm::vec2 main_texture_offset{0.0f};
    glm::vec2 main_texture_scale{1.0f};
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;        // ignores sun and shadows (effects, glows)
    glm::vec3 emission{0.0f};  // display colour added after lighting

    // A copy named "<name> (Instance)", as a renderer's private material.
    MaterialPtr clone() const;
};

}  // namespace engine
