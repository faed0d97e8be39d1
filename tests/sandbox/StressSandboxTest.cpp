// SPDX-License-Identifier: MIT
// The stress arena keeps the load it promises for the whole run: its enemy
// tanks, live shells and brick chunks are topped up as they die, explode and
// expire, the bot plays without --autoplay, and the player's tank survives;
// --stress-scale multiplies the load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTable.hpp"
#include "level/GameFlags.hpp"
#include "level/Gameplay.hpp"
#include "player/TankController.hpp"
#include "sandbox/StressSandbox.hpp"

namespace {

using namespace treadfire;

TEST(StressSandboxTest, LoadStaysAtItsCountsWhileTheBotPlays) {
    // The scenes registered here must not shift the build indices of later tests.
    struct ClearScenes {
        ~ClearScenes() { engine::SceneTable::clear_globals(); }
    } clear_scenes;
    struct Case {
        double scale;  // --stress-scale
        sandbox::StressCounts want;
        std::vector<int> checkpoints;
    };
    // Checked at the start, after the bot pressed start, and once many of
    // the first shells have exploded and the first chunks have expired.
    for (const Case& c :
         {Case{1.0, {30, 300, 200}, {2, 120, 700}}, Case{0.5, {15, 150, 100}, {2, 120}}}) {
        treadfire::testing::TestDir dir{"stress_sandbox"};
        engine::Options o;
        o.headless = true;
        o.scene = sandbox::kStressScene;
        o.data_dir = dir.path().string();
        GameFlags flags;
        flags.stress_scale = c.scale;
        engine::App app(o, game_hooks(flags));
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        engine::World& w = app.world();
        for (int checkpoint : c.checkpoints) {
            while (w.time().frame_count < static_cast<std::uint64_t>(checkpoint)) app.step();
            SCOPED_TRACE("scale " + std::to_string(c.scale) + " frame " +
                         std::to_string(checkpoint));
            EXPECT_EQ(sandbox::living_enemies(w), c.want.enemies);
            EXPECT_GE(sandbox::live_shells(w), c.want.shells);
            // The arena's own bricks crumble too; their chunks count, so the
            // load holds its count (up to one brick's chunks over).
            EXPECT_GE(sandbox::debris_bodies(w), c.want.debris);
            EXPECT_LE(sandbox::debris_bodies(w), c.want.debris + 8);
        }
        auto* gameplay = w.find_object_of_type<Gameplay>();
        ASSERT_NE(gameplay, nullptr);
        EXPECT_TRUE(gameplay->isPlaying());
        auto* tank = w.find_object_of_type<TankController>();
        ASSERT_NE(tank, nullptr);
        EXPECT_TRUE(tank->alive());
    }
}

}  // namespace
