// SPDX-License-Identifier: MIT
// Effect objects sound where they appear: once when sound effects are on,
// not at all when they are off, and a clip started by two objects in one
// frame plays once (in step, two would be twice as loud). Each world keeps
// its own count of frames, so one world's blast never silences another's.
#include <gtest/gtest.h>

#include "GameWorld.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "templates/EffectTemplates.hpp"

namespace {

using treadfire::testing::GameWorld;

struct EffectSoundTest : ::testing::Test, GameWorld {
    std::size_t playing() { return world.system<engine::AudioSystem>()->playing_count(); }
};

TEST_F(EffectSoundTest, PlaysOnceWhenSoundIsOn) {
    struct Case {
        const char* name;
        int sound_enabled;
        int same_frame;   // explosions spawned together
        int later_frame;  // and one frame later
        std::size_t heard;
    } cases[] = {
        {"one", 1, 1, 0, 1},
        {"two at once play once", 1, 2, 0, 1},
        {"a frame apart both play", 1, 1, 1, 2},
        {"sound off", 0, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->set_int("sound_enabled", c.sound_enabled);
        const std::size_t before = playing();
        for (int i = 0; i < c.same_frame; ++i)
            world.spawn(treadfire::content::small_explosion_template(), {0, 0, 0});
        frames(1);
        for (int i = 0; i < c.later_frame; ++i)
            world.spawn(treadfire::content::small_explosion_template(), {0, 0, 0});
        frames(1);
        EXPECT_EQ(playing() - before, c.heard);
    }
}

// Two worlds at the same frame number: a blast in the first must not count
// as this frame's in the second (as when one test's world follows another's).
TEST_F(EffectSoundTest, EachWorldHearsItsOwnBlasts) {
    GameWorld other;
    other.frames(2);
    other.world.spawn(treadfire::content::small_explosion_template(), {0, 0, 0});
    frames(2);
    world.spawn(treadfire::content::small_explosion_template(), {0, 0, 0});
    const std::size_t before = playing();
    other.frames(1);
    frames(1);
    EXPECT_EQ(playing() - before, 1u);
}

}  // namespace
