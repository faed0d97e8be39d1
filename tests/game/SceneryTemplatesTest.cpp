// Scenery templates carry the tags, layers and colliders the game's hit and
// steering rules look for, for every location.
#include <gtest/gtest.h>

#include "content/SceneryTemplates.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace treadfire;

// Spawns each scenery template in a small world of its own, once per location, and checks what
// other code can find on it: tag, layer, mesh, materials and a solid box of the right height. A
// ray cast from above then shows that the physics world really meets the object. Heights are for
// an object placed at y = 0.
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
        std::vector<Case> cases{
            {"border", content::border_template(l), "Bound", engine::Layers::Scenery, 1.1f},
            {"tree", content::tree_template(l, 5), "Bound", engine::Layers::Scenery, 1.2f},
            {"rock", content::rock_template(l, -2), "Bound", engine::Layers::Scenery, 0.7f},
            {"crate", content::crate_template(), "Bound", engine::Layers::Scenery, 0.7f},
            {"ground", content::ground_template(l, 30), "Ground", engine::Layers::Ground, 0.0f},
        };
        for (auto& c : cases) {
            SCOPED_TRACE(c.what);
            // A new world for each case leaves the ray below nothing else to hit.
            engine::World w(1);
            w.add_system<engine::PhysicsWorld>();
            auto& o = w.spawn(c.t, {3, 0, 4});
            EXPECT_EQ(o.tag(), c.tag);
            EXPECT_EQ(o.layer(), c.layer);
            auto* r = o.get_component<engine::MeshRenderer>();
            // A missing renderer or mesh must stop the test here, before the next line uses the
            // pointer.
            ASSERT_TRUE(r && r->mesh());
            EXPECT_FALSE(r->shared_materials().empty());
            auto* box = o.get_component<engine::BoxCollider>();
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->is_trigger());
            EXPECT_NEAR(box->bounds().max().y, c.top, 1e-3f);
            // A ray down onto the cell meets it, or the post on a border
            // block (static colliders join on sync).
            w.system<engine::PhysicsWorld>()->sync_transforms();
            engine::RaycastHit hit;
            // The ray starts at y = 5 above the spawn position and reaches down to -5, so even the
            // ground with its top at 0 is met.
            ASSERT_TRUE(engine::Physics::raycast({3, 5, 4}, {0, -1, 0}, 10,
                                                 engine::Physics::all_layers, hit));
            // The collider that was hit may sit on a child, such as the post, so the roots are
            // compared.
            EXPECT_EQ(&hit.game_object->transform().root()->game_object(), &o);
        }
    }
    EXPECT_EQ(content::crate_template().name(), "BonusBox");
}
