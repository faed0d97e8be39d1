// SPDX-License-Identifier: MIT
#include "templates/SceneryTemplates.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.hpp"
#include "art/MakeAll.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "scenery/MeshCombineMy.hpp"

namespace treadfire::content {

namespace {

// How far the drawn ground reaches past its collider on every side.
constexpr float kGroundBeyond = 60.0f;

// The unseen post on a border block: it reaches above two stacked hulls of
// the tallest tank (1.13 each), and the gap between two posts (1 - width)
// is narrower than the narrowest hull (0.81).
constexpr float kPostTop = 3.0f;
constexpr float kPostWidth = 0.5f;

std::size_t index(Location l) {
    return static_cast<std::size_t>(l);
}

engine::BoxCollider& add_box(engine::GameObject& o, glm::vec3 size, glm::vec3 center) {
    auto& c = o.add_component<engine::BoxCollider>();
    c.set_size(size);
    c.set_center(center);
    return c;
}

// One submesh of `m` as a mesh of its own with just the vertices it uses,
// leaving out triangles without area; null when nothing is left (a
// cactus's trunk).
engine::MeshPtr submesh_alone(const engine::Mesh& m, std::size_t sub, std::string name) {
    auto out = std::make_shared<engine::Mesh>();
    out->name = std::move(name);
    out->submeshes.resize(1);
    std::vector<std::uint32_t> remap(m.vertex_count(), UINT32_MAX);
    auto copy = [&](std::uint32_t i) {
        if (remap[i] == UINT32_MAX)
            remap[i] = out->add_vertex(m.positions[i],
                                       i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0),
                                       i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f),
                                       i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f));
        return remap[i];
    };
    const auto& idx = m.submeshes[sub];
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = m.positions[idx[t]], b = m.positions[idx[t + 1]],
                        c = m.positions[idx[t + 2]];
        if (glm::length(glm::cross(b - a, c - a)) < 1e-8f) continue;
        for (std::size_t k = 0; k < 3; ++k) out->submeshes[0].push_back(copy(idx[t + k]));
    }
    return out->submeshes[0].empty() ? nullptr : out;
}

struct TreeParts {
    engine::MeshPtr wood, leaves;
};

// The parts of every tree, made together on first use like the trees' art.
const TreeParts& tree_parts(Location l, int v) {
    static const auto all = art::make_all<9>([](std::size_t i) {
        const engine::MeshPtr whole = art::tree_mesh(Location(i / 3), static_cast<int>(i % 3));
        return TreeParts{submesh_alone(*whole, 0, whole->name + "_wood"),
                         submesh_alone(*whole, 1, whole->name + "_leaves")};
    });
    return all[index(l) * 3 + static_cast<std::size_t>(v)];
}

void obstacle(engine::GameObject& root, const char* name) {
    root.set_name(name);
    root.set_tag("Bound");
    root.set_layer(GameLayers::Scenery);
}

}  // namespace

engine::Template border_template(Location l) {
    static const auto all = art::make_all<3>([](std::size_t i) {
        const Location l = Location(i);
        return engine::Template(
            std::string("Border_") + location_name(l), [l](engine::GameObject& root) {
                obstacle(root, "Border");
                art::add_renderer(root, art::border_mesh(l), art::border_materials(l));
                add_box(root, {1.0f, 1.1f, 1.0f}, {0, 0.55f, 0});
                // An unseen post on top, so a tank lifted onto another one
                // cannot drive over the block and out of the arena. It is
                // narrower than the cell: the posts' gaps are too small for
                // any tank, while shells and bombs that graze the block's
                // edge still land on the block itself.
                auto& post = root.world().create("BorderPost", &root);
                obstacle(post, "BorderPost");
                add_box(post, {kPostWidth, kPostTop - 1.1f, kPostWidth},
                        {0, (kPostTop + 1.1f) * 0.5f, 0});
            });
    });
    return all[index(l)];
}

engine::Template ground_template(Location l, float size) {
    return engine::Template(
        std::string("Ground_") + location_name(l), [l, size](engine::GameObject& root) {
            root.set_name("Ground");
            root.set_tag("Ground");
            root.set_layer(GameLayers::Ground);
            // Drawn far past the arena, so the camera over a corner of the
            // widest arena on a 21:9 screen sees no edge; the collider keeps
            // the arena's size.
            auto& r = art::add_renderer(root, art::ground_mesh(size + 2.0f * kGroundBeyond),
                                        {art::ground_material(l)});
            r.cast_shadows = false;
            add_box(root, {size, 0.4f, size}, {0, -0.2f, 0});
        });
}

engine::Template tree_template(Location l, int variant) {
    static const auto all = art::make_all<9>([](std::size_t i) {
        const Location l = Location(i / 3);
        const int v = static_cast<int>(i % 3);
        return engine::Template(
            std::string("Tree_") + location_name(l) + "_" + std::to_string(v),
            [l, v](engine::GameObject& root) {
                obstacle(root, "Tree");
                add_box(root, {0.6f, 1.2f, 0.6f}, {0, 0.6f, 0});
                auto& w = root.world();
                auto& model = w.create(kTreeModel, &root);
                const auto materials = art::tree_materials(l);
                const TreeParts& parts = tree_parts(l, v);
                if (parts.wood)
                    art::add_renderer(w.create("Wood", &model), parts.wood, {materials[0]});
                if (parts.leaves)
                    art::add_renderer(w.create("Leaf", &model), parts.leaves, {materials[1]});
            });
    });
    return all[index(l) * 3 + static_cast<std::size_t>(((variant % 3) + 3) % 3)];
}

engine::GameObject& add_tree_group(engine::World& world, Location l,
                                   const std::vector<engine::GameObject*>& trees,
                                   engine::GameObject* parent) {
    auto& group = world.create("Trees", parent);
    const auto materials = art::tree_materials(l);
    art::add_renderer(group, nullptr, {materials[1], materials[0]});
    auto& merge = group.add_component<MeshCombineMy>();
    merge.combinedObj = group;
    for (engine::GameObject* tree : trees)
        if (engine::GameObject* model = tree ? tree->find_child(kTreeModel) : nullptr)
            merge.treesArray.emplace_back(model);
    return group;
}

engine::Template rock_template(Location l, int variant) {
    static const auto all = art::make_all<9>([](std::size_t i) {
        const Location l = Location(i / 3);
        const int v = static_cast<int>(i % 3);
        return engine::Template(std::string("Rock_") + location_name(l) + "_" + std::to_string(v),
                                [l, v](engine::GameObject& root) {
                                    obstacle(root, "Rock");
                                    art::add_renderer(root, art::rock_mesh(l, v),
                                                      {art::rock_material(l)});
                                    add_box(root, {0.85f, 0.7f, 0.85f}, {0, 0.35f, 0});
                                });
    });
    return all[index(l) * 3 + static_cast<std::size_t>(((variant % 3) + 3) % 3)];
}

engine::Template crate_template() {
    static const engine::Template t("BonusBox", [](engine::GameObject& root) {
        obstacle(root, "BonusBox");
        art::add_renderer(root, art::crate_mesh(), {art::crate_material()});
        add_box(root, {0.7f, 0.7f, 0.7f}, {0, 0.35f, 0});
    });
    return t;
}

}  // namespace treadfire::content
