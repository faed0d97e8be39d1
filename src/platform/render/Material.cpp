// SPDX-License-Identifier: MIT
#include "engine/render/Material.hpp"

namespace engine {

Material::Material(std::string n, glm::vec4 c) : name(std::move(n)), color(c) {}

MaterialPtr Material::make(std::string n, glm::vec4 c) {
    return std::make_shared<Material>(std::move(n), c);
}

// Copies every field, then extends the name, so a clone of "A (Instance)" is called "A (Instance)
// (Instance)".
MaterialPtr Material::clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace engine
