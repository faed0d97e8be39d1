// SPDX-License-Identifier: MIT
// The flickering texture: offsets in range, on a private copy, from a
// random stream of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneryWorld.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "scenery/MoveTexture.hpp"

using namespace treadfire;

namespace {

// Hands back the renderer, from which a test reaches the MoveTexture through the game object. Obj
// must be set before the first frame runs.
engine::MeshRenderer& flickering(engine::World& w, const engine::MaterialPtr& shared) {
    auto& o = w.create("Disc");
    auto& r = o.add_component<engine::MeshRenderer>(engine::Mesh::plane({1, 1}), shared);
    o.add_component<MoveTexture>().Obj = r;
    return r;
}

}  // namespace

TEST(MoveTexture, JumpsEveryFrameWithinRangeOnItsOwnCopy) {
    treadfire::testing::SceneryWorld s;
    auto shared = engine::Material::make("Propeller");
    auto& r = flickering(s.world, shared);
    auto& mt = *r.game_object().get_component<MoveTexture>();
    // The starting values lie outside the expected offsets, so the first frame replaces lo and hi
    // and cannot count as a repeat.
    float lo = 2.0f, hi = -1.0f, last = -1.0f;
    int repeats = 0;
    for (int i = 0; i < 600; ++i) {
        s.frames(1);
        ASSERT_GE(mt.offset, MoveTexture::min_offset);
        ASSERT_LE(mt.offset, MoveTexture::max_offset);
        ASSERT_EQ(r.material().main_texture_offset, glm::vec2(mt.offset, mt.offset));
        lo = std::min(lo, mt.offset);
        hi = std::max(hi, mt.offset);
        // The comparison adds 0 or 1. Exact equality is meant here: a frame that skipped its draw
        // would leave the very same float.
        repeats += mt.offset == last;
        last = mt.offset;
    }
    EXPECT_LT(lo, 0.12f);
    EXPECT_GT(hi, 0.98f);
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(r.material().name, "Propeller (Instance)");
    EXPECT_EQ(shared->main_texture_offset, glm::vec2(0.0f));
}

TEST(MoveTexture, LeavesTheGamesRandomDrawsAlone) {
    // Both worlds are built with seed 5, so a single draw taken from the world's generator by
    // MoveTexture would shift the numbers compared below.
    treadfire::testing::SceneryWorld with, without;
    flickering(with.world, engine::Material::make("Fire"));
    with.frames(120);
    without.frames(120);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(with.world.random().range(0, 1 << 30), without.world.random().range(0, 1 << 30));
}
