// SPDX-License-Identifier: MIT
// Effect particle lifetimes and timed removal.
#include <gtest/gtest.h>

#include "../enemies/EnemyArena.hpp"
#include "destruction/DestroyerTimeObject.hpp"
#include "destruction/ExplodeFxParticles.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"

using namespace treadfire;
using treadfire::testing::EnemyArena;

namespace {
// Checks when effect particle systems stop emitting and when their objects leave the world. The
// helper makes looping systems, so that a stop seen later comes from the effect and not from the
// system running out. Each test sets the times on a component, runs frames of 1/60 s and looks on
// both sides of the expected moment. Objects due to vanish are watched through a Ref, which turns
// false on removal, while plain references to them must no longer be used.
engine::ParticleSystem& system_on(engine::World& w, const char* name, engine::GameObject* parent) {
    auto& ps = w.create(name, parent).add_component<engine::ParticleSystem>();
    ps.looping = true;
    return ps;
}
}  // namespace

TEST(ExplodeFx, OnlyPS2SetStopsThenRemovesOnlyThatSystem) {
    EnemyArena a(false);
    a.world.add_system<engine::RenderSystem>(a.world);
    auto& root = a.world.create("Effect");
    auto& other = system_on(a.world, "Other", &root);
    auto& second = system_on(a.world, "Second", &root);
    auto& sound = a.world.create("Sound", &root);
    auto& fx = root.add_component<ExplodeFxParticles>();
    // Only this field is set. Other is a child of the same root but is named in no field, so it
    // must keep running.
    fx.PS2 = second;
    fx.TimeD = 1.0f;
    // Counted from the stop, not from the start: 1.0 + 0.5 puts the removal at 1.5 s.
    fx.TimeDestroyObject = 0.5f;
    fx.AudioSound = sound;
    engine::Ref<engine::GameObject> second_obj = second.game_object(), sound_ref = sound;
    a.frames(55);
    EXPECT_TRUE(second.is_emitting());
    a.frames(10);  // 1 s passed
    EXPECT_FALSE(second.is_emitting());
    EXPECT_TRUE(other.is_emitting());
    EXPECT_FALSE(sound_ref);
    EXPECT_TRUE(second_obj);
    // 55 + 10 + 35 = 100 frames, about 1.67 s.
    a.frames(35);  // 1.5 s passed
    EXPECT_FALSE(second_obj);
    EXPECT_TRUE(other.is_emitting());
    EXPECT_TRUE(a.world.find("Effect"));
}

TEST(ExplodeFx, DetachedSystemsStayPutAndStillGoWhenTheirEffectGoesFirst) {
    EnemyArena a(false);
    a.world.add_system<engine::RenderSystem>(a.world);
    auto& root = a.world.create("Effect");
    root.transform().set_position({1, 2, 3});
    auto& ps = system_on(a.world, "Fire", &root);
    auto& fx = root.add_component<ExplodeFxParticles>();
    fx.PS = ps;
    // Far longer than the 34 frames this part runs, so the stop and removal below can come only
    // from destroying the root.
    fx.TimeD = 5.0f;
    fx.TimeDestroyObject = 0.5f;
    fx.IsDetachTransform = true;
    engine::Ref<engine::GameObject> fire = ps.game_object();
    a.frames(2);
    EXPECT_EQ(fire->transform().parent(), nullptr);
    EXPECT_EQ(fire->transform().position(), glm::vec3(1, 2, 3));
    root.transform().set_position({9, 9, 9});
    EXPECT_EQ(fire->transform().position(), glm::vec3(1, 2, 3));

    a.world.destroy(&root);  // long before its sequence ends
    // The stop is seen in the frame after the destroy call, and the system's own 0.5 s, 30 frames,
    // runs on from there.
    a.frames(1);
    ASSERT_TRUE(fire);
    EXPECT_FALSE(fire->get_component<engine::ParticleSystem>()->is_emitting());
    a.frames(31);
    EXPECT_FALSE(fire);

    // Not detached: the system stays a child and goes with its effect.
    auto& root2 = a.world.create("Effect2");
    auto& ps2 = system_on(a.world, "Fire2", &root2);
    // IsDetachTransform is left at its default, which must be off for this half to hold.
    root2.add_component<ExplodeFxParticles>().PS = ps2;
    engine::Ref<engine::GameObject> fire2 = ps2.game_object();
    a.frames(1);
    a.world.destroy(&root2);
    a.frames(1);
    EXPECT_FALSE(fire2);
}

TEST(DestroyerTime, RemovesItsObjectAfterTheSetTime) {
    EnemyArena a(false);
    auto& o = a.world.create("Decoration");
    o.add_component<DestroyerTimeObject>();  // default 1 s
    engine::Ref<engine::GameObject> ref = o;
    // A tight bracket: still there after 60 frames, gone after 62.
    a.frames(60);
    EXPECT_TRUE(ref);
    a.frames(2);
    EXPECT_FALSE(ref);
}
