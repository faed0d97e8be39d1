// SPDX-License-Identifier: MIT
// Start-up and memory of the whole game, beside a bare baseline in the same
// run:
//   - start-up to the first level frame (App start with the game's hooks until
//     forest_01 has run its start hooks), headless and headless with offscreen
//     GL; baseline: the App starting an empty scene without the game's set-up;
//   - art generation, the sound effects and one music track (with its clip);
//   - peak memory (ru_maxrss) and the resident size after a level has run
//     `level_frames` frames with the autoplay bot; baseline: the same frames of
//     an empty scene, and a process that does nothing.
//
// Every measurement runs in a child process of its own: the art, the sounds
// and the music are made once per process and cached, and ru_maxrss only
// grows, so a child gives the cold cost and its own peak. The aims (first
// level frame under 1 s, under 200 MB) are checked in the table at the end.
//
// SDL_VIDEODRIVER defaults to offscreen and ALSOFT_DRIVERS to null here.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "GameRegistry.hpp"
#include "art/Art.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "sound/ClipFactory.hpp"
#include "sound/Music.hpp"
#include "sound/SoundClips.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int level_frames = 600;  // ten simulated seconds at 60 frames a second
constexpr const char* empty_scene = "bench_empty";
constexpr double aim_seconds = 1.0;
constexpr double aim_mb = 200.0;

// What a child sends back through its pipe.
struct Probe {
    bool ok = false;
    double seconds = 0.0;  // the measured span
    double frames = 0.0;   // frames stepped in it (level runs)
    double peak_mb = 0.0;  // ru_maxrss at the end
    double rss_mb = 0.0;   // resident size at the end
    char error[256] = {};
};

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

double rss_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages_total = 0, pages_resident = 0;
    statm >> pages_total >> pages_resident;
    return static_cast<double>(pages_resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs `body` in a child process with its output silenced and returns what it
// measured. The child leaves with _exit: background work (the music still
// rendering) is cut off rather than waited for.
Probe in_child(const std::function<void(Probe&)>& body) {
    Probe result;
    int fds[2];
    if (pipe(fds) != 0) {
        std::snprintf(result.error, sizeof result.error, "pipe: %s", std::strerror(errno));
        return result;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::snprintf(result.error, sizeof result.error, "fork: %s", std::strerror(errno));
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        Probe p;
        body(p);
        p.peak_mb = peak_mb();
        if (p.rss_mb == 0.0) p.rss_mb = rss_mb();
        [[maybe_unused]] ssize_t n = write(fds[1], &p, sizeof p);
        _exit(0);
    }
    close(fds[1]);
    ssize_t got = read(fds[0], &result, sizeof result);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof result)) {
        result = Probe{};
        std::snprintf(result.error, sizeof result.error, "the child died (status %d)", status);
    }
    return result;
}

std::string fresh_data_dir() {
    char pattern[] = "/tmp/treadfire_bench_XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp/treadfire_bench";
}

enum class Hooks { Bare, Game };

struct AppRun {
    Hooks hooks = Hooks::Game;
    bool gl = false;
    int frames_after_start = 0;  // > 0: then run this many frames with the bot
};

// App start until the first scene has run its start hooks, then optionally a
// stretch of frames with the bot: `seconds` is the start-up, or with a stretch
// the time of the stretch, and `rss_mb` the resident size after it.
void run_app(const AppRun& run, Probe& p) {
    const auto t0 = Clock::now();
    engine::GameHooks hooks;
    engine::Options o;
    if (run.hooks == Hooks::Game) {
        hooks = treadfire::game_hooks({.autoplay = run.frames_after_start > 0});
        o.scene = "forest_01";
    } else {
        hooks.register_game = [] {
            engine::SceneTable::register_global(empty_scene, [](engine::World&) {});
        };
        o.scene = empty_scene;
    }
    o.headless = true;
    o.gl = run.gl;
    o.seed = 7;
    const std::string dir = fresh_data_dir();
    o.data_dir = dir;
    // Never deleted: the child ends with _exit, and the App's teardown is no
    // part of the figures.
    auto* app = new engine::App(o, hooks);
    std::string error;
    if (!app->start(error)) {
        std::snprintf(p.error, sizeof p.error, "App start: %s", error.c_str());
    } else {
        auto& w = app->world();
        auto started = [&] { return w.scene_name() == o.scene && w.scene_started(); };
        for (int i = 0; i < 100 && !started(); ++i) app->step();
        p.seconds = since(t0);
        if (!started()) {
            std::snprintf(p.error, sizeof p.error, "%s did not start", o.scene.c_str());
        } else if (run.frames_after_start > 0) {
            const auto t1 = Clock::now();
            int n = 0;
            for (; n < run.frames_after_start && !app->should_stop(); ++n) app->step();
            p.frames = n;
            p.seconds = since(t1);
            p.rss_mb = rss_mb();
        }
        p.ok = p.error[0] == 0;
    }
    std::filesystem::remove_all(dir);
}

// Results by benchmark name, for the closing table.
std::map<std::string, Probe>& results() {
    static std::map<std::string, Probe> r;
    return r;
}

void measure(benchmark::State& state, const std::string& key,
             const std::function<void(Probe&)>& body) {
    Probe p;
    for (auto _ : state) {
        p = in_child(body);
        state.SetIterationTime(p.ok ? p.seconds : 0.0);
    }
    results()[key] = p;
    if (!p.ok) {
        state.SkipWithError(p.error[0] ? p.error : "failed");
        return;
    }
    state.counters["peak_MB"] = p.peak_mb;
    state.counters["rss_MB"] = p.rss_mb;
    if (p.frames > 0) state.counters["frames"] = p.frames;
}

#define TF_ONE_SHOT(fn) BENCHMARK(fn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)

// ---- baselines -------------------------------------------------------------

void BM_Baseline_Process(benchmark::State& state) {
    measure(state, "BM_Baseline_Process", [](Probe& p) { p.ok = true; });
}
TF_ONE_SHOT(BM_Baseline_Process);

void BM_Baseline_EmptyWorldFrame(benchmark::State& state) {
    measure(state, "BM_Baseline_EmptyWorldFrame", [](Probe& p) {
        const auto t0 = Clock::now();
        engine::World world;
        world.frame(1.0 / 60.0);
        p.seconds = since(t0);
        p.ok = true;
    });
}
TF_ONE_SHOT(BM_Baseline_EmptyWorldFrame);

// An App run, headless (argument 0) or headless with offscreen GL (1).
void app_bench(benchmark::State& state, const char* key, Hooks hooks, int frames) {
    const bool gl = state.range(0) != 0;
    state.SetLabel(gl ? "headless gl" : "headless");
    measure(state, std::string(key) + "/" + std::to_string(gl), [=](Probe& p) {
        run_app({hooks, gl, frames}, p);
    });
}

void BM_Baseline_AppStart(benchmark::State& state) {
    app_bench(state, "BM_Baseline_AppStart", Hooks::Bare, 0);
}
TF_ONE_SHOT(BM_Baseline_AppStart)->Arg(0)->Arg(1);

void BM_Baseline_EmptySceneFrames(benchmark::State& state) {
    app_bench(state, "BM_Baseline_EmptySceneFrames", Hooks::Bare, level_frames);
}
TF_ONE_SHOT(BM_Baseline_EmptySceneFrames)->Arg(0)->Arg(1);

// ---- the game ----------------------------------------------------------------

void BM_FirstLevelFrame(benchmark::State& state) {
    app_bench(state, "BM_FirstLevelFrame", Hooks::Game, 0);
}
TF_ONE_SHOT(BM_FirstLevelFrame)->Arg(0)->Arg(1);

void BM_LevelFramesWithBot(benchmark::State& state) {
    app_bench(state, "BM_LevelFramesWithBot", Hooks::Game, level_frames);
}
TF_ONE_SHOT(BM_LevelFramesWithBot)->Arg(0)->Arg(1);

void BM_ArtWarmUp(benchmark::State& state) {
    measure(state, "BM_ArtWarmUp", [](Probe& p) {
        const auto t0 = Clock::now();
        treadfire::art::warm_up();
        p.seconds = since(t0);
        p.ok = true;
    });
}
TF_ONE_SHOT(BM_ArtWarmUp);

void BM_SoundEffects(benchmark::State& state) {
    measure(state, "BM_SoundEffects", [](Probe& p) {
        const engine::World silent;  // no device: the clips as a headless run makes them
        const auto t0 = Clock::now();
        // As the game makes them: the bank and every clip, kept for the run.
        for (std::size_t i = 0; i < treadfire::sound::effect_count; ++i)
            benchmark::DoNotOptimize(
                treadfire::content::effect_clip(silent, static_cast<treadfire::sound::Effect>(i)));
        p.seconds = since(t0);
        p.ok = true;
    });
}
TF_ONE_SHOT(BM_SoundEffects);

void BM_MusicTrack(benchmark::State& state) {
    state.SetLabel("forest, with its clip");
    measure(state, "BM_MusicTrack", [](Probe& p) {
        const auto t0 = Clock::now();
        auto clip = treadfire::sound::make_clip("music", treadfire::sound::music_track(0));
        p.seconds = since(t0);
        p.rss_mb = rss_mb();  // with the clip
        p.ok = clip != nullptr;
        if (!p.ok) std::snprintf(p.error, sizeof p.error, "no clip");
    });
}
TF_ONE_SHOT(BM_MusicTrack);

// ---- the closing table -------------------------------------------------------

const Probe* find(const std::string& key) {
    auto it = results().find(key);
    return it == results().end() ? nullptr : &it->second;
}

void print_summary() {
    struct Row {
        const char* what;
        const char* game;
        const char* base;
        bool start_aim;  // the one-second aim applies to its time
    };
    const Row rows[] = {
        {"first level frame, headless", "BM_FirstLevelFrame/0", "BM_Baseline_AppStart/0", true},
        {"first level frame, headless gl", "BM_FirstLevelFrame/1", "BM_Baseline_AppStart/1", true},
        {"level run with the bot, headless", "BM_LevelFramesWithBot/0",
         "BM_Baseline_EmptySceneFrames/0", false},
        {"level run with the bot, headless gl", "BM_LevelFramesWithBot/1",
         "BM_Baseline_EmptySceneFrames/1", false},
        {"art warm-up", "BM_ArtWarmUp", "BM_Baseline_Process", false},
        {"sound effects (all, with clips)", "BM_SoundEffects", "BM_Baseline_Process", false},
        {"one music track (with its clip)", "BM_MusicTrack", "BM_Baseline_Process", false},
        {"empty World, one frame", "BM_Baseline_EmptyWorldFrame", "BM_Baseline_Process", false},
    };
    std::printf("\n%-38s %9s %8s %8s | %9s %8s %8s | %9s\n", "", "time ms", "peak MB", "rss MB",
                "base ms", "peak MB", "rss MB", "+peak MB");
    bool aims = true;
    int checked = 0;
    for (const Row& r : rows) {
        const Probe* g = find(r.game);
        const Probe* b = find(r.base);
        if (!g || !g->ok) {
            std::printf("%-38s %s\n", r.what, g ? g->error : "not run");
            continue;
        }
        std::printf("%-38s %9.1f %8.1f %8.1f", r.what, g->seconds * 1e3, g->peak_mb, g->rss_mb);
        if (b && b->ok)
            std::printf(" | %9.1f %8.1f %8.1f | %9.1f", b->seconds * 1e3, b->peak_mb, b->rss_mb,
                        g->peak_mb - b->peak_mb);
        const bool slow = r.start_aim && g->seconds >= aim_seconds;
        const bool big = g->peak_mb >= aim_mb;
        if (slow || big) aims = false;
        ++checked;
        std::printf("%s%s\n", slow ? "  over 1 s" : "", big ? "  over 200 MB" : "");
    }
    std::printf("level runs: %d frames after the first level frame; +peak: over the baseline\n",
                level_frames);
    std::printf("aims (first level frame < %.0f s, peak < %.0f MB) on the %d rows run: %s\n",
                aim_seconds, aim_mb, checked, aims ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_summary();
    return 0;
}
