// SPDX-License-Identifier: MIT
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
    set_shared_material(std::move(material));
}

MeshRenderer::MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials)
    : mesh_(std::move(mesh)) {
    set_shared_materials(std::move(materials));
}

// The flags in own_ run parallel to materials_. Clearing them means the next material_ptr call
// clones again and leaves the shared material alone.
void MeshRenderer::set_shared_materials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

// Replaces slot 0 only; the other slots keep their materials and ownership.
void MeshRenderer::set_shared_material(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        own_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        own_[0] = false;
    }
}

// The first call for a slot swaps the shared material for a private clone, and later calls return
// that same one. An index past the end grows the list: index 2 with one material leaves slot 1
// null.
MaterialPtr MeshRenderer::material_ptr(std::size_t index) {
    if (index >= materials_.size()) {
        materials_.resize(index + 1);
        own_.resize(index + 1, false);
    }
    if (!own_[index]) {
        materials_[index] = materials_[index] ? materials_[index]->clone()
                                              : Material::make("Default-Material (Instance)");
        own_[index] = true;
    }
    return materials_[index];
}

Material& MeshRenderer::material(std::size_t index) {
    return *material_ptr(index);
}

// Extra submeshes reuse the last material: with 2 materials, submesh 5 gets slot 1. The static
// null gives the returned reference something lasting to refer to.
const MaterialPtr& MeshRenderer::material_for_submesh(std::size_t submesh) const {
    static const MaterialPtr none;
    if (materials_.empty()) return none;
    return materials_[std::min(submesh, materials_.size() - 1)];
}

void MeshRenderer::on_attach() {
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void MeshRenderer::on_detach() {
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace engine
