// SPDX-License-Identifier: MIT
#pragma once
// Merges a group of trees into one mesh with two submeshes, leaves (0) and
// wood (1), so the whole group draws once per material. At start (and at
// every CombineTrees call) each tree is switched off and its parts whose
// material is named "Leaf" or "Wood" (a renderer's private " (Instance)"
// copy counts as the original) go into the mesh on combinedObj, whose
// renderer carries the leaf material first and the wood material second.
// Parts with any other material are left out, so they vanish with their tree.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace treadfire {

class MeshCombineMy : public engine::Behaviour {
public:
    // The trees; each one's parts are the renderers on it and its children,
    // inactive ones included.
    std::vector<engine::Ref<engine::GameObject>> treesArray;
    // Gets the merged mesh; with an identity transform the trees keep their
    // world placement.
    engine::Ref<engine::GameObject> combinedObj;

    void CombineTrees();

    void on_start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
