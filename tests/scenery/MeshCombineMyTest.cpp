// SPDX-License-Identifier: MIT
// Tree merging: which parts go into which submesh, where their vertices
// land, and a real level's trees merged with their colliders left standing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SceneryWorld.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "scenery/MeshCombineMy.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"
#include "templates/SceneryTemplates.hpp"

using namespace treadfire;
using engine::GameObject;

namespace {

// Builds small trees out of coloured boxes, hands them to a MeshCombineMy and inspects the mesh it
// leaves on the combined object, where submesh 0 takes the leaves and submesh 1 the wood. The
// fixture tests either call CombineTrees themselves or let the first frame's start hook do it, and
// they read the result back through the combined object's renderer. The last test loads a whole
// forest level instead and holds the merge against the map file, the source meshes and the physics
// world.
const glm::vec4 kLeafColor{0, 1, 0, 1}, kWoodColor{0.5f, 0.3f, 0, 1};

struct MergeFixture : ::testing::Test, treadfire::testing::SceneryWorld {
    engine::MaterialPtr leaf = engine::Material::make("Leaf");
    engine::MaterialPtr wood = engine::Material::make("Wood");

    // A part: a box of 12 triangles with its own material.
    engine::MeshRenderer& part(GameObject& parent, engine::MaterialPtr material, glm::vec3 at = {},
                               glm::vec4 color = glm::vec4(1.0f)) {
        auto& o = world.create("Part", &parent);
        o.transform().set_local_position(at);
        return o.add_component<engine::MeshRenderer>(engine::Mesh::box({0.2f, 0.2f, 0.2f}, color),
                                                     std::move(material));
    }
    GameObject& tree(glm::vec3 at, float yaw = 0.0f) {
        auto& t = world.create("Tree");
        t.transform().set_position(at);
        t.transform().set_euler_angles({0, yaw, 0});
        return t;
    }
    // The material list is in submesh order, leaf then wood, and the renderer has no mesh until a
    // merge gives it one. The component sits on its own combined object, so destroying that one
    // object removes both.
    MeshCombineMy& merger(std::initializer_list<GameObject*> trees, glm::vec3 at = {}) {
        auto& c = world.create("Combined");
        c.transform().set_position(at);
        c.add_component<engine::MeshRenderer>(nullptr, std::vector{leaf, wood});
        auto& m = c.add_component<MeshCombineMy>();
        m.combinedObj = c;
        for (GameObject* t : trees) m.treesArray.emplace_back(t);
        return m;
    }
    // Dereferences the renderer's mesh, so a merge must have run first. Fetch it again after
    // another merge, which may put a different mesh there.
    static const engine::Mesh& merged(MeshCombineMy& m) {
        return *m.combinedObj->get_component<engine::MeshRenderer>()->mesh();
    }
};

}  // namespace

TEST_F(MergeFixture, MaterialNamesPickTheSubmesh) {
    enum class Goes { Leaves, Wood, Nowhere };
    struct Case {
        const char* material;
        bool private_copy;  // through MeshRenderer::material(), which adds " (Instance)"
        Goes goes;
    };
    // Trailing " (Instance)" suffixes are dropped, however many there are, and what remains must
    // match exactly: case, a stray space or a missing space before the bracket sends the part
    // nowhere.
    const Case cases[] = {
        {"Leaf", false, Goes::Leaves},
        {"Wood", false, Goes::Wood},
        {"Leaf", true, Goes::Leaves},
        {"Wood (Instance) (Instance)", false, Goes::Wood},
        {"Leaf (Instance)", true, Goes::Leaves},
        {"Leaves", false, Goes::Nowhere},
        {"leaf", false, Goes::Nowhere},
        {"WOOD", false, Goes::Nowhere},
        {"Wood ", false, Goes::Nowhere},
        {"Leaf(Instance)", false, Goes::Nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.material) + (c.private_copy ? " private copy" : ""));
        GameObject& t = tree({0, 0, 0});
        auto& r = part(t, engine::Material::make(c.material));
        // Called for its side effect only: the renderer now holds the renamed private copy.
        if (c.private_copy) r.material();
        auto& m = merger({&t});
        m.CombineTrees();
        const engine::Mesh& out = merged(m);
        // Both submeshes exist even when no part matched, which keeps the two index reads below in
        // range.
        ASSERT_EQ(out.submesh_count(), 2u);
        // Submeshes hold three indices per triangle, so a box's 36 indices count as 12.
        EXPECT_EQ(out.submeshes[0].size() / 3, c.goes == Goes::Leaves ? 12u : 0u);
        EXPECT_EQ(out.submeshes[1].size() / 3, c.goes == Goes::Wood ? 12u : 0u);
        // Left out or not, the part goes dark with its tree.
        EXPECT_FALSE(t.active_self());
        world.destroy(&t);
        world.destroy(&m.game_object());
        frames(1);
    }
}

TEST_F(MergeFixture, PartsKeepTheirWorldPlacementLeavesFirst) {
    // A cube turned 90 degrees about its own centre keeps the same corners, so it is the crown's
    // offset of 1 along x that would expose a rotation left out of the merge.
    GameObject& a = tree({3, 0, 4}, 90.0f);
    part(a, wood, {0, 0.1f, 0}, kWoodColor);
    GameObject& crown = part(a, leaf, {1, 1, 0}, kLeafColor).game_object();
    // An inactive part deeper down still counts.
    GameObject& hidden = part(crown, leaf, {0, 0.5f, 0}, kLeafColor).game_object();
    hidden.set_active(false);
    GameObject& b = tree({-2, 0, 1});
    part(b, leaf, {0, 1, 0}, kLeafColor);

    // The corners are worked out before the merger exists, from the source parts alone. The
    // inactive part has to be among them, because the totals are compared below.
    std::vector<glm::vec3> expected;
    for (GameObject* o : world.all_objects())
        if (auto* r = o->get_component<engine::MeshRenderer>(); r && o->name() == "Part")
            for (glm::vec3 p : r->mesh()->positions)
                expected.push_back(glm::vec3(o->transform().local_to_world() * glm::vec4(p, 1)));

    // The combined object stands at the origin, so merged positions can be compared directly with
    // world positions.
    auto& m = merger({&a, &b});
    frames(1);  // the start hook merges
    const engine::Mesh& out = merged(m);
    EXPECT_FALSE(a.active_self());
    EXPECT_FALSE(b.active_self());
    ASSERT_EQ(out.submesh_count(), 2u);
    // Three leaf parts (the crown, the hidden one and the second tree's) give 3 x 12 = 36
    // triangles; the single trunk gives 12.
    EXPECT_EQ(out.submeshes[0].size() / 3, 36u);
    EXPECT_EQ(out.submeshes[1].size() / 3, 12u);
    // Colours show that each part's indices were shifted past the vertices before it: an unshifted
    // index could land on a vertex of the other material.
    for (std::uint32_t i : out.submeshes[0]) EXPECT_EQ(out.colors[i], kLeafColor);
    for (std::uint32_t i : out.submeshes[1]) EXPECT_EQ(out.colors[i], kWoodColor);
    // Every part's world corners are in the merged mesh.
    ASSERT_EQ(out.positions.size(), expected.size());
    // Vertex order is left open; each expected corner needs a merged one within 0.0001.
    for (glm::vec3 p : expected) {
        bool found = false;
        for (glm::vec3 q : out.positions) found = found || glm::length(p - q) < 1e-4f;
        EXPECT_TRUE(found) << p.x << " " << p.y << " " << p.z;
    }
    // A second merge finds the same parts on the switched-off trees.
    m.CombineTrees();
    // Still 36 + 12 = 48 and not 96: merging again replaces the earlier result instead of adding
    // to it.
    EXPECT_EQ(merged(m).triangle_count(), 48u);
}

TEST_F(MergeFixture, CombinedObjectsOwnPlacementIsAppliedToTheVertices) {
    // The tree's 1 plus the combined object's 10 puts the box centre at x = 11, and half its 0.2
    // width on either side gives 10.9 to 11.1.
    GameObject& t = tree({1, 0, 0});
    part(t, leaf);
    auto& m = merger({&t}, {10, 0, 0});
    m.CombineTrees();
    // Applied in the mesh and again when drawn: only an identity transform
    // keeps the trees where they stood.
    EXPECT_NEAR(merged(m).bounds_min().x, 10.9f, 1e-4f);
    EXPECT_NEAR(merged(m).bounds_max().x, 11.1f, 1e-4f);
}

TEST_F(MergeFixture, NoWoodLeavesAnEmptySecondSubmeshAndTheLeavesShow) {
    GameObject& t = tree({0, 0, 0});
    part(t, leaf, {}, kLeafColor);
    auto& m = merger({&t});
    m.CombineTrees();
    const engine::Mesh& out = merged(m);
    ASSERT_EQ(out.submesh_count(), 2u);
    EXPECT_EQ(out.submeshes[0].size() / 3, 12u);
    EXPECT_TRUE(out.submeshes[1].empty());
    auto* r = m.combinedObj->get_component<engine::MeshRenderer>();
    // The slot still holds the fixture's own material, compared by pointer, so no private copy was
    // made of it.
    EXPECT_EQ(r->material_for_submesh(0), leaf);
    EXPECT_TRUE(r->is_active_and_enabled());
}

TEST(MeshCombineMyLevel, ForestTreesDrawAsOneObjectAndKeepTheirColliders) {
    // The store is local while the prefs pointer is global, hence the reset at the end of the
    // test.
    engine::PrefStore store{std::filesystem::path()};
    engine::set_prefs(&store);
    GameLayers::install();
    // The level must be registered before load_scene can find it by name.
    content::register_level_scenes();
    engine::World world;
    engine::Options o;
    o.headless = true;
    o.data_dir = (std::filesystem::path(::testing::TempDir()) / "tree_merge").string();
    engine::install_engine_systems(world, o);
    ASSERT_TRUE(world.load_scene("forest_02"));
    world.frame(1.0 / 60.0);  // built
    world.frame(1.0 / 60.0);  // started: merged

    // Brings the physics bodies in line with the transforms before the raycasts below rely on
    // them.
    world.system<engine::PhysicsWorld>()->sync_transforms();
    auto* merge = world.find_object_of_type<MeshCombineMy>();
    ASSERT_NE(merge, nullptr);
    std::string error;
    const auto map = LevelMap::load(LevelMap::path_for("forest_02"), error);
    ASSERT_TRUE(map) << error;
    // One tree model is expected for each T on the map.
    ASSERT_EQ(merge->treesArray.size(), static_cast<std::size_t>(map->count('T')));
    std::size_t triangles = 0;
    for (auto& model : merge->treesArray) {
        ASSERT_TRUE(model);
        EXPECT_FALSE(model->active_in_hierarchy());
        // Switched-off models keep their children and meshes, so the source triangles can still be
        // counted. Each direct child must carry a renderer with a mesh.
        for (engine::Transform* part : model->transform().children())
            triangles +=
                part->game_object().get_component<engine::MeshRenderer>()->mesh()->triangle_count();
        // The tree's root, not its model, stands in the way of shells and tanks.
        GameObject& root = model->transform().parent()->game_object();
        EXPECT_TRUE(root.active_in_hierarchy());
        const glm::vec3 p = root.transform().position();
        engine::RaycastHit hit;
        // The ray runs from 5 above the root to 5 below it, and its hit must be the root itself,
        // so the collider cannot sit on the switched-off model.
        ASSERT_TRUE(engine::Physics::raycast(p + glm::vec3(0, 5, 0), {0, -1, 0}, 10,
                                             engine::Physics::all_layers, hit));
        EXPECT_EQ(hit.game_object, &root);
    }
    const auto& mesh = merge->combinedObj->get_component<engine::MeshRenderer>()->mesh();
    ASSERT_TRUE(mesh);
    // Equal totals mean that no part was lost to an unmatched material name and none was merged
    // twice.
    EXPECT_EQ(mesh->triangle_count(), triangles);
    EXPECT_FALSE(mesh->submeshes[1].empty());  // forest trees have trunks
    engine::set_prefs(nullptr);
}
