// SPDX-License-Identifier: MIT
// Scenery templates carry the tags, layers and colliders the game's hit and
// steering rules look for, for every location.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "templates/SceneryTemplates.hpp"

using namespace treadfire;

// Spawns scenery templates for each location into small worlds and checks what other code finds on
// them: tag, layer, a solid box of the right height, and a mesh with materials. The first test
// covers every template in its table and confirms the collider with a physics ray. The second
// looks inside trees, where the collider sits on the root and the meshes hang below a model child.
TEST(SceneryTemplates, TagsLayersCollidersAndLooks) {
    struct Case {
        const char* what;
        engine::Template t;
        const char* tag;
        int layer;
        float top;  // collider top, world units
    };
    for (Location l : {Location::Forest, Location::Winter, Location::Desert}) {
        SCOPED_TRACE(location_name(l));
        // The tree is asked for with 5 and the rock with -2, so numbers above 2 and below zero
        // must give a complete object too.
        std::vector<Case> cases{
            {"border", content::border_template(l), "Bound", GameLayers::Scenery, 1.1f},
            {"tree", content::tree_template(l, 5), "Bound", GameLayers::Scenery, 1.2f},
            {"rock", content::rock_template(l, -2), "Bound", GameLayers::Scenery, 0.7f},
            {"crate", content::crate_template(), "Bound", GameLayers::Scenery, 0.7f},
            {"ground", content::ground_template(l, 30), "Ground", GameLayers::Ground, 0.0f},
        };
        for (auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case gets its own world, since all of them spawn at the same place and the ray
            // would otherwise meet an earlier object.
            engine::World w(1);
            w.add_system<engine::PhysicsWorld>();
            auto& o = w.spawn(c.t, {3, 0, 4});
            EXPECT_EQ(o.tag(), c.tag);
            EXPECT_EQ(o.layer(), c.layer);
            // A tree's looks are on its model child (see add_tree_group).
            auto* r = o.get_component_in_children<engine::MeshRenderer>();
            ASSERT_TRUE(r && r->mesh());
            EXPECT_FALSE(r->shared_materials().empty());
            auto* box = o.get_component<engine::BoxCollider>();
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->is_trigger());
            // The object stands at y = 0, so the top of its world bounds equals the collider's
            // height above the ground.
            EXPECT_NEAR(box->bounds().max().y, c.top, 1e-3f);
            // A ray down onto the cell meets it, or the post on a border
            // block (static colliders join on sync).
            w.system<engine::PhysicsWorld>()->sync_transforms();
            engine::RaycastHit hit;
            // Starting at y = 5 and running 10 units down, the ray reaches y = -5, so even the
            // ground, whose top is at 0, is met halfway.
            ASSERT_TRUE(engine::Physics::raycast({3, 5, 4}, {0, -1, 0}, 10,
                                                 engine::Physics::all_layers, hit));
            // The hit may be on a child such as the border post, so the root of whatever was hit
            // is compared.
            EXPECT_EQ(&hit.game_object->transform().root()->game_object(), &o);
        }
    }
    EXPECT_EQ(content::crate_template().name(), "BonusBox");
}

TEST(SceneryTemplates, TreeLooksSplitIntoWoodAndLeafParts) {
    for (Location l : {Location::Forest, Location::Winter, Location::Desert})
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE(std::string(location_name(l)) + " " + std::to_string(v));
            engine::World w(1);
            auto& tree = w.spawn(content::tree_template(l, v));
            // The root carries no renderer and the model child no box collider, which keeps looks
            // and collision on separate objects.
            EXPECT_EQ(tree.get_component<engine::MeshRenderer>(), nullptr);
            auto* model = tree.find_child(content::kTreeModel);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->get_component<engine::BoxCollider>(), nullptr);
            std::size_t leaf_parts = 0, wood_parts = 0;
            for (engine::Transform* t : model->transform().children()) {
                auto* r = t->game_object().get_component<engine::MeshRenderer>();
                ASSERT_TRUE(r && r->mesh() && r->shared_material());
                // Parts are sorted into leaf and wood by object name below, so that name has to
                // match the material really drawn.
                EXPECT_EQ(r->shared_material()->name, t->game_object().name());
                EXPECT_EQ(r->mesh()->submesh_count(), 1u);
                EXPECT_GT(r->mesh()->triangle_count(), 0u);
                (t->game_object().name() == "Leaf" ? leaf_parts : wood_parts) += 1;
            }
            EXPECT_EQ(leaf_parts, 1u);
            // Cacti (desert 0 and 2) have no trunk to show.
            const bool cactus = l == Location::Desert && v != 1;
            // For the desert, looks 0 and 2 expect no wood part and look 1 expects one; the other
            // locations expect one for each look.
            EXPECT_EQ(wood_parts, cactus ? 0u : 1u);
        }
}
