// SPDX-License-Identifier: MIT
#include "engine/app/App.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/app/ScenarioRunner.hpp"
#include "engine/app/StateDump.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/BackgroundWorker.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/SystemInfo.hpp"
#include "engine/input/Input.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/os/UserDirs.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Font.hpp"
#include "platform/app/FrameStats.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

App::App(Options options, GameHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

App::~App() {
    // Before the teardown, whose cost is no part of the run's figures.
    print_stats();
    display_.reset();
    world_.reset();
    set_prefs(nullptr);
    // Writes the saves still pending (the world's teardown may have made
    // one) while the log can still take a failure.
    prefs_.reset();
    Log::close_file();
}

void App::print_stats() {
    if (!stats_ || !world_ || stats_printed_) return;
    stats_printed_ = true;
    // Flushed, since a pipe reading them would wait for the exit.
    std::fputs(stats_->summary().c_str(), stdout);
    std::fflush(stdout);
}

bool App::start(std::string& error) {
    namespace fs = std::filesystem;
    if (options_.stats) stats_ = std::make_unique<FrameStats>();
    // The game registers first, on an empty scene list, so that a name that
    // is no scene is refused before anything is written; what the
    // registration logs waits for the log file.
    Log::hold_for_file();
    const UserDirs dirs = UserDirs::resolve(options_.data_dir);
    for (const std::string& line : SystemInfo::header_lines()) Log::note(line);
    Log::note("directories: " + dirs.describe());
    SceneTable::clear_globals();
    Statics::restore_start_values();
    if (hooks_.register_game) hooks_.register_game();
    register_engine_scenes();
    const SceneTable scenes;
    std::string wanted = options_.scene;
    if (wanted.empty() && hooks_.flag_scene) wanted = hooks_.flag_scene();
    if (wanted.empty()) wanted = hooks_.first_scene;
    const SceneTable::Scene* scene = wanted.empty() ? scenes.find(0) : scenes.find(wanted);
    if (!scene) {
        error =
            wanted.empty() ? "the game registered no scenes" : "--scene: no scene named " + wanted;
        return false;
    }
    const std::string first = scene->name;

    const fs::path& data = dirs.data;
    std::error_code ec;
    fs::create_directories(data, ec);
    std::error_code is_dir_ec;
    const bool have_data = fs::is_directory(data, is_dir_ec);
    std::string no_data;  // why this run saves nothing, when it is not a second copy
    if (!have_data) {
        const std::string why =
            str("cannot create the data directory ", data.string(), " (chosen by ",
                dirs.data_origin, "): ", ec ? ec.message() : std::string("not a directory"));
        // A folder named on the command line is the player's choice to fix;
        // one the environment chose is no reason to refuse to play.
        if (!options_.data_dir.empty()) {
            error = "--data-dir: " + why;
            return false;
        }
        no_data = why + "; this run will not save settings or progress";
    }
    // A second copy of the game on this directory leaves the files to the
    // first: it appends to the first one's log and saves nothing.
    prefs_ = std::make_unique<PrefStore>(have_data ? data / PrefStore::file_name : fs::path());
    const bool sole = !have_data || prefs_->lock_directory();
    if (sole && have_data) dirs.move_old_files();
    std::string log_path = options_.log_file, why;
    if (!options_.log_file.empty()) {
        if (!Log::open_file(log_path, LogOpen::Replace, LogLevel::Debug, why)) {
            error = "--log: cannot write " + log_path + ": " + why;
            return false;
        }
    } else {
        // The everyday log skips debug lines (some come every frame); --log keeps them.
        fs::create_directories(dirs.state, ec);
        log_path = (dirs.state / UserDirs::log_name).string();
        if (!Log::open_file(log_path, sole ? LogOpen::Rotate : LogOpen::Append, LogLevel::Info,
                            why)) {
            std::fprintf(stderr, "treadfire: cannot write the log %s (%s); going on without it\n",
                         log_path.c_str(), why.c_str());
            log_path.clear();
        }
    }
    Log::set_terminal_level(options_.verbose ? LogLevel::Debug : LogLevel::Info);
    // Every run lays out text (the UI builds its draw list headless too), so
    // the game does not run with text nobody could read.
    if (auto font = Font::default_font(); !font->valid()) {
        error = font->problem() + " (see --help: Data)";
        return false;
    }
    if (!sole)
        log_warning(str("another copy of the game is using ", data.string(),
                        "; this one will not save settings or progress"));
    if (!no_data.empty()) log_warning(no_data);
    if (!dirs.warning.empty()) log_warning(dirs.warning);
    if (!scene->build) {
        // Listed by the game but not built (its data was refused, say).
        error = "--scene: scene " + first + " is not built (" +
                (log_path.empty() ? std::string("the lines above say why") : "see " + log_path) +
                ")";
        return false;
    }

    prefs_->load();
    set_prefs(prefs_.get());

    world_ = std::make_unique<World>(options_.seed);
    world_->set_headless(options_.headless);
    world_->set_screen_size(options_.size);
    install_engine_systems(*world_, options_);

    if (!options_.headless || options_.gl) {
        DisplayOptions d;
        d.offscreen = options_.headless;
        d.fullscreen = options_.fullscreen;
        d.size = options_.size;
        d.title = hooks_.title;
        d.screenshot_dir = data / "screenshots";
        display_ = create_display(d, *world_, error);
        if (!display_) {
            if (!options_.headless) {
                error = "no display available (" + error + ")";
                if (!hooks_.no_display_hint.empty()) error += "; " + hooks_.no_display_hint;
            }
            return false;
        }
        world_->set_screen_size(display_->drawable_size());
        if (auto* os = world_->system<OsServices>()) os->set_screen(display_->screen_control());
    }
    if (hooks_.setup) hooks_.setup(*world_, options_);
    world_->load_scene(first);
    return true;
}

#ifdef __EMSCRIPTEN__
App* web_app = nullptr;  // for treadfire_state(), called from the page
#endif

namespace {
#ifdef __EMSCRIPTEN__
// The browser calls each frame when it is about to paint; a sleep would only
// stall the page.
constexpr bool browser_paced = true;

// Without threads, background work takes its turn between frames: in a task
// of its own, so that the browser shows the frame before the slice runs.
bool slice_queued = false;
void web_slice(void*) {
    slice_queued = false;
    BackgroundWorker::run_pending_slice();
}

void web_frame(void* app) {
    auto* a = static_cast<App*>(app);
    a->step();
    if (!slice_queued) {
        slice_queued = true;
        emscripten_async_call(web_slice, nullptr, 0);
    }
    if (!a->should_stop()) return;
    emscripten_cancel_main_loop();
    // A run that ends (--frames, a bot that is done) says where it ended,
    // and its figures: the App is never destroyed here.
    std::printf("state %s\n", state_line(a->world()).c_str());
    std::fflush(stdout);
    a->print_stats();
}
#else
constexpr bool browser_paced = false;
#endif
}  // namespace

void App::step() {
    if (stop_) return;
    if (stats_) stats_->begin_frame();
    double dt = options_.dt;
    auto& last = last_frame_;
    if (!options_.headless && !options_.fixed_dt) {
        auto now = std::chrono::steady_clock::now();
        dt = last.time_since_epoch().count() == 0
                 ? 1.0 / 60.0
                 : std::chrono::duration<double>(now - last).count();
        last = now;
    }
    if (display_ && !display_->poll(*world_)) stop_ = true;
    if (display_) world_->set_screen_size(display_->drawable_size());
    if (hooks_.before_frame) hooks_.before_frame(*world_);
    if (hooks_.frame_time) dt = hooks_.frame_time(*world_, dt);
    world_->frame(dt);
    if (display_) display_->render(*world_);
    if (hooks_.after_frame && !hooks_.after_frame(*world_)) stop_ = true;
    if (stats_) stats_->end_frame(dt);
    if (world_->quit_requested()) stop_ = true;
    if (options_.frames && world_->time().frame_count >= *options_.frames) stop_ = true;

    if (options_.headless && options_.realtime) {
        // Simulated time keeps pace with the wall clock, so a sound device
        // (a recording) hears the run as a player would.
        auto frame_end =
            last_frame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(options_.dt));
        if (last_frame_.time_since_epoch().count() == 0)
            frame_end = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(frame_end);
        last_frame_ = frame_end;
    } else if (!options_.headless && !browser_paced) {
        // The display's refresh rate or the player's fixed cap. Under vsync
        // the swap paces frames and the sleep only holds a driver that
        // ignores it, so it leaves headroom rather than miss a refresh.
        int fps = display_->frame_cap(world_->time().target_frame_rate);
        if (fps > 0) {
            auto budget = std::chrono::duration<double>((display_->vsync() ? 0.95 : 1.0) / fps);
            auto spent = std::chrono::steady_clock::now() - last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
}

bool App::screenshot(const std::string& path, std::string& error) {
    if (!display_) {
        error = "no renderer in this run (use --headless --gl)";
        return false;
    }
    return display_->screenshot(path, error);
}

void App::set_ads_mode(const std::string& mode) {
    set_engine_ads_mode(*world_, mode);
}

int App::run() {
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "treadfire: %s\n", error.c_str());
        return 2;
    }
    if (!options_.script.empty()) {
        ScenarioRunner runner;
        if (!runner.load_file(options_.script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 3;
        }
        return runner.run(*this);
    }
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: this returns at once and the App lives on
    // (run_main keeps it on the heap, as the stack unwinds here).
    web_app = this;
    emscripten_set_main_loop_arg(web_frame, this, 0, 1);
#endif
    while (!stop_) step();
    return 0;
}

int run_main(int argc, char** argv, GameHooks hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    switch (parse_command_line(args, options, error, hooks.flags)) {
        case ParseResult::Help:
            std::fputs(usage_text(hooks.flags).c_str(), stdout);
            return 0;
        case ParseResult::Version:
            std::printf("treadfire %s\n", TREADFIRE_VERSION);
            return 0;
        case ParseResult::Error:
            std::fprintf(stderr, "treadfire: %s (see --help)\n", error.c_str());
            return 2;
        case ParseResult::Run:
            break;
    }
    if (options.gl && !options.headless) {
        std::fprintf(stderr, "treadfire: --gl: only with --headless\n");
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // Never freed: the page runs it until it closes.
    auto* app = new App(std::move(options), std::move(hooks));
    return app->run();
#else
    App app(std::move(options), std::move(hooks));
    return app.run();
#endif
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's test asks for the state while the game runs (the brief line,
// or the whole dump with the UI's elements); the text stays valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* treadfire_state(int whole) {
    static std::string text;
    engine::App* app = engine::web_app;
    text = !app ? "" : whole ? engine::dump_state(app->world()) : engine::state_line(app->world());
    return text.c_str();
}
#endif
