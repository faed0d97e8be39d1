// A headless level gets its music without waiting before its first frame: the
// playlist starts empty and takes the map's own track when it first picks one.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameRegistry.hpp"
#include "engine/app/App.hpp"
#include "engine/audio/AudioSource.hpp"
#include "level/MusicManagerS.hpp"

TEST(LevelSongs, HeadlessLevelTakesTheMapsTrackAtTheFirstPick) {
    engine::Options o;
    o.headless = true;
    o.scene = "forest_02";  // its map plays track 1
    auto dir = std::filesystem::path(::testing::TempDir()) / "level_songs";
    std::filesystem::remove_all(dir);
    o.data_dir = dir.string();
    engine::App app(o, treadfire::game_hooks({.autoplay = true}));
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    auto& w = app.world();
    while (!w.scene_started() && !app.should_stop()) app.step();
    auto* playlist = w.find_object_of_type<treadfire::MusicManagerS>();
    ASSERT_NE(playlist, nullptr);
    EXPECT_TRUE(playlist->songs.empty());
    EXPECT_TRUE(playlist->later_songs);

    ::testing::internal::CaptureStdout();  // the bot's result line
    for (int i = 0; i < 20 * 60 && playlist->songs.empty() && !app.should_stop(); ++i) app.step();
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(playlist->songs.size(), 1u);
    EXPECT_EQ(playlist->songs[0]->name(), "music_winter");
    EXPECT_FALSE(playlist->later_songs);
    auto* source = playlist->game_object().get_component<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, playlist->songs[0]);
}
