// SPDX-License-Identifier: MIT
#pragma once
// The program: parses the command line, opens the data directory, log and
// preference store, installs the engine's subsystems into a World, lets the
// game set itself up, and runs the frame loop (window, headless or script).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/core/World.hpp"
#include "engine/display/Display.hpp"

namespace engine {

class FrameStats;
class PrefStore;

// What the game hands the engine. Empty fields take the engine's defaults.
struct GameHooks {
    // The window's title.
    std::string title;
    // The scene a run opens unless --scene names another; empty: build index 0.
    std::string first_scene;
    // Asked after register_game: a first scene the game's own flags chose
    // (a level given on the command line), or "" for first_scene. --scene
    // still comes first.
    std::function<std::string()> flag_scene;
    // The game's own flags, parsed with the engine's and listed by --help.
    std::vector<GameFlag> flags;
    // Said after "no display available (...)" when a window cannot open,
    // e.g. how to run the game headless instead.
    std::string no_display_hint;
    // Registers what the game brings: its scenes, in build order
    // (SceneTable::register_global), and its layer table (Layers::install).
    // Called first of all in App::start, on an empty scene list, so never for
    // --help or --version; what it logs reaches the log file once that opens.
    std::function<void()> register_game;
    // Called once the world and its subsystems exist, before the first scene.
    std::function<void(World&, const Options&)> setup;
    // Called every frame before the world runs (a bot may drive input here).
    std::function<void(World&)> before_frame;
    // Called every frame after before_frame with the frame's time; the world
    // runs for what it returns (a replay gives back the times it recorded).
    std::function<double(World&, double)> frame_time;
    // Called after every frame; returns false to end the run.
    std::function<bool(World&)> after_frame;
};

class App {
public:
    App(Options options, GameHooks hooks);
    ~App();

    // Runs until the window closes, the script ends or --frames is reached.
    // Returns the process exit code.
    int run();

    // Registers the scenes and checks the first one, then opens data dir,
    // log, prefs, world and display, and requests the first scene. run()
    // calls it; tests call it to drive the App themselves.
    bool start(std::string& error);
    // One frame: device events, the world's frame, drawing.
    void step();
    World& world() { return *world_; }
    const Options& options() const { return options_; }
    bool has_display() const { return display_ != nullptr; }
    bool screenshot(const std::string& path, std::string& error);
    void set_ads_mode(const std::string& mode);
    bool should_stop() const { return stop_; }
    // The --stats line, once; the destructor prints it unless done before
    // (the browser's App lives on after its run ends).
    void print_stats();

private:
    Options options_;
    GameHooks hooks_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<FrameStats> stats_;  // with --stats
    bool stats_printed_ = false;
    bool stop_ = false;
    std::chrono::steady_clock::time_point last_frame_{};
};

// main() of the game binary.
int run_main(int argc, char** argv, GameHooks hooks);

}  // namespace engine
