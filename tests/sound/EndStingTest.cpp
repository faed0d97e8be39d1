// SPDX-License-Identifier: MIT
// A level's ending is heard: the win or the loss phrase as its panel comes
// up, when music is on.
#include <string>

#include "level/LevelFixture.hpp"
#include "level/LevelState.hpp"
#include "sound/EndSting.hpp"

using namespace treadfire;
using treadfire::testing::LevelFixture;

namespace {

// Plays a level to its win or its loss and looks at the audio source on the "EndSting" object.
// sting() searches for it at every call, since a pointer kept from one case could dangle once the
// level is reloaded.
class EndStingTest : public LevelFixture {
public:
    engine::AudioSource* sting() {
        engine::GameObject* o = find("EndSting");
        return o ? o->get_component<engine::AudioSource>() : nullptr;
    }
};

TEST_F(EndStingTest, ThePanelsPhraseOnceWhenMusicIsOn) {
    struct Case {
        const char* name;
        bool win;
        int music_enabled;
        const char* heard;  // "" for nothing
    } cases[] = {
        {"win", true, 1, "win_sting"},
        {"loss", false, 1, "lose_sting"},
        {"win, music off", true, 0, ""},
        {"loss, music off", false, 0, ""},
    };
    bool started = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the level loads, so the whole run has this case's setting.
        store->set_int("music_enabled", c.music_enabled);
        if (started)
            reload();
        else
            start_level();
        started = true;
        gameplay().StartGameOn();
        frames(1);
        ASSERT_NE(sting(), nullptr);
        // The loss is declared directly; the win goes through the enemy count, whose state must be
        // set before the call.
        if (c.win) {
            level_state().ENEMY_ALL = 0;
            level_state().FinishLevel = 1;
            gameplay().DecreaseEnemiesCount();
        } else {
            gameplay().SetGameOver(false, 1.5f);
        }
        // Silent at 1.9 s and playing at 2.2 s: the phrase has to begin between the two.
        seconds(1.9);
        EXPECT_FALSE(sting()->is_playing());  // the last blast rings out first
        seconds(0.3);
        const bool heard = *c.heard != '\0';
        EXPECT_EQ(sting()->is_playing(), heard);
        if (heard) {
            ASSERT_NE(sting()->clip, nullptr);
            EXPECT_EQ(sting()->clip->name(), c.heard);
            EXPECT_GT(sting()->volume, 0.0f);
        }
    }
}

}  // namespace
