// SPDX-License-Identifier: MIT
// The scenario runner against a small scene registered here: commands, the
// dump, errors with their line numbers, and repeatability.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/App.hpp"
#include "engine/app/ScenarioRunner.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"

using namespace engine;

namespace {

// A probe that run_script puts on the scene's root object. Each frame it copies what Input reports
// into its fields, and inspect() publishes them, so a test can read from the dump what a script
// command did. Presses are added up and states overwritten, which lets one dump at the end tell
// both how often and what last.
struct Counter : Behaviour {
    // Shared by every run in this process, so run_script sets it back to 0 before each one.
    static int CLASS_TOTAL;
    int touches_seen = 0;
    int escapes = 0;
    // What the pad, mouse and keys commands reached.
    int pad_a = 0, right_clicks = 0, q = 0, focus_lost = 0, pads = 0;
    // The held state in the latest frame, not a count, so it stays true as long as the key is
    // down.
    bool shift = false;
    float left_x = 0, trigger = 0, second_x = 0;
    glm::vec2 cursor{0.0f};
    float wobble = 0;
    void on_frame() override {
        auto* in = world().system<Input>();
        // Only the Began phase counts, so a finger resting over several frames is one touch.
        for (auto& t : in->touches())
            if (t.phase == TouchPhase::Began) ++touches_seen;
        if (in->key_down(Key::Escape)) ++escapes;
        // The bool adds 0 or 1, and only in the frame of the press: holding the button for three
        // frames still gives 1.
        pad_a += in->pad_button_down(PadButton::A);
        right_clicks += in->mouse_button_down(1);
        q += in->key_down(Key::Q);
        focus_lost += in->focus_lost();
        shift = in->key(Key::LeftShift);
        pads = in->pad_count();
        // Read only while a pad is connected, so the last value outlives its removal and can be
        // dumped afterwards.
        if (in->pad_count()) left_x = in->pad_axis(PadAxis::LeftX);
        if (in->pad_count()) trigger = in->pad_axis(PadAxis::TriggerRight);
        // Pads are numbered from 0 here and from 1 in scripts: "pad 2" is index 1.
        if (in->pad_count() > 1) second_x = in->pad_axis_on(1, PadAxis::LeftX);
        if (in->mouse_moved()) cursor = in->mouse_position();
        // A fresh random draw every frame makes the dump depend on the seed, which
        // SameSeedSameDump relies on.
        wobble = random_range(0.0f, 100.0f);
        ++CLASS_TOTAL;
        // Puts a value in the preference store as well, so the dump has an entry of that kind to
        // show.
        prefs().set_int("counter_frames", CLASS_TOTAL);
    }
    // The names given here become the JSON keys the tests search for; renaming one breaks those
    // searches.
    void inspect(Inspector& in) override {
        in.field("touches_seen", touches_seen);
        in.field("escapes", escapes);
        in.field("pad_a", pad_a);
        in.field("right_clicks", right_clicks);
        in.field("q", q);
        in.field("focus_lost", focus_lost);
        in.field("pads", pads);
        in.field("shift", shift);
        in.field("left_x", left_x);
        in.field("trigger", trigger);
        in.field("second_x", second_x);
        in.field("cursor", cursor);
        in.field("wobble", wobble);
    }
};
int Counter::CLASS_TOTAL = 0;
// Makes the static visible to the engine, so the dump lists it as "Counter.CLASS_TOTAL".
TF_STATIC(Counter, CLASS_TOTAL);

// Returns an empty directory. The process id in the name keeps test processes running side by side
// apart, and clearing it first removes leftovers from an earlier process with the same id.
std::filesystem::path temp_dir(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("tf_runner_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// A file that cannot be opened gives an empty string, so a dump that was never written shows up as
// a failed search in the caller.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The code is 2 when the App does not start, 3 when the script does not load, and otherwise what
// the runner returned; error holds the message of that same stage.
struct RunResult {
    int code;
    std::string error;
};

// Runs one script in a new App, from registration to result. It stops at the first stage that
// fails: start, then load, then run. Preferences in dir survive between calls, so a caller that
// needs a clean store must remove the file itself.
RunResult run_script(const std::filesystem::path& dir, const std::string& script,
                     std::uint64_t seed = 5) {
    Counter::CLASS_TOTAL = 0;
    Options o;
    o.headless = true;
    o.seed = seed;
    o.data_dir = dir.string();
    o.scene = "runner_test";
    GameHooks hooks;
    hooks.register_game = [] {
        SceneTable::register_global("runner_test", [](World& world) {
            auto& root = world.create("Root");
            root.add_component<Counter>();
            // A child with a position of its own gives the dump a nested object to show.
            world.create("Child", &root).transform().set_local_position({1, 2, 3});
        });
    };
    App app(o, hooks);
    std::string err;
    if (!app.start(err)) return {2, err};
    ScenarioRunner runner;
    // The script is loaded after the App has started, so a start error is reported ahead of any
    // script error.
    if (!runner.load_text(script, err)) return {3, err};
    int code = runner.run(app);
    return {code, runner.error()};
}

}  // namespace

TEST(ScenarioRunnerTest, CommandsDriveInputAndDumpShowsState) {
    auto dir = temp_dir("dump");
    auto dump = (dir / "state.json").string();
    // Two touches are expected: the tap, and finger 3, which is held for one frame before it
    // lifts. Escape is pressed once, and the half second gives that press frames in which to be
    // seen.
    auto r = run_script(dir,
                        "scene runner_test\n"
                        "tap 0.5 0.5   # a finger\n"
                        "frames 3\n"
                        "touch down 3 0.1 0.9\n"
                        "frames 1\n"
                        "touch up 3\n"
                        "key escape\n"
                        "seconds 0.5\n"
                        "dump " +
                            dump +
                            "\n"
                            "quit\n"
                            "frames 1000\n");
    ASSERT_EQ(r.code, 0) << r.error;
    std::string json = read(dump);
    EXPECT_NE(json.find("\"scene\": \"runner_test\""), std::string::npos);
    EXPECT_NE(json.find("\"touches_seen\": 2"), std::string::npos) << json;
    EXPECT_NE(json.find("\"escapes\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"Counter.CLASS_TOTAL\""), std::string::npos);
    EXPECT_NE(json.find("\"counter_frames\""), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"Child\""), std::string::npos);
    // quit ends the run: the trailing 1000 frames never ran.
    EXPECT_EQ(json.find("\"frame\": 10"), std::string::npos);
}

// Both pads, the mouse and the keys act in one script, and the dump is taken only after the pads
// are gone. So the axis values checked are the last ones Counter saw, while the pad count is
// already 0.
TEST(ScenarioRunnerTest, PadMouseAndKeyCommandsReachInputAsDevicesWould) {
    auto dir = temp_dir("devices");
    auto dump = (dir / "state.json").string();
    auto r = run_script(dir,
                        "scene runner_test\n"
                        "pad add\n"
                        "frames 1\n"
                        "pad button a\n"
                        "pad axis leftx -0.5\n"
                        "pad axis triggerright 1\n"
                        "pad 2 add\n"
                        "pad 2 axis leftx 0.25\n"
                        "mouse move 0.5 0.25\n"
                        "mouse down right\n"
                        "mouse up right\n"
                        "mouse down\n"
                        "mouse up left\n"
                        "key q\n"
                        "key left_shift down\n"
                        "frames 3\n"
                        "pad remove\n"
                        "pad 2 remove\n"
                        "frames 1\n"
                        "dump " +
                            dump + "\n");
    ASSERT_EQ(r.code, 0) << r.error;
    std::string json = read(dump);
    // The left click arrives as a touch and the right one as a mouse button, hence 1 each. Both
    // pads are removed before the same frame, so focus is lost once. Shift is never released and
    // stays true, while q was pressed once and counts once over three frames.
    for (const char* fact : {"\"pad_a\": 1", "\"right_clicks\": 1", "\"touches_seen\": 1",
                             "\"q\": 1", "\"shift\": true", "\"left_x\": -0.5", "\"trigger\": 1",
                             "\"focus_lost\": 1", "\"pads\": 0", "\"second_x\": 0.25"})
        EXPECT_NE(json.find(fact), std::string::npos) << fact << " in " << json;
    const auto cursor = json.find("\"cursor\"");
    // Needed before substr, which throws when the position is npos.
    ASSERT_NE(cursor, std::string::npos);
    // Looks only at the 60 characters from the key on, so an equal number elsewhere in the dump
    // cannot match. The values are 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    const std::string value = json.substr(cursor, 60);
    EXPECT_NE(value.find("640.0,"), std::string::npos) << "x is a fraction of 1280: " << value;
    EXPECT_NE(value.find("180.0\n"), std::string::npos) << "y is a fraction of 720: " << value;
}

TEST(ScenarioRunnerTest, BadLinesAndMissingObjectsStopWithTheirLine) {
    auto dir = temp_dir("errors");
    struct Case {
        // A std::string and not a C string, because one script contains a zero byte and is built
        // with its length, 14, so that the text after that byte is kept.
        std::string script;
        int code;
        std::string message;
    };
    for (const Case& c : {
             Case{"frames 2\nbogus 1\n", 3, "script:2: unknown command"},
             Case{"\n# comment\nframes x\n", 3, "script:3: frames"},
             Case{"touch down 12 0.5 0.5\n", 3, "script:1: touch: finger id"},
             Case{"key f13\n", 3, "script:1: key"},
             Case{"key left shift\n", 3, "script:1: key"},
             Case{"frames 1\npad button a\n", 3, "script:2: pad button: no pad"},
             Case{"pad add\npad add\n", 3, "script:2: pad add"},
             Case{"pad remove\n", 3, "script:1: pad remove"},
             Case{"pad add\npad button z\n", 3, "script:2: pad button: unknown button"},
             Case{"pad add\npad axis leftx 2\n", 3, "script:2: pad axis: expected a value"},
             Case{"pad add\npad axis sideways 0\n", 3, "script:2: pad axis: unknown axis"},
             Case{"pad add\npad remove\npad axis leftx 0\n", 3, "script:3: pad axis: no pad"},
             Case{"pad add\npad 2 button a\n", 3, "script:2: pad button: no pad"},
             Case{"pad 2 add\npad 2 add\n", 3, "script:2: pad add"},
             Case{"pad 3 add\n", 3, "script:1: pad: expected add, remove, button or axis: 3"},
             Case{"mouse move 0.5\n", 3, "script:1: mouse move"},
             Case{"mouse down middle\n", 3, "script:1: mouse down"},
             Case{"mouse wheel\n", 3, "script:1: mouse wheel"},
             Case{"mouse wheel up\n", 3, "script:1: mouse wheel"},
             Case{"mouse wiggle\n", 3, "script:1: mouse"},
             Case{"frames 1\nclick NoSuchButton\n", 3, "script:2: click"},
             Case{"scene not_a_scene\n", 3, "script:1: scene"},
             Case{"screenshot /tmp/x.png\n", 3, "script:1: screenshot"},
             // A byte order mark belongs to the file, not to its first command.
             Case{"\xEF\xBB\xBF"
                  "frames 1\nbogus\n",
                  3, "script:2: unknown command: bogus"},
             // Stray bytes are shown escaped (and whole); UTF-8 names as they are.
             Case{std::string("bo\0gus\xff\x1b[2J 1\n", 14), 3,
                  "script:1: unknown command: bo\\x00gus\\xff\\x1b[2J"},
             Case{"click \xd0\x9a\xd0\xbd\xd0\xbe\xd0\xbf\xd0\xba\xd0\xb0\n", 3,
                  "script:1: click: no visible UI object named "
                  "\"\xd0\x9a\xd0\xbd\xd0\xbe\xd0\xbf\xd0\xba\xd0\xb0\""},
             // Waits are bounded as a day, so a slip cannot hang the run.
             Case{"seconds 1e308\n", 3, "script:1: seconds: at most 86400: 1e308"},
             Case{"frames 86400001\n", 3, "script:1: frames: at most 86400000"},
         }) {
        auto r = run_script(dir, c.script);
        EXPECT_EQ(r.code, c.code) << c.script;
        // Only a part of the message is required, so the wording after it may change, but the line
        // number and command may not.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.script << " -> " << r.error;
    }
}

TEST(ScenarioRunnerTest, SameSeedSameDump) {
    auto dir = temp_dir("determinism");
    auto once = [&](const std::string& name, std::uint64_t seed) {
        // The last run may have left its preferences here, and the next would then start from a
        // different store. Removing a file that does not exist is no error, so the first call
        // works too.
        std::filesystem::remove(dir / PrefStore::file_name);
        auto path = (dir / name).string();
        auto r =
            run_script(dir, "scene runner_test\ntap 0.2 0.3\nframes 30\ndump " + path + "\n", seed);
        EXPECT_EQ(r.code, 0) << r.error;
        return read(path);
    };
    // Each run dumps to its own file, and the three run one after another from left to right.
    std::string a = once("a.json", 9), b = once("b.json", 9), c = once("c.json", 10);
    // Compares the whole text, so anything in the dump that depends on the clock, an address or
    // the file's name would break this.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);  // the seed reaches the game's random draws
}

// Takes parse_command_line through refused flags first, then a full set of good ones, then the
// limits of --dt.
TEST(CommandLineTest, RefusesBadFlagsWithExitCode2) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The --dt cases sit just outside the accepted range: 0.0009 is too short and 0.34 too long,
    // while the loop at the end accepts 0.001 and a third of a second. "--frames" comes last on
    // its line, so it has no value to take.
    for (const Case& c :
         {Case{{"--bogus"}, "unknown flag: --bogus"}, Case{{"--seed", "12x"}, "--seed"},
          Case{{"--dt", "-1"}, "--dt"}, Case{{"--dt", "1e-300"}, "--dt: expected seconds"},
          Case{{"--dt", "0.0009"}, "--dt"}, Case{{"--dt", "0.34"}, "--dt"},
          Case{{"--scene", ""}, "--scene: empty name"}, Case{{"--size", "100"}, "--size"},
          Case{{"--script", "/no/such/file"}, "/no/such/file"},
          Case{{"--frames"}, "--frames: missing value"},
          Case{{"--windowed", "--fullscreen"}, "choose one"}}) {
        // New options for each case, so nothing parsed from one line carries over to the next.
        Options o;
        std::string err;
        EXPECT_EQ(parse_command_line(c.args, o, err), ParseResult::Error) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    Options o;
    std::string err;
    ASSERT_EQ(parse_command_line({"--headless", "--seed", "7", "--dt", "0.02", "--size", "800x600",
                                  "--frames", "10"},
                                 o, err),
              ParseResult::Run);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.size, glm::ivec2(800, 600));
    EXPECT_EQ(*o.frames, 10u);
    EXPECT_TRUE(o.fixed_dt);
    // Fresh options again, since o already has fixed_dt set by the parse above.
    Options plain;
    ASSERT_EQ(parse_command_line({"--seed", "7"}, plain, err), ParseResult::Run);
    EXPECT_FALSE(plain.fixed_dt);  // a window paces frames by the clock
    for (const char* dt : {"0.001", "1e-3", "0.3333333333333333"})
        EXPECT_EQ(parse_command_line({"--dt", dt}, o, err), ParseResult::Run) << dt << ": " << err;
}

// Checks a game's flags along three paths: refused through run_main, accepted through
// parse_command_line, and printed by --help.
TEST(CommandLineTest, GameFlagsAreRefusedAndListedLikeTheEnginesOwn) {
    // The flag handlers write to these two through references, so they must outlive hooks.
    int speed = 0;
    bool mirror = false;
    GameHooks hooks;
    // Each entry gives the flag, the name of its value, its help text and its handler. An empty
    // value name means the flag takes none, so in "--mirror --speed 3" the word after --mirror is
    // read as the next flag. A handler returns false to refuse.
    hooks.flags = {
        {"--speed", "N", "how fast the toy runs",
         [&](const std::string& v, std::string& error) {
             // "0" parses but fails the second test, so it gets the same message as text that is
             // no number.
             if (parse_int(v, speed) && speed > 0) return true;
             // Only the reason is written here; the program name, the flag and the hint about
             // --help are put around it before it is printed.
             error = "expected a positive number: " + v;
             return false;
         }},
        {"--mirror", "", "draw it mirrored",
         [&](const std::string&, std::string&) { return mirror = true; }},
    };
    struct Run {
        int code;
        std::string out, err;
    };
    // Calls run_main as a shell would and returns its exit code with both output streams.
    auto run = [&](std::vector<std::string> args) {
        std::vector<char*> argv{const_cast<char*>("treadfire")};
        // The pointers lead into args, the lambda's own copy, which lives until run_main has
        // returned; args must not grow or shrink in between.
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        Run r;
        r.code = run_main(static_cast<int>(argv.size()), argv.data(), hooks);
        r.err = ::testing::internal::GetCapturedStderr();
        r.out = ::testing::internal::GetCapturedStdout();
        return r;
    };
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // The last case uses an engine flag, to show that both kinds are refused in the same form.
    for (const Case& c :
         {Case{{"--speed", "0"},
               "treadfire: --speed: expected a positive number: 0 (see --help)\n"},
          Case{{"--speed"}, "treadfire: --speed: missing value (see --help)\n"},
          Case{{"--seed", "x"}, "treadfire: --seed: not a whole number: x (see --help)\n"}}) {
        Run r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.err;
        // Compared whole, so an extra line on stderr fails as well.
        EXPECT_EQ(r.err, c.err);
    }
    Options o;
    std::string err;
    // The game's flags are passed in explicitly here, mixed with one of the engine's, and both
    // kinds must take effect in a single parse.
    ASSERT_EQ(parse_command_line({"--mirror", "--speed", "3", "--headless"}, o, err, hooks.flags),
              ParseResult::Run)
        << err;
    EXPECT_EQ(speed, 3);
    EXPECT_TRUE(mirror);
    EXPECT_TRUE(o.headless);

    Run help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    const auto seed = help.out.find("  --seed N            random seed");
    // One search across both lines, so the flags must follow each other in the order of
    // hooks.flags, with their help texts in the same column as the one for --seed.
    const auto game = help.out.find(
        "  --speed N           how fast the toy runs\n"
        "  --mirror            draw it mirrored\n");
    EXPECT_NE(seed, std::string::npos) << help.out;
    EXPECT_NE(game, std::string::npos) << help.out;
    // The game's flags are listed ahead of the line for --help and --version.
    EXPECT_LT(game, help.out.find("  --help, --version"));
}
