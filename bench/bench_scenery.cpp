// SPDX-License-Identifier: MIT
// Tree merging in real levels, drawn offscreen at 1280x720 (SDL offscreen
// driver): the level waiting for its start button, frame after frame, with
// the trees merged into one object as the game does it (merged:1) and with
// every tree drawing on its own (merged:0, the merge undone after the
// start). Counters, per frame: draw calls (the shadow pass's included, and
// counted apart as shadow_draws), the part of them that the trees add
// (tree_draws, tree_shadow_draws: against frames with no tree shown), the
// level's trees, and render_ms, the main thread's time inside the renderer.
//
// SDL_VIDEODRIVER defaults to offscreen and ALSOFT_DRIVERS to null here.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "scenery/MeshCombineMy.hpp"

namespace {

const engine::GameHooks& hooks() {
    static const engine::GameHooks h = treadfire::game_hooks();
    return h;
}

// Trees drawn one by one (apart) or merged, or not at all.
enum class Trees { Apart, Merged, Hidden };
using Mergers = std::vector<treadfire::MeshCombineMy*>;
void show_trees(const Mergers& mergers, Trees how) {
    for (auto* m : mergers) {
        for (auto& tree : m->treesArray)
            if (tree) tree->set_active(how == Trees::Apart);
        if (auto* combined = m->combinedObj.get()) combined->set_active(how == Trees::Merged);
    }
}

int tree_count(const Mergers& mergers) {
    int n = 0;
    for (auto* m : mergers) n += static_cast<int>(m->treesArray.size());
    return n;
}

void LevelTrees(benchmark::State& state, const std::string& level) {
    const bool merged = state.range(0) != 0;
    engine::Options o;
    o.headless = true;
    o.gl = true;
    o.scene = level;
    o.data_dir = (std::filesystem::temp_directory_path() / "treadfire_bench_scenery").string();
    engine::App app(o, hooks());
    std::string error;
    if (!app.start(error) || !app.has_display()) {
        state.SkipWithError(("no level with offscreen GL: " + error).c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) app.step();  // built, started, merged
    engine::World& w = app.world();
    // Found while active; switching the merged object off hides them from searches.
    const Mergers mergers = w.find_objects_of_type<treadfire::MeshCombineMy>();
    const int trees = tree_count(mergers);
    const Trees how = merged ? Trees::Merged : Trees::Apart;
    show_trees(mergers, how);
    for (int i = 0; i < 30; ++i) app.step();  // uploads, steady state
    double render = 0.0, draws = 0.0, shadow_draws = 0.0;
    for (auto _ : state) {
        app.step();
        const engine::RenderStats& s = w.system<engine::RenderSystem>()->stats();
        render += s.render_ms;
        draws += s.draw_calls;
        shadow_draws += s.shadow_draw_calls;
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // The trees' share: frames with them against the frames just after,
    // without any, in turns (effects and texts vary the other draws a little).
    constexpr int pairs = 60;
    double with = 0.0, with_shadow = 0.0, bare = 0.0, bare_shadow = 0.0;
    for (int i = 0; i < pairs; ++i)
        for (Trees t : {how, Trees::Hidden}) {
            show_trees(mergers, t);
            app.step();
            const engine::RenderStats& s = w.system<engine::RenderSystem>()->stats();
            (t == how ? with : bare) += s.draw_calls;
            (t == how ? with_shadow : bare_shadow) += s.shadow_draw_calls;
        }
    state.counters["draw_calls"] = draws / n;
    state.counters["shadow_draws"] = shadow_draws / n;
    state.counters["tree_draws"] = (with - bare) / pairs;
    state.counters["tree_shadow_draws"] = (with_shadow - bare_shadow) / pairs;
    state.counters["trees"] = trees;
    state.counters["render_ms"] = render / n;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    for (const char* level : {"forest_01", "forest_02", "winter_19"})
        benchmark::RegisterBenchmark((std::string("LevelTrees/") + level).c_str(), LevelTrees,
                                     std::string(level))
            ->ArgName("merged")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
