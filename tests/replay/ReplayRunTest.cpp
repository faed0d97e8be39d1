// SPDX-License-Identifier: MIT
// Whole runs: the bot plays a level while it is recorded, and the recording
// played into a fresh run reaches the same state at every check, and the
// same result. A replay tampered with reports where it parted; a replay
// carries its own map.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/app/ScenarioRunner.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "replay/ReplayPlayer.hpp"
#include "replay/ReplayRecorder.hpp"
#include "replay/ReplayViewer.hpp"
#include "replay/ReportRequest.hpp"
#include "replay/StateCheck.hpp"
#include "replay/ViewerChoice.hpp"
#include "replay/ViewerScene.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"

namespace {

using treadfire::replay::Replay;
using treadfire::replay::ReplayPlayer;
using treadfire::replay::ReplayRecorder;
using treadfire::replay::StateCheck;

engine::Options headless(const std::string& scene, std::uint64_t seed,
                         const treadfire::testing::TestDir& dir) {
    engine::Options o;
    o.headless = true;
    o.seed = seed;
    o.scene = scene;
    o.data_dir = dir.string();
    return o;
}

void run(engine::App& app) {
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    for (int i = 0; i < 60 * 600 && !app.should_stop(); ++i) app.step();
}

// The bot's run of a level, as recorded; `edit` may change the hooks first.
Replay record(const std::string& scene, std::uint64_t seed,
              const std::function<void(engine::GameHooks&)>& edit = {}) {
    treadfire::testing::TestDir dir("replay_record_" + scene);
    auto recorder = std::make_shared<ReplayRecorder>();
    engine::GameHooks hooks = treadfire::game_hooks({.autoplay = true}, nullptr, recorder);
    if (edit) edit(hooks);
    engine::App app(headless(scene, seed, dir), hooks);
    ::testing::internal::CaptureStdout();  // the bot's result line
    run(app);
    ::testing::internal::GetCapturedStdout();
    return recorder->replay();
}

struct Played {
    std::string out;  // what a headless --replay prints
    int exit_code = 0;
    std::optional<std::uint64_t> parted_at;
};

// Plays the replay as `--headless --replay` does, through its file's bytes.
Played play(const Replay& recorded) {
    std::string error;
    auto replay = Replay::from_bytes(recorded.to_bytes(), "test.tfr", error);
    EXPECT_TRUE(replay) << error;
    if (!replay) return {};
    treadfire::testing::TestDir dir("replay_play");
    auto player = std::make_shared<ReplayPlayer>(std::make_shared<const Replay>(*replay));
    engine::Options o = headless(replay->first_scene, replay->seed, dir);
    o.size = replay->size;
    engine::App app(o, treadfire::game_hooks({}, player));
    ::testing::internal::CaptureStdout();
    run(app);
    Played p;
    p.out = ::testing::internal::GetCapturedStdout();
    p.exit_code = player->exit_code();
    if (player->difference()) p.parted_at = player->difference_frame();
    return p;
}

struct Level {
    const char* scene;
    std::uint64_t seed;
};

void PrintTo(const Level& l, std::ostream* os) {
    *os << l.scene << " seed " << l.seed;
}

class BotRuns : public ::testing::TestWithParam<Level> {};

}  // namespace

TEST_P(BotRuns, ReplayOk) {
    const Replay r = record(GetParam().scene, GetParam().seed);
    ASSERT_EQ(r.results.size(), 1u);
    ASSERT_GT(r.checks.size(), 3u);
    ASSERT_TRUE(r.map_of(GetParam().scene));
    const Played p = play(r);
    EXPECT_EQ(p.exit_code, 0) << p.out;
    EXPECT_EQ(p.out, r.results[0].line + "\nreplay ok (" + std::to_string(r.frames.size()) +
                         " frames, " + std::to_string(r.checks.size()) + " checks)\n");
}

// Each location's first and last level; and a run where the bot's sensing
// between frames brought new debris into the physics world before the frame
// would have (a replay has to do the same at the same frames).
INSTANTIATE_TEST_SUITE_P(FirstAndLastOfEachLocation, BotRuns,
                         ::testing::Values(Level{"forest_01", 1}, Level{"forest_21", 1},
                                           Level{"winter_01", 1}, Level{"winter_21", 1},
                                           Level{"desert_01", 1}, Level{"desert_21", 1},
                                           Level{"forest_04", 2}));

TEST(ReplayRun, OneFlippedInputBitReportsTheFrameWhereTheStatePartedFirst) {
    Replay r = record("forest_01", 2);
    // The stick's first move after two seconds: the top bit of its x mantissa.
    std::size_t frame = 0;
    engine::InputEvent* move = nullptr;
    for (std::size_t i = 120; i < r.frames.size() && !move; ++i)
        for (auto& e : r.frames[i].input.events)
            if (e.type == engine::InputEvent::TouchMove) {
                move = &e, frame = i;
                break;
            }
    ASSERT_TRUE(move);
    std::uint32_t bits;
    std::memcpy(&bits, &move->pos.x, sizeof bits);
    bits ^= 1u << 22;
    std::memcpy(&move->pos.x, &bits, sizeof bits);

    const Played p = play(r);
    EXPECT_EQ(p.exit_code, 1);
    // The first check after that frame ran (frames count from 1) is where it shows.
    std::uint64_t first_check = 0;
    for (const auto& c : r.checks)
        if (c.frame > frame) {
            first_check = c.frame;
            break;
        }
    ASSERT_TRUE(p.parted_at);
    EXPECT_EQ(*p.parted_at, first_check);
    EXPECT_NE(p.out.find("replay differs at frame " + std::to_string(first_check)),
              std::string::npos)
        << p.out;
    // It names the object and the value that parted first.
    EXPECT_NE(p.out.find("the player's tank: TankController.bodyDirection is now ("),
              std::string::npos)
        << p.out;
    EXPECT_EQ(p.out.find("replay ok"), std::string::npos);
}

TEST(ReplayRun, AReplayPlaysItsOwnMapNotTheLevelFilesNow) {
    // The run plays forest_01 with a quota of two kills instead of the file's three.
    std::string shipped, error;
    ASSERT_TRUE(
        treadfire::LevelMap::read_text(treadfire::LevelMap::path_for("forest_01"), shipped, error))
        << error;
    std::string edited = shipped;
    const auto at = edited.find("ALLLEVEL: 3");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 11, "ALLLEVEL: 2");
    const Replay r = record("forest_01", 1, [&](engine::GameHooks& hooks) {
        auto setup = hooks.setup;
        hooks.setup = [setup, edited](engine::World& w, const engine::Options& o) {
            std::string why;
            auto build =
                treadfire::content::level_scene_from_text("forest_01", edited, "edited", why);
            ASSERT_TRUE(build) << why;
            w.scenes().register_scene("forest_01", std::move(*build));
            setup(w, o);
        };
    });
    ASSERT_EQ(r.results.size(), 1u);
    EXPECT_NE(r.results[0].line.find(" won "), std::string::npos);
    EXPECT_NE(r.results[0].line.find("kills 2 "), std::string::npos) << r.results[0].line;
    ASSERT_TRUE(r.map_of("forest_01"));
    EXPECT_EQ(*r.map_of("forest_01"), edited);

    EXPECT_EQ(play(r).exit_code, 0);
    // The same inputs on the map the files hold now part from the recording.
    Replay on_shipped = r;
    on_shipped.maps[0].second = shipped;
    EXPECT_EQ(play(on_shipped).exit_code, 1);
}

TEST(ReplayRun, ABugReportFromThePausePanelReplaysToTheStateItWasWrittenIn) {
    // A player drives a little, pauses and presses the panel's report button.
    treadfire::testing::TestDir dir("replay_report");
    engine::Options o = headless("forest_01", 5, dir);
    engine::App app(o, treadfire::game_hooks());
    engine::ScenarioRunner runner;
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    ASSERT_TRUE(
        runner.load_text("frames 30\nclick ButtonStartGame\nframes 30\nkey w down\n"
                         "frames 90\nkey w up\nkey space\nframes 20\nkey escape\n"
                         "frames 40\nclick ReportButton\nframes 5\n",
                         error))
        << error;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(runner.run(app), 0);
    const std::string said = ::testing::internal::GetCapturedStdout();
    const auto& req = app.world().state<treadfire::replay::ReportRequest>();
    ASSERT_FALSE(req.last_folder.empty()) << said;
    EXPECT_NE(said.find("bug report: " + req.last_folder), std::string::npos) << said;
    auto* note = app.world().find("ReportNote");
    ASSERT_TRUE(note);
    EXPECT_NE(note->get_component<engine::Text>()->text.find(req.last_folder), std::string::npos);
    namespace fs = std::filesystem;
    for (const char* file : {"replay.tfr", "treadfire.log", "settings.txt", "system.txt"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(req.last_folder) / file)) << file;

    auto report = Replay::load((fs::path(req.last_folder) / "replay.tfr").string(), error);
    ASSERT_TRUE(report) << error;
    // It ends on a check of the state the report was written in: the frame
    // of the button's press, and no later.
    ASSERT_FALSE(report->checks.empty());
    EXPECT_EQ(report->checks.back().frame, report->frames.size());
    EXPECT_LT(report->frames.size(), app.world().time().frame_count);
    const Played p = play(*report);
    EXPECT_EQ(p.exit_code, 0) << p.out;
    EXPECT_NE(p.out.find("replay ok"), std::string::npos) << p.out;
}

TEST(ReplayViewer, ShowsWhatWasPlayedAndSeeksBackToTheSameState) {
    const Replay r = record("forest_01", 1);
    ASSERT_GT(r.checks.size(), 5u);
    treadfire::testing::TestDir dir("replay_viewer");
    engine::GameHooks hooks = treadfire::game_hooks();
    auto setup = hooks.setup;
    auto shown = std::make_shared<const Replay>(r);
    hooks.setup = [setup, shown](engine::World& w, const engine::Options& o) {
        setup(w, o);
        w.state<treadfire::replay::ViewerChoice>().replay = shown;
    };
    engine::App app(headless(treadfire::replay::viewer_scene, 1, dir), hooks);
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    for (int i = 0; i < 3; ++i) app.step();
    auto* viewer = app.world().find_object_of_type<treadfire::replay::ReplayViewer>();
    ASSERT_TRUE(viewer);

    // Paused, the run stands still; a step is one frame of it.
    viewer->toggle_pause();
    const std::uint64_t held = viewer->frame();
    for (int i = 0; i < 10; ++i) app.step();
    EXPECT_EQ(viewer->frame(), held);
    viewer->step_frame();
    EXPECT_EQ(viewer->frame(), held + 1);
    // x4: four of the run's frames to each of the viewer's.
    viewer->set_speed(4.0f);
    viewer->toggle_pause();
    for (int i = 0; i < 15; ++i) app.step();
    EXPECT_NEAR(static_cast<double>(viewer->frame() - held - 1), 60.0, 1.0);

    // The state at a recorded check is the recorded one, reached forward
    // and again by seeking back to it.
    viewer->toggle_pause();
    const treadfire::replay::ReplayCheck& check = r.checks[4];
    viewer->seek(check.frame);
    ASSERT_EQ(viewer->frame(), check.frame);
    EXPECT_EQ(viewer->check_run(), check.state)
        << StateCheck::difference(check.state, viewer->check_run());
    viewer->seek(r.frames.size());
    EXPECT_EQ(viewer->frame(), r.frames.size());
    viewer->seek(check.frame);
    EXPECT_EQ(viewer->check_run(), check.state);

    // The free camera moves only what is drawn: play still sees its own
    // camera, and every check on the way agrees.
    viewer->toggle_camera();
    viewer->seek(r.checks[5].frame);
    EXPECT_TRUE(viewer->free_camera());
    EXPECT_FALSE(viewer->parted());
    viewer->seek(r.frames.size());
    EXPECT_FALSE(viewer->parted());
    viewer->back();
    app.step();
    EXPECT_EQ(app.world().scene_name(), "menu");
}
