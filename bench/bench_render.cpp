// SPDX-License-Identifier: MIT
// Renderer cost offscreen at 1280x720 (SDL offscreen driver, no X server):
//   EmptyFrame       clear and swap only
//   Arena/shadows:N/msaa:M  the full arena: 300 walls, 30 tanks, 500
//                    particles, trails and a HUD, with the sun's shadows off
//                    or on, multisampled M times (the default is 4)
// "CPU" is the main thread's time per frame (world frame, draw submission,
// swap); "Time" is wall time, including the GL driver's own threads where
// the frame ends in a finish. Counters: draw calls, triangles and
// instances of the last frame; render_ms, the main thread's time inside the
// renderer (with Mesa's software driver that is mostly its vertex work),
// and prepare_ms, the engine's own part of it (gathering, batching,
// sorting, building trails and texts). bench_render_baseline compares the
// renderer with a hand-written GL program drawing the same frame.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

namespace {

// A HUD's worth of quads: bars, two sticks, buttons and a line of glyphs.
void fill_hud(UiDrawList& ui) {
    ui.clear();
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 c) {
        ui.quads.push_back({{a, {b.x, a.y}, b, {a.x, b.y}}, {0, 0, 1, 1}, c, nullptr, false});
    };
    quad({20, 20}, {420, 50}, {0.1f, 0.1f, 0.1f, 0.6f});
    quad({24, 24}, {300, 46}, {0.9f, 0.2f, 0.2f, 1});
    quad({20, 60}, {420, 90}, {0.1f, 0.1f, 0.1f, 0.6f});
    quad({24, 64}, {350, 86}, {0.2f, 0.6f, 0.95f, 1});
    quad({60, 460}, {260, 660}, {1, 1, 1, 0.3f});
    quad({1020, 460}, {1220, 660}, {1, 1, 1, 0.3f});
    for (int i = 0; i < 4; ++i) {
        float x = 900.0f + static_cast<float>(i) * 90.0f;
        quad({x, 20}, {x + 80, 80}, {1, 0.85f, 0.3f, 0.9f});
    }
    for (int i = 0; i < 120; ++i) {
        float x = 450.0f + static_cast<float>(i % 40) * 9.0f;
        float y = 20.0f + static_cast<float>(i / 40) * 16.0f;
        quad({x, y}, {x + 7, y + 12}, {1, 1, 1, 1});
    }
}

void run(benchmark::State& state, const std::function<void(World&, RenderSystem&)>& build) {
    GlWorld g({1280, 720});
    if (!g.display) {
        state.SkipWithError(("no offscreen GL: " + g.error).c_str());
        return;
    }
    build(*g.world, g.rs());
    // Warm up: uploads, particle systems filled.
    for (int i = 0; i < 90; ++i) g.frame();
    glFinish();
    double prepare = 0.0, render = 0.0;
    for (auto _ : state) {
        g.frame();
        glFinish();
        prepare += g.rs().stats().prepare_ms;
        render += g.rs().stats().render_ms;
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["prepare_ms"] = prepare / n;
    state.counters["render_ms"] = render / n;
    const RenderStats& s = g.rs().stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["shadow_draws"] = s.shadow_draw_calls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["instances"] = s.instances;
}

void EmptyFrame(benchmark::State& state) {
    run(state, [](World& w, RenderSystem&) { add_game_camera(w); });
}

void Arena(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    const int msaa = static_cast<int>(state.range(1));
    run(state, [shadows, msaa](World& w, RenderSystem& rs) {
        arena(w);
        rs.settings().shadows = shadows;
        rs.settings().msaa_samples = msaa;
        fill_hud(rs.ui_draw_list());
    });
}

}  // namespace

BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(Arena)
    ->ArgNames({"shadows", "msaa"})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
