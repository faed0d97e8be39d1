// SPDX-License-Identifier: MIT
// The editor driven through the scenario runner as a player drives it: a
// level made on the grid, a mistake undone, a problem that keeps the level
// from being played, a test play and back, the bot's try, a save under a
// typed name, and the level found again in MY LEVELS and reopened.
#include <gtest/gtest.h>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "editor/EditorScreen.hpp"
#include "editor/EditorState.hpp"
#include "editor/MyLevelsList.hpp"
#include "engine/app/App.hpp"
#include "engine/app/ScenarioRunner.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/ui/Text.hpp"
#include "templates/CommandLineLevel.hpp"

namespace treadfire::editor {
namespace {

// One app for the whole session; each step is a script of its own.
class EditorRunTest : public ::testing::Test {
protected:
    void SetUp() override { open_app(dir); }

    // The game on `data`, in the editor; a run before it ends first.
    void open_app(const treadfire::testing::TestDir& data, GameFlags flags = {}) {
        app.reset();
        engine::Options o;
        o.headless = true;
        o.data_dir = data.string();
        o.scene = "editor";
        app = std::make_unique<engine::App>(o, game_hooks(flags));
        std::string error;
        ASSERT_TRUE(app->start(error)) << error;
    }
    engine::OsServices& os() { return *world().system<engine::OsServices>(); }
    // Whether the name's keys are on the screen.
    bool keys_up() {
        auto* screen = world().find_object_of_type<EditorScreen>();
        return screen && screen->namePanel.get() && screen->namePanel->active_self();
    }

    void play(const std::string& script) {
        engine::ScenarioRunner runner;
        std::string error;
        ASSERT_TRUE(runner.load_text(script, error)) << error;
        ASSERT_EQ(runner.run(*app), 0) << runner.error();
    }

    engine::World& world() { return app->world(); }
    EditorState& state() { return world().state<EditorState>(); }
    std::string grid() {
        const MapDocument& d = state().editor.document();
        std::string out;
        for (int r = 0; r < d.height(); ++r) {
            for (int c = 0; c < d.width(); ++c) out += d.at({c, r});
            out += "\n";
        }
        return out;
    }

    treadfire::testing::TestDir dir{"editor_run"};  // these outlive the app
    treadfire::testing::TestDir fresh{"editor_run_fresh"};
    std::unique_ptr<engine::App> app;
};

// A start, a spawner and three spawn points, a line of bricks and two
// barrels, on the new level's bordered 16 x 14 arena.
const char* kMakeLevel =
    "frames 2\n"
    "click Piece_start\nframes 2\nclick Cell_7_11\nframes 2\n"
    "click Piece_spawner\nframes 2\nclick Cell_7_3\nframes 2\n"
    "click Piece_spawn_a\nframes 2\nclick Cell_3_2\nframes 2\n"
    "click Piece_spawn_b\nframes 2\nclick Cell_7_2\nframes 2\n"
    "click Piece_spawn_c\nframes 2\nclick Cell_12_2\nframes 2\n"
    "click Piece_brick2\nframes 2\nclick Tool_line\nframes 2\n"
    "touch down 0 @Cell_3_6\nframes 2\ntouch move 0 @Cell_6_6\nframes 2\ntouch up 0\nframes 2\n"
    "click Piece_barrel\nframes 2\nclick Tool_paint\nframes 2\n"
    "click Cell_10_8\nframes 2\nclick Cell_11_8\nframes 2\n"
    // A rock by mistake, taken back, put back and taken back again.
    "click Piece_rock\nframes 2\nclick Cell_5_9\nframes 2\n"
    "click EditorUndo\nframes 2\nclick EditorRedo\nframes 2\nkey left_ctrl down\nkey z\n"
    "frames 2\nkey left_ctrl up\nframes 2\n";

const char* kLevelGrid =
    "################\n"
    "#..............#\n"
    "#..a...b....c..#\n"
    "#......S.......#\n"
    "#..............#\n"
    "#..............#\n"
    "#..2222........#\n"
    "#..............#\n"
    "#.........XX...#\n"
    "#..............#\n"
    "#..............#\n"
    "#......P.......#\n"
    "#..............#\n"
    "################\n";

TEST_F(EditorRunTest, ALevelMadeOnTheGridIsTestedWonByTheBotSavedAndReopened) {
    play(kMakeLevel);
    EXPECT_EQ(grid(), kLevelGrid);
    EXPECT_TRUE(state().editor.playable());
    EXPECT_EQ(state().editor.redo_steps(), 1u);
    const std::size_t steps = state().editor.undo_steps();

    // A spawn point by the border is marked on its cell and stops a test play.
    play(
        "click Piece_spawn_c\nframes 2\nclick Cell_14_2\nframes 2\n"
        "click EditorTestPlay\nframes 3\n");
    EXPECT_EQ(world().scene_name(), "editor");
    EXPECT_NE(state().status.find("next to the border"), std::string::npos) << state().status;
    engine::GameObject* mark = world().find("Cell_14_2")->find_child("Mark");
    EXPECT_TRUE(mark && mark->active_self());
    // The line under the grid takes the cursor to the problem's cell.
    play("key s\nframes 2\nkey s\nframes 2\nclick EditorProblems\nframes 2\n");
    EXPECT_EQ(state().cursor, glm::ivec2(14, 2));
    play("click EditorUndo\nframes 2\n");
    ASSERT_TRUE(state().editor.playable());

    // Test play, and back through the pause menu to the editor as it was.
    play(
        "click EditorTestPlay\nseconds 2\nclick ButtonStartGame\nseconds 1\n"
        "click PauseButton\nseconds 1\nclick ExitButtonEvent\nseconds 1\n");
    EXPECT_EQ(world().scene_name(), "editor");
    EXPECT_EQ(grid(), kLevelGrid);
    EXPECT_EQ(state().editor.undo_steps(), steps);

    play("click EditorBotTry\nseconds 20\n");
    EXPECT_TRUE(state().bot.ran);
    EXPECT_TRUE(state().bot.won);
    EXPECT_GT(state().bot.seconds, 0.0);
    EXPECT_GT(state().bot.difficulty, 0.0);

    // Named from the keys, then saved.
    play(
        "click EditorName\nframes 2\nkey a\nframes 2\nkey r\nframes 2\nkey e\nframes 2\nkey n\n"
        "frames 2\nkey a\nframes 2\n"
        "key enter\nframes 3\nclick EditorSave\nframes 2\n");
    const std::filesystem::path file = dir.path() / "levels/custom/arena.map";
    ASSERT_TRUE(std::filesystem::exists(file)) << state().status;
    EXPECT_EQ(treadfire::testing::read_file(file), state().editor.document().text());

    // Listed in MY LEVELS, and opened again from there.
    play(
        "click EditorBack\nseconds 3\nclick OPEN_SELECT_SESONS\nseconds 2\n"
        "click OPEN_MY_LEVELS\nseconds 1\n");
    auto* list = world().find_object_of_type<MyLevelsList>();
    ASSERT_NE(list, nullptr);
    engine::GameObject* row = world().find("MyLevel_1");
    ASSERT_TRUE(row && row->active_in_hierarchy());
    EXPECT_EQ(row->find_child("Name")->get_component<engine::Text>()->text, "arena");
    state().editor.open(MapDocument::blank(), "other");  // nothing of the session is left
    play("click MyLevel_1_Edit\nseconds 1\n");
    EXPECT_EQ(world().scene_name(), "editor");
    EXPECT_EQ(state().editor.name(), "arena");
    EXPECT_EQ(grid(), kLevelGrid);
    EXPECT_EQ(state().saved_text, treadfire::testing::read_file(file));
}

TEST_F(EditorRunTest, ALevelTravelsAsACodeToAFreshDataFolderAndABadCodeChangesNothing) {
    play(kMakeLevel);
    // A level with a problem is not shared.
    play(
        "click Piece_spawn_c\nframes 2\nclick Cell_14_2\nframes 2\nclick EditorExport\nframes 2\n");
    EXPECT_EQ(os().clipboard_text(), "");
    play("click EditorUndo\nframes 2\nclick EditorExport\nframes 2\n");
    const std::string code = os().clipboard_text();
    ASSERT_EQ(code.rfind("TF1", 0), 0u) << code;

    open_app(fresh);
    ASSERT_TRUE(state().editor.undo_steps() == 0 && grid() != kLevelGrid);
    const std::string before = state().editor.document().text();
    struct Bad {
        std::string pasted;
        const char* said;  // part of the one sentence
    };
    std::string damaged = code;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'a' ? 'b' : 'a';
    for (const Bad& bad : {Bad{"", "no level code"}, Bad{damaged, "code:1:"},
                           Bad{code.substr(0, code.size() - 4), "code:1:"}}) {
        SCOPED_TRACE(bad.pasted);
        os().set_clipboard_text(bad.pasted);
        play("frames 2\nclick EditorImport\nframes 2\n");
        EXPECT_NE(state().status.find(bad.said), std::string::npos) << state().status;
        EXPECT_EQ(state().status.find('\n'), std::string::npos) << state().status;
        EXPECT_EQ(state().editor.document().text(), before);
    }
    // Pasted as a chat would show it: broken over lines.
    os().set_clipboard_text(code.substr(0, 20) + "\n" + code.substr(20));
    play("click EditorImport\nframes 2\nclick EditorBotTry\nseconds 20\n");
    EXPECT_EQ(grid(), kLevelGrid);
    EXPECT_TRUE(state().bot.won);
    EXPECT_TRUE(state().editor.undo());  // the paste is one step
    EXPECT_EQ(state().editor.document().text(), before);
}

TEST_F(EditorRunTest, TheArenaShowsBehindTheEditorAndLeavingMidwayStopsItsWorlds) {
    play(kMakeLevel);
    play("click EditorView3d\nframes 5\n");
    EXPECT_TRUE(state().view_3d);
    EXPECT_FALSE(world().find("EditorGrid"));  // put away while the arena shows
    // An edit from the keys shows in the arena too; the bot's try takes its place.
    play("key f\nframes 3\nclick EditorBotTry\nframes 3\n");
    EXPECT_EQ(world().scene_name(), "editor");
    // Away to the menu while the bot plays, and the run ends in the editor's 3D view.
    play("click EditorBack\nseconds 1\n");
    EXPECT_EQ(world().scene_name(), "menu");
    EXPECT_FALSE(state().bot.ran);
    open_app(fresh);
    play("frames 2\nclick EditorView3d\nframes 3\n");
}

TEST_F(EditorRunTest, KeysPadAndMouseEachEditTheGridAndUndo) {
    const char* kKeysUndo = "key left_ctrl down\nkey z\nframes 2\nkey left_ctrl up\nframes 2\n";
    struct Row {
        const char* device;
        std::string script;  // a piece placed, then the device's undo
        glm::ivec2 cell;     // where the piece in hand lands
        char piece;
    };
    const Row rows[] = {
        {"keys",
         std::string("key d\nframes 2\nkey d\nframes 2\nkey s\nframes 2\nkey ]\nframes 2\n"
                     "key f\nframes 2\n") +
             kKeysUndo,
         {3, 2},
         '3'},
        {"pad",
         "pad add\nframes 2\npad axis rightx 1\nseconds 0.2\npad axis rightx 0\nframes 2\n"
         "pad axis righty 1\nframes 2\npad axis righty 0\nframes 2\n"
         "pad button leftshoulder\nframes 2\npad axis triggerright 1\nframes 2\n"
         "pad axis triggerright 0\nframes 2\npad button x\nframes 2\n",
         {3, 2},
         '1'},
        {"mouse",
         std::string("mouse move 0.5 0.5\nframes 2\nmouse down\nframes 2\nmouse up\nframes 2\n") +
             kKeysUndo,
         {8, 7},
         '2'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.device);
        open_app(dir);
        play("frames 2\n" + row.script);
        EXPECT_EQ(state().editor.document().at(row.cell), '.') << grid();
        ASSERT_EQ(state().editor.redo_steps(), 1u);
        ASSERT_TRUE(state().editor.redo());
        EXPECT_EQ(state().editor.document().at(row.cell), row.piece) << grid();
    }
}

TEST_F(EditorRunTest, AFingerAndAPadNameALevelOnTheScreensKeys) {
    // No name yet: OK says why and the keys stay up.
    play("frames 2\nclick EditorName\nframes 2\nclick NameKeyOk\nframes 2\n");
    EXPECT_TRUE(keys_up());
    EXPECT_NE(state().status.find("needs a name"), std::string::npos) << state().status;
    play(
        "click NameKey_m\nframes 2\nclick NameKey_y\nframes 2\nclick NameKey_minus\nframes 2\n"
        "click NameKey_2\nframes 2\nclick NameKey_back\nframes 2\nclick NameKeyOk\nframes 2\n");
    EXPECT_EQ(state().editor.name(), "my-");
    EXPECT_FALSE(keys_up());

    // The pad: A on NAME opens the keys on OK; up to a key, A types it,
    // B leaves the name as it was; again, and down to OK, A takes the name.
    const std::string mid = (dir.path() / "mid.json").string();
    const char* wait = "frames 40\n";
    play(std::string("pad add\n") + wait + "pad button a\n" + wait + "pad button dpup\n" + wait +
         "pad button a\n" + wait + "pad button b\n" + wait + "dump " + mid + "\n" +
         "pad button a\n" + wait + "pad button dpup\n" + wait + "pad button a\n" + wait +
         "pad button dpdown\n" + wait + "pad button a\n" + wait);
    EXPECT_NE(treadfire::testing::read_file(mid).find("\"name\": \"my-\""), std::string::npos);
    EXPECT_FALSE(keys_up());
    EXPECT_EQ(state().editor.name().size(), 1u) << state().editor.name();
}

TEST_F(EditorRunTest, TheEditorOpensOnTheMapTheCommandLineGives) {
    const std::string header =
        "location: desert\nTYPE_TANKS: 0\nALLLEVEL: 3\nENEMY_ALL_TANKS: 1\nCname_next_level: menu\n"
        "name_next_level_save: LEVEL_1\nWinter_n: 0\nDesert_n: 0\nmusic: 0\ngrid:\n";
    const std::filesystem::path file = fresh.path() / "dunes.map";
    treadfire::testing::write_file(file, header + kLevelGrid);
    GameFlags flags;
    std::string error;
    flags.level = CommandLineLevel::read(file.string(), error);
    ASSERT_TRUE(flags.level) << error;
    open_app(dir, flags);
    play("frames 2\n");
    EXPECT_EQ(state().editor.name(), "dunes");
    EXPECT_EQ(grid(), kLevelGrid);
    EXPECT_EQ(state().editor.document().location(), Location::Desert);
    EXPECT_EQ(state().editor.undo_steps(), 0u);
}

TEST_F(EditorRunTest, ABrokenLevelFileIsNamedWithItsFaultAndNothingIsLost) {
    const std::string header =
        "location: forest\nTYPE_TANKS: 0\nENEMY_ALL_TANKS: 1\nCname_next_level: menu\n"
        "name_next_level_save: LEVEL_1\nWinter_n: 0\nDesert_n: 0\nmusic: 0\n";
    const std::string no_quota = header + "ALLLEVEL: 0\ngrid:\n" + kLevelGrid;
    const std::string ragged = header + "ALLLEVEL: 3\ngrid:\n#####\n#..#\n#####\n";
    const std::filesystem::path folder = dir.path() / "levels/custom";
    treadfire::testing::write_file(folder / "noquota.map", no_quota);
    treadfire::testing::write_file(folder / "ragged.map", ragged);
    const auto message = [this] {
        return world()
            .find("MyLevelsPanel")
            ->find_child("Message")
            ->get_component<engine::Text>()
            ->text;
    };

    play(
        "scene menu\nseconds 3\nclick OPEN_SELECT_SESONS\nseconds 2\nclick OPEN_MY_LEVELS\n"
        "seconds 1\nclick MyLevel_1_Play\nframes 3\n");
    EXPECT_EQ(world().scene_name(), "menu");
    EXPECT_NE(message().find("noquota.map:9:"), std::string::npos) << message();
    EXPECT_NE(message().find("can never be won"), std::string::npos) << message();
    play("click MyLevel_2_Edit\nframes 3\n");
    EXPECT_EQ(world().scene_name(), "menu");
    EXPECT_NE(message().find("ragged.map:12:5: row is 4 cells wide"), std::string::npos)
        << message();

    // One the editor can hold opens with its fault on the header's key.
    play("click MyLevel_1_Edit\nseconds 1\nclick EditorTestPlay\nframes 3\n");
    EXPECT_EQ(world().scene_name(), "editor");
    ASSERT_FALSE(state().editor.playable());
    EXPECT_EQ(state().editor.problems()[0].key, "ALLLEVEL");
    EXPECT_NE(state().status.find("can never be won"), std::string::npos) << state().status;
    EXPECT_EQ(treadfire::testing::read_file(folder / "noquota.map"), no_quota);
    EXPECT_EQ(treadfire::testing::read_file(folder / "ragged.map"), ragged);
}

}  // namespace
}  // namespace treadfire::editor
