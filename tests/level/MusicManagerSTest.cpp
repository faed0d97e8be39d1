// SPDX-License-Identifier: MIT
// The level playlist: new songs only while the level runs.
#include "LevelFixture.hpp"
#include "level/LevelState.hpp"
#include "level/MusicManagerS.hpp"

using namespace treadfire;
using treadfire::testing::LevelFixture;

namespace {

class MusicTest : public LevelFixture {
public:
    void SetUp() override {
        LevelFixture::SetUp();
        level.songs = 1;
        level.song_seconds = 30.0f;
        start_level();
        store->set_int("music_enabled", 1);
        seconds(1.5);
        tap("ButtonStartGame");
    }
    engine::AudioSource& music() { return *gameplay().MusicGame; }
    void to_frame_after_multiple_of_150() {
        while (world.time().frame_count % 150 != 1) frames(1);
    }
};

}  // namespace

TEST_F(MusicTest, StartButtonPlaysAndTheNextSongWaitsForTheCheckFrame) {
    EXPECT_TRUE(music().is_playing());
    to_frame_after_multiple_of_150();
    music().stop();  // as if the song had just ended
    frames(148);
    EXPECT_FALSE(music().is_playing());
    frames(1);
    EXPECT_TRUE(music().is_playing());  // the one song repeats
}

TEST_F(MusicTest, NoNewSongStartsWhilePaused) {
    to_frame_after_multiple_of_150();
    music().stop();
    key(engine::Key::Escape);
    seconds(6.0);
    EXPECT_FALSE(music().is_playing());
    key(engine::Key::Escape);
    seconds(2.6);
    EXPECT_TRUE(music().is_playing());
}

TEST_F(MusicTest, MusicOffLeavesThePlaylistDisabledAndSilent) {
    store->set_int("music_enabled", 0);
    gameplay().MusicGameStop();  // as every way out of a level does
    reload();
    seconds(1.5);
    tap("ButtonStartGame");
    EXPECT_FALSE(gameplay().MusicManager1->enabled());
    seconds(5.0);
    EXPECT_FALSE(music().is_playing());
}

TEST_F(MusicTest, LevelEndStopsTheMusic) {
    gameplay().SetGameOver(false, 1.5f);
    EXPECT_EQ(level_state().START_MUSIC, 0);
    seconds(2.1);
    EXPECT_FALSE(music().is_playing());
}

class LaterSongsTest : public LevelFixture {};

// Songs still being made join at the first pick: frames before it never ask.
TEST_F(LaterSongsTest, TakenOnceAtTheFirstPick) {
    level.songs = 0;
    start_level();
    store->set_int("music_enabled", 1);
    auto song =
        engine::AudioClip::from_int16("later", std::vector<std::int16_t>(44100 * 30), 1, 44100);
    int asked = 0;
    MusicManagerS& playlist = *gameplay().MusicManager1;
    playlist.later_songs = [&] {
        ++asked;
        return std::vector<engine::AudioClipPtr>{song};
    };
    seconds(1.5);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(playlist.songs.empty());
    tap("ButtonStartGame");
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(playlist.songs.size(), 1u);
    engine::AudioSource& music = *gameplay().MusicGame;
    EXPECT_EQ(music.clip, song);
    EXPECT_TRUE(music.is_playing());
    music.stop();
    seconds(5.0);  // the next picks use the playlist as it is
    EXPECT_TRUE(music.is_playing());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(playlist.songs.size(), 1u);
}
