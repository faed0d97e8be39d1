// SPDX-License-Identifier: MIT
#pragma once
// Draws a mesh with one material per submesh at its object's transform.
// State is kept in every run; only a GL display draws it.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);
    MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials);

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    // Shared materials: the same objects other renderers may use. Submesh i
    // draws with material i; a submesh beyond the list uses the last one.
    const std::vector<MaterialPtr>& shared_materials() const { return materials_; }
    void set_shared_materials(std::vector<MaterialPtr> materials);
    MaterialPtr shared_material() const { return materials_.empty() ? nullptr : materials_[0]; }
    void set_shared_material(MaterialPtr material);
    // Assigning a material (a wreck's look) shares it, as above.
    void set_material(MaterialPtr material) { set_shared_material(std::move(material)); }

    // This renderer's private copy of material i, made on first use (named
    // "<name> (Instance)"); later calls return the same copy until a shared
    // material is assigned again. Creates a default material when none.
    Material& material(std::size_t index = 0);
    MaterialPtr material_ptr(std::size_t index = 0);
    // The material used for submesh i (null when the list is empty).
    const MaterialPtr& material_for_submesh(std::size_t submesh) const;

    bool cast_shadows = true;
    bool receive_shadows = true;

protected:
    void on_attach() override;
    void on_detach() override;

private:
    MeshPtr mesh_;
    std::vector<MaterialPtr> materials_;
    std::vector<bool> own_;  // materials_[i] is this renderer's private copy
};

}  // namespace engine
