// SPDX-License-Identifier: MIT
// The procedural art: shapes are well formed and the looks the game relies
// on differ where they must (styles, damage stages, locations).
#include <gtest/gtest.h>

#include <set>

#include "art/Art.hpp"

using namespace treadfire;

namespace {

// Every triangle indexes real vertices and has a unit normal; arrays parallel.
void expect_well_formed(const engine::Mesh& m) {
    // An ASSERT returns from this helper only, so after a bad mesh the caller goes on to the next;
    // the trace tells which one failed.
    SCOPED_TRACE(m.name);
    ASSERT_GT(m.triangle_count(), 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    for (auto& sub : m.submeshes) {
        ASSERT_EQ(sub.size() % 3, 0u);
        // An index equal to the vertex count would already read past the end.
        for (auto i : sub) ASSERT_LT(i, m.positions.size());
    }
    for (auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
}

// Mixes in one byte at a time, XOR then multiply, wrapping at 64 bits, so the order of the bytes
// counts as well as their values. Size and name are left out: two textures with the same bytes get
// the same number.
std::uint64_t fingerprint(const engine::Texture& t) {
    std::uint64_t h = 1469598103934665603ull;
    for (auto b : t.pixels()) h = (h ^ b) * 1099511628211ull;
    return h;
}

}  // namespace

TEST(Art, EveryMeshIsWellFormed) {
    art::warm_up();
    // With the loops below this makes 101 meshes: 12 single ones, 4 parts for each of 2 player and
    // 15 enemy tanks, and 7 for each of 3 locations.
    std::vector<engine::MeshPtr> meshes{
        art::bounce_shell_mesh(), art::mortar_shell_mesh(), art::missile_mesh(),
        art::mine_mesh(),         art::brick_mesh(),        art::debris_mesh(),
        art::breakable_mesh(),    art::barrel_mesh(),       art::crate_mesh(),
        art::scorch_mesh(),       art::shield_mesh(),       art::ground_mesh(30)};
    for (int m = 0; m < 2; ++m) {
        auto& t = art::player_tank(m);
        meshes.insert(meshes.end(), {t.hull, t.tracks, t.turret, t.barrel});
    }
    for (int d = 1; d <= 5; ++d)
        for (int ty = 1; ty <= 3; ++ty) {
            auto& t = art::enemy_tank(d, ty);
            meshes.insert(meshes.end(), {t.hull, t.tracks, t.turret, t.barrel});
        }
    for (Location l : {Location::Forest, Location::Winter, Location::Desert}) {
        meshes.push_back(art::border_mesh(l));
        for (int v = 0; v < 3; ++v) {
            meshes.push_back(art::tree_mesh(l, v));
            meshes.push_back(art::rock_mesh(l, v));
        }
    }
    for (auto& m : meshes) {
        // Stops the whole test on a null mesh, before it is dereferenced.
        ASSERT_TRUE(m);
        expect_well_formed(*m);
    }
}

TEST(Art, OutwardNormalsOnAClosedShape) {
    // A brick is convex: every face normal points away from its centre.
    auto& m = *art::brick_mesh();
    glm::vec3 c = (m.bounds_min() + m.bounds_max()) * 0.5f;
    for (auto& sub : m.submeshes)
        for (std::size_t i = 0; i < sub.size(); i += 3) {
            glm::vec3 mid =
                (m.positions[sub[i]] + m.positions[sub[i + 1]] + m.positions[sub[i + 2]]) / 3.0f;
            // The first corner's normal stands for the whole face. A positive dot product with the
            // line from the box centre to the triangle's middle means it points outward; on a
            // shape with hollows a correct face could fail this.
            EXPECT_GT(glm::dot(m.normals[sub[i]], mid - c), 0.0f);
        }
}

TEST(Art, TanksGrowAndChangeColourWithDifficulty) {
    std::set<std::tuple<float, float, float>> colours;
    for (int ty = 1; ty <= 3; ++ty) {
        // Starts again for each type: size must grow with difficulty within a type, and types are
        // not compared with each other.
        float last = 0;
        for (int d = 1; d <= 5; ++d) {
            auto& t = art::enemy_tank(d, ty);
            EXPECT_GT(t.scale, last) << "difficulty " << d << " type " << ty;
            last = t.scale;
            colours.insert({t.color.r, t.color.g, t.color.b});
            // The muzzle lies ahead of the barrel root, inside a sane reach.
            EXPECT_GT(t.muzzle_position.z, t.barrel_position.z);
            EXPECT_LT(t.muzzle_position.z, 2.0f);
            ASSERT_EQ(t.hull->submesh_count(), 2u);
            // Shells fly at muzzle height: every tank's hull box spans the
            // muzzle height of the smallest and the largest tank.
            for (auto* other : {&art::enemy_tank(1, 1), &art::enemy_tank(5, 3),
                                &art::player_tank(0), &art::player_tank(1)}) {
                // The muzzle is measured from the turret, so its height is the sum of both.
                float h = other->turret_position.y + other->muzzle_position.y;
                EXPECT_GT(t.body_center.y + t.body_size.y / 2, h + 0.03f);
                EXPECT_LT(t.body_center.y - t.body_size.y / 2, h);
            }
            // One material for each of the hull's two submeshes.
            ASSERT_EQ(t.body_materials().size(), 2u);
        }
    }
    // Fifteen tanks but five colours: paint follows difficulty, and the three types share it.
    EXPECT_EQ(colours.size(), 5u);
    EXPECT_GT(art::player_tank(1).scale, art::player_tank(0).scale);
    // Out-of-range styles clamp instead of failing.
    EXPECT_EQ(&art::enemy_tank(0, 0), &art::enemy_tank(1, 1));
    // Comparing addresses shows that a clamped style returns the stored tank itself, not an equal
    // copy.
    EXPECT_EQ(&art::enemy_tank(9, 9), &art::enemy_tank(5, 3));
    EXPECT_EQ(&art::player_tank(-3), &art::player_tank(0));
}

TEST(Art, BrickDamageStagesAreDistinctTextures) {
    auto& tex = art::brick_damage_textures();
    // Seeded with the undamaged brick, so the five expected below are that one plus four damage
    // stages. A stage that repeats another, or looks like the whole brick, makes the set smaller.
    std::set<std::uint64_t> seen{fingerprint(*art::brick_material()->main_texture)};
    for (auto& t : tex) {
        ASSERT_TRUE(t);
        seen.insert(fingerprint(*t));
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Art, LocationsLookDifferentAndScenesMapToThem) {
    EXPECT_NE(fingerprint(*art::ground_material(Location::Forest)->main_texture),
              fingerprint(*art::ground_material(Location::Winter)->main_texture));
    EXPECT_NE(art::palette(Location::Desert).ground, art::palette(Location::Forest).ground);
    EXPECT_EQ(art::location_of_scene("winter_07"), Location::Winter);
    EXPECT_EQ(art::location_of_scene("desert_21"), Location::Desert);
    EXPECT_EQ(art::location_of_scene("forest_01"), Location::Forest);
    // A name that starts with none of the locations gets the forest look.
    EXPECT_EQ(art::location_of_scene("sandbox_art"), Location::Forest);
    EXPECT_EQ(art::tree_mesh(Location::Winter, 4), art::tree_mesh(Location::Winter, 1));
    // Variants wrap around in threes: 4 becomes 1, and -1 becomes 2. The remainder operator alone
    // would give -1 for the latter.
    EXPECT_EQ(art::tree_mesh(Location::Winter, -1), art::tree_mesh(Location::Winter, 2));
}

TEST(Art, SpritesHaveTransparentCornersAndOpaqueMiddles) {
    // Star has to stay the last enumerator, with no gaps before it, or some sprites go unchecked.
    for (int s = 0; s <= static_cast<int>(art::Sprite::Star); ++s) {
        auto t = art::sprite(static_cast<art::Sprite>(s));
        SCOPED_TRACE(t->name);
        // Alpha runs from 0 to 255, so a faint soft edge below 40 still counts as transparent. Of
        // the corners just this one is sampled.
        EXPECT_LT(t->pixel(0, 0).a, 40);
        EXPECT_GT(t->pixel(t->width() / 2, t->height() / 2).a, 40);
    }
}
