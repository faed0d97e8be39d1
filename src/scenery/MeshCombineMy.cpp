// SPDX-License-Identifier: MIT
#include "scenery/MeshCombineMy.hpp"

#include <string>
#include <string_view>

#include "engine/core/Inspector.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace treadfire {

namespace {

using Parts = std::vector<engine::Mesh::Part>;

// A material name without the suffix of a renderer's private copy.
std::string base_name(std::string name) {
    constexpr std::string_view suffix = " (Instance)";
    // Searches again after each cut, so a name with the suffix twice, "Leaf (Instance)
    // (Instance)", still ends as "Leaf".
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix))
        name.erase(at, suffix.size());
    return name;
}

// Depth first, the object before its children, inactive ones included.
void collect(engine::GameObject& o, Parts& leaves, Parts& wood) {
    // An object without a renderer, mesh or material adds no part itself, but the walk still goes
    // on to its children.
    if (auto* r = o.get_component<engine::MeshRenderer>(); r && r->mesh()) {
        if (const auto& m = r->shared_material()) {
            const std::string name = base_name(m->name);
            // Each part carries its own world matrix, so pieces from trees in different places can
            // share one mesh.
            const glm::mat4 world = o.transform().local_to_world();
            if (name == "Leaf")
                leaves.push_back({r->mesh(), world});
            else if (name == "Wood")
                wood.push_back({r->mesh(), world});
        }
    }
    for (engine::Transform* child : o.transform().children())
        collect(child->game_object(), leaves, wood);
}

}  // namespace

void MeshCombineMy::on_start() {
    CombineTrees();
}

// Can be called again: collect also reads inactive objects, so trees switched off by an earlier
// call are gathered afresh, and the new mesh replaces the old one on the renderer.
void MeshCombineMy::CombineTrees() {
    Parts leaves, wood;
    for (auto& tree : treesArray) {
        engine::GameObject* t = tree.get();
        if (!t) continue;
        t->set_active(false);
        collect(*t, leaves, wood);
    }
    engine::GameObject* target = combinedObj.get();
    if (!target) return;
    // Both halves keep one submesh even when empty, so wood stays submesh 1.
    const glm::mat4 m = target->transform().local_to_world();
    // The inner calls merge each group into one piece; the outer call, with false, keeps the two
    // pieces as separate submeshes in the order given. The parts are already in world space and m
    // is applied on top: with the target at x = 5, a vertex at x = 10 is stored at 15.
    auto merged = engine::Mesh::combine(
        {{engine::Mesh::combine(leaves), m}, {engine::Mesh::combine(wood), m}}, false);
    // Named before the move below, which gives the pointer away.
    merged->name = "CombinedTrees";
    if (auto* r = target->get_component<engine::MeshRenderer>()) r->set_mesh(std::move(merged));
}

void MeshCombineMy::inspect(engine::Inspector& in) {
    in.field("treesArray", static_cast<int>(treesArray.size()));
    engine::GameObject* target = combinedObj.get();
    in.field("combinedObj", target ? target->name() : std::string());
}

}  // namespace treadfire
