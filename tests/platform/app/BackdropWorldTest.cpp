// SPDX-License-Identifier: MIT
// A backdrop world runs inside its host: it is the current world while it
// runs, its scenes see the player's store as it is and write only a scratch
// copy, it has no sound output, and the host's renderer draws
// it only while it exists. Its game state is its own, as every world's is.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/app/BackdropWorld.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/WorldState.hpp"
#include "engine/render/RenderSystem.hpp"
#include "platform/HeadlessWorld.hpp"

namespace {

// What a scene of the backdrop saw and did.
struct Seen {
    engine::World* world_at_create = nullptr;
    engine::World* world_at_frame = nullptr;
    int key_at_create = -1;
    int frames = 0;
};
Seen g_seen;

class StoreWriter : public engine::Behaviour {
public:
    void on_create() override {
        g_seen.world_at_create = &world();
        g_seen.key_at_create = prefs().get_int("progress", -1);
        prefs().set_int("progress", 99);
        prefs().set_int("unlocked", 1);
        prefs().save();
    }
    void on_frame() override {
        g_seen.world_at_frame = &world();
        ++g_seen.frames;
    }
};

// A game's state kind: every world holds its own, made fresh with it. It
// publishes nothing, so the other tests' dumps stay as they are.
struct Tally : engine::WorldState {
    int hits = 0;
};

class Hitter : public engine::Behaviour {
public:
    void on_frame() override { ++world().state<Tally>().hits; }
};

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BackdropWorld, RunsItsScenesInsideWithoutTouchingTheHostOrTheStore) {
    g_seen = {};
    treadfire::testing::HeadlessWorld host;
    host.use_prefs_file();
    engine::SceneTable::register_global(
        "writer", [](engine::World& w) { w.create("Writer").add_component<StoreWriter>(); });
    engine::prefs().set_int("progress", 1);
    engine::prefs().save();
    engine::prefs().flush();
    const std::string bytes = read_text(engine::prefs().path());

    auto* host_render = host.world.system<engine::RenderSystem>();
    {
        engine::BackdropWorld backdrop(host.world, 7);
        EXPECT_EQ(&engine::World::current(), &host.world);
        EXPECT_EQ(host_render->backdrop(), backdrop.world().system<engine::RenderSystem>());
        EXPECT_FALSE(backdrop.world().system<engine::AudioSystem>()->has_device());

        ASSERT_TRUE(backdrop.load_scene("writer"));
        // Written after the request: the scene still starts from it.
        engine::prefs().set_int("progress", 2);
        backdrop.frame(1.0 / 60.0);
        backdrop.frame(1.0 / 60.0);
        EXPECT_EQ(g_seen.world_at_create, &backdrop.world());
        EXPECT_EQ(g_seen.world_at_frame, &backdrop.world());
        EXPECT_EQ(g_seen.frames, 1);
        EXPECT_EQ(g_seen.key_at_create, 2);
        EXPECT_EQ(&engine::World::current(), &host.world);

        // The scene's writes stay in its scratch copy.
        int inside_value = 0;
        backdrop.inside(
            [&](engine::World& w) { inside_value = w.prefs().get_int("progress", -1); });
        EXPECT_EQ(inside_value, 99);
        EXPECT_EQ(engine::prefs().get_int("progress", -1), 2);
        EXPECT_EQ(engine::prefs().get_int("unlocked", 0), 0);
        engine::prefs().flush();
        EXPECT_EQ(read_text(engine::prefs().path()), bytes);

        // What the player changes reaches the running scene.
        engine::prefs().set_int("progress", 3);
        backdrop.frame(1.0 / 60.0);
        backdrop.inside(
            [&](engine::World& w) { inside_value = w.prefs().get_int("progress", -1); });
        EXPECT_EQ(inside_value, 3);

        // The next scene starts again from the player's store.
        ASSERT_TRUE(backdrop.load_scene("writer"));
        backdrop.frame(1.0 / 60.0);
        EXPECT_EQ(g_seen.key_at_create, 3);
        EXPECT_EQ(engine::prefs().get_int("progress", -1), 3);
        host.frames(3);
    }
    EXPECT_EQ(host_render->backdrop(), nullptr);
    EXPECT_EQ(&engine::World::current(), &host.world);
    engine::prefs().flush();
    EXPECT_EQ(read_text(engine::prefs().path()), bytes);
}

TEST(BackdropWorld, KeepsItsOwnGameStateWhileTheHostKeepsTheirs) {
    treadfire::testing::HeadlessWorld host;
    engine::SceneTable::register_global(
        "hitter", [](engine::World& w) { w.create("Hitter").add_component<Hitter>(); });
    host.world.state<Tally>().hits = 40;
    {
        engine::BackdropWorld backdrop(host.world, 7);
        EXPECT_EQ(backdrop.world().state<Tally>().hits, 0);
        ASSERT_TRUE(backdrop.load_scene("hitter"));
        for (int i = 0; i < 4; ++i) backdrop.frame(1.0 / 60.0);
        EXPECT_EQ(backdrop.world().state<Tally>().hits, 3);
        EXPECT_EQ(host.world.state<Tally>().hits, 40);
    }
    EXPECT_EQ(host.world.state<Tally>().hits, 40);
}

}  // namespace
