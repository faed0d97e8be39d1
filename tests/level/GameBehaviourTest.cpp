// SPDX-License-Identifier: MIT
// A behaviour reads the world it belongs to: its level, player and menu
// state, its store view, its clock, its random source and its objects
// through handles, whichever world the engine made last (a menu's arena runs beside the menu, a
// replay would run beside the game).
#include <filesystem>

#include "GameWorld.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "level/GameBehaviour.hpp"

using namespace treadfire;
using treadfire::testing::GameWorld;

namespace {

struct Writer : GameBehaviour {
    int draw = -1;
    engine::Ref<engine::GameObject> mark;
    bool mark_found = false;
    void on_frame() override {
        mark_found = mark.get() && mark->name() == "Mark";
        ++level_state().ENEMY_ALL;
        player_state().ALL_ARMOR_BAR = static_cast<float>(time().frame_count);
        ++menu_state().backdrop_visits;
        prefs().set_int("writer_frames", level_state().ENEMY_ALL);
        draw = random_range(0, 1000);
    }
};

}  // namespace

TEST(GameBehaviour, ReadsItsOwnWorldWhileAnotherWasMadeLater) {
    GameWorld mine(7);
    engine::PrefStore view{std::filesystem::path()};
    mine.world.set_prefs_view(&view);
    Writer& w = mine.world.create("Writer").add_component<Writer>();
    w.mark = mine.world.create("Mark");

    GameWorld later(8);  // made last: what the engine runs by default
    later.frames(5);     // its clock runs ahead of mine
    mine.frames(3);

    EXPECT_TRUE(w.mark_found) << "a handle to an object of its own world";
    EXPECT_EQ(mine.level_state().ENEMY_ALL, 3);
    EXPECT_EQ(mine.player_state().ALL_ARMOR_BAR, 3.0f);
    EXPECT_EQ(mine.menu_state().backdrop_visits, 3);
    EXPECT_EQ(view.get_int("writer_frames", 0), 3);
    EXPECT_EQ(engine::prefs().get_int("writer_frames", 0), 0) << "the application's store";
    EXPECT_EQ(later.level_state().ENEMY_ALL, 0);
    EXPECT_EQ(later.player_state().ALL_ARMOR_BAR, 0.0f);
    EXPECT_EQ(later.menu_state().backdrop_visits, 0);

    // The third draw of a world seeded 7, taken from its own source.
    engine::World same_seed(7);
    for (int i = 0; i < 2; ++i) (void)same_seed.random().range(0, 1000);
    EXPECT_EQ(w.draw, same_seed.random().range(0, 1000));
}
