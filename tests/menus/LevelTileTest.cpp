// SPDX-License-Identifier: MIT
// The level and location tiles show the stored records, dim what is locked
// with what opens it, and follow a change of language.
#include <gtest/gtest.h>

#include "engine/ui/Image.hpp"
#include "level/LevelRecord.hpp"
#include "level/PrefKeys.hpp"
#include "menus/LevelTile.hpp"
#include "menus/LocationCard.hpp"
#include "menus/MenuFixture.hpp"

using namespace treadfire;

namespace {

struct LevelTileTest : treadfire::testing::MenuFixture {
    // The store is filled between the base set-up, which provides it, and open_menu(), so the
    // tiles find the records when they are first shown. NewGame at 1 keeps the first start from
    // writing its reset values, which would lock level 2 again.
    void SetUp() override {
        MenuFixture::SetUp();
        auto& s = engine::prefs();
        s.set_int(keys::NewGame, 1);
        s.set_int(keys::forest_level(2), 0);
        LevelRun run;
        run.seconds = 41.25;
        // Both wins share one run, hence the same best time on two tiles; only the stars differ, 3
        // and 2.
        LevelRecord::keep_win(s, "forest_01", run, 3);
        LevelRecord::keep_win(s, "forest_02", run, 2);
        open_menu();
        tap("OPEN_SELECT_SESONS");
    }
    // The object must exist and carry a T, as neither pointer is checked. The reference is good
    // only while the menu scene stays loaded.
    template <class T>
    T& on(const std::string& name) {
        return *world.find(name)->get_component<T>();
    }
    // A star counts as lit when its colour equals the tile's own litStar.
    static int lit(const LevelTile& t) {
        int n = 0;
        for (const auto& s : t.stars) n += s->color == t.litStar ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(LevelTileTest, TilesShowRecordsAndWhatOpensTheLockedOnes) {
    const auto& forest = on<LocationCard>("OPEN_SESON_1");
    // 3 + 2 stars from SetUp, out of 21 levels with three stars each.
    EXPECT_EQ(forest.starsText->text, "5 / 63");
    EXPECT_TRUE(forest.starsRow->active_self());
    const auto& winter = on<LocationCard>("OPEN_SESON_2");
    EXPECT_EQ(winter.reasonText->text, "FINISH FOREST 21");
    EXPECT_EQ(winter.background->color, winter.lockedColor);
    EXPECT_FALSE(winter.starsRow->active_self());

    // Set on the running menu, not in the store; the winter card shows the effect when the
    // locations are next opened, checked at the end.
    menu().LOCATION_2 = 0;  // as when the menu found winter open
    tap("OPEN_SESON_1");
    struct Case {
        const char* key;
        bool locked;
        int stars;
        const char* best;
        const char* reason;
    };
    // A locked tile names the level before it, so 21 asks for 20. A nullptr means that text isn't
    // compared.
    for (const Case& c : {Case{"LEVEL_1", false, 3, "0:41.2", nullptr},
                          Case{"LEVEL_2", false, 2, "0:41.2", nullptr},
                          Case{"LEVEL_3", true, 0, nullptr, "FINISH FOREST 2"},
                          Case{"LEVEL_21", true, 0, nullptr, "FINISH FOREST 20"}}) {
        const auto& t = on<LevelTile>(c.key);
        EXPECT_EQ(t.lockIcon->active_self(), c.locked) << c.key;
        EXPECT_EQ(t.background->color, c.locked ? t.lockedColor : t.openColor) << c.key;
        EXPECT_EQ(t.reasonText->game_object().active_self(), c.locked) << c.key;
        EXPECT_EQ(t.record->active_self(), !c.locked) << c.key;
        if (c.reason) {
            EXPECT_EQ(t.reasonText->text, c.reason) << c.key;
        }
        if (c.best) {
            EXPECT_EQ(t.bestText->text, c.best) << c.key;
        }
        // The record is hidden on a locked tile, so the 0 stars in those rows are never compared.
        if (!c.locked) {
            EXPECT_EQ(lit(t), c.stars) << c.key;
        }
    }

    // The language changes on the main panel; the tiles follow when shown again.
    tap("BACK_SESON_1");
    // Two steps back, from the levels to the locations and then to the panel with the language
    // button.
    tap("BACK_SELECT_SESONS");
    tap("CHANGE_PEREVOD");
    tap("OPEN_SELECT_SESONS");
    EXPECT_EQ(on<LocationCard>("OPEN_SESON_3").reasonText->text, "ПРОЙДИТЕ: ЗИМА 21");
    EXPECT_EQ(on<LocationCard>("OPEN_SESON_2").reasonText->game_object().active_self(), false);
    tap("OPEN_SESON_1");
    EXPECT_EQ(on<LevelTile>("LEVEL_3").reasonText->text, "ПРОЙДИТЕ: ЛЕС 2");
}
