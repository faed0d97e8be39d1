// SPDX-License-Identifier: MIT
#include "engine/render/TextMesh.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

// Registers the text mesh with the world's RenderSystem for as long as it is attached; without
// that system both hooks do nothing.
void TextMesh::on_attach() {
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void TextMesh::on_detach() {
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace engine
