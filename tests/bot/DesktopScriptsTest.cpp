// SPDX-License-Identifier: MIT
// The scripts in tests/scripts win forest_01 with one kind of device each:
// the pad alone, the keyboard alone, mouse and keyboard. Each script presses
// the start button itself; the bot's hands then play through those devices
// only, which the test checks frame by frame on Input.
#include <gtest/gtest.h>

#include "GameRegistry.hpp"
#include "TestDirs.hpp"
#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "level/GameState.hpp"
#include "level/Gameplay.hpp"

namespace {

struct Used {
    int fingers = 0, clicks = 0, keys = 0, pads = 0;
    std::uint64_t started = 0;  // the frame the level began
};

struct ScriptRun {
    int code = -1;
    std::string out;
    Used used;
};

ScriptRun play(const std::string& script, treadfire::BotInput device,
               const char* scene = "forest_01") {
    treadfire::testing::TestDir dir("desktop_script_" + script);
    engine::Options o;
    o.headless = true;
    o.seed = 1;
    o.scene = scene;
    o.data_dir = dir.string();
    o.script = std::string(TREADFIRE_TEST_SCRIPTS) + "/" + script + ".script";
    engine::GameHooks hooks =
        treadfire::game_hooks({.autoplay = true, .levels = 1, .bot_input = device});
    ScriptRun run;
    auto after = hooks.after_frame;
    hooks.after_frame = [after, &run](engine::World& w) {
        const engine::Input& in = *w.system<engine::Input>();
        for (const engine::Touch& t : in.touches())
            if (t.phase == engine::TouchPhase::Began)
                ++(t.finger_id == engine::Input::mouse_finger_id ? run.used.clicks
                                                                 : run.used.fingers);
        for (engine::Key k : engine::named_keys()) run.used.keys += in.key_down(k);
        run.used.pads += in.pad_count() > 0;
        auto* g = w.find_object_of_type<treadfire::Gameplay>();
        if (!run.used.started && g && g->getGameState() == treadfire::GameState::Playing)
            run.used.started = w.time().frame_count;
        return after(w);
    };
    engine::App app(o, hooks);
    ::testing::internal::CaptureStdout();
    run.code = app.run();
    run.out = ::testing::internal::GetCapturedStdout();
    return run;
}

}  // namespace

TEST(DesktopScripts, EachWinsTheFirstForestLevelWithItsDevicesOnly) {
    using treadfire::BotInput;
    struct Case {
        const char* script;
        BotInput device;
        bool fingers, clicks, keys, pads;
    };
    for (const Case& c : {Case{"pad_only", BotInput::Pad, false, false, false, true},
                          Case{"keyboard_only", BotInput::Keys, false, false, true, false},
                          Case{"mouse_keyboard", BotInput::Mouse, false, true, true, false}}) {
        SCOPED_TRACE(c.script);
        ScriptRun r = play(c.script, c.device);
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find("forest_01 won"), std::string::npos) << r.out;
        EXPECT_EQ(r.used.fingers > 0, c.fingers);
        EXPECT_EQ(r.used.clicks > 0, c.clicks);
        EXPECT_EQ(r.used.keys > 0, c.keys);
        EXPECT_EQ(r.used.pads > 0, c.pads);
        // The script's own press (after frame 35) started it, not the bot's
        // tries every 20 frames (the one at 20 meets the level's black cover).
        EXPECT_GT(r.used.started, 35u);
        EXPECT_LT(r.used.started, 40u);
        std::printf("%s: %s", c.script, r.out.c_str());
    }
}

TEST(DesktopScripts, FromTheFirstStartThroughTheMenusWithOneKindOfDevice) {
    // A fresh data directory: the privacy policy first, the menu follows; the
    // script walks the focus to the first level and starts it.
    using treadfire::BotInput;
    struct Case {
        const char* script;
        BotInput device;
        bool clicks, keys, pads;
    };
    for (const Case& c : {Case{"pad_menus", BotInput::Pad, false, false, true},
                          Case{"keyboard_menus", BotInput::Keys, false, true, false},
                          Case{"mouse_keyboard_menus", BotInput::Mouse, true, true, false}}) {
        SCOPED_TRACE(c.script);
        ScriptRun r = play(c.script, c.device, "GDPR");
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find("forest_01 won"), std::string::npos) << r.out;
        EXPECT_EQ(r.used.fingers, 0) << "no touch anywhere, menus included";
        EXPECT_EQ(r.used.clicks > 0, c.clicks);
        EXPECT_EQ(r.used.keys > 0, c.keys);
        EXPECT_EQ(r.used.pads > 0, c.pads);
        EXPECT_GT(r.used.started, 0u);
        std::printf("%s: %s", c.script, r.out.c_str());
    }
}
