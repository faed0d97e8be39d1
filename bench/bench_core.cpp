// SPDX-License-Identifier: MIT
// Engine core costs: frame overhead of many behaviours beside a plain loop
// of virtual calls, and spawning/destroying a template.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

struct Empty : Behaviour {
    int n = 0;
    void on_frame() override { benchmark::DoNotOptimize(++n); }
};

// The plain loop's classes. There are two, as in any program with more
// than one kind of behaviour: with only one, the compiler sees every call's
// target, and the loop becomes the inlined body with no call at all.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void on_frame() = 0;
};
struct Plain : PlainBase {
    int n = 0;
    void on_frame() override { benchmark::DoNotOptimize(++n); }
};
struct OtherPlain : PlainBase {
    int n = 0;
    void on_frame() override { benchmark::DoNotOptimize(n += 2); }
};

constexpr int kCount = 10000;

// kCount objects, all but the last of one class, allocated one after another.
std::vector<std::unique_ptr<PlainBase>> plain_items() {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i + 1 < kCount; ++i) items.push_back(std::make_unique<Plain>());
    items.push_back(std::make_unique<OtherPlain>());
    return items;
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    auto items = plain_items();
    for (auto _ : state)
        for (auto& p : items) p->on_frame();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_WorldFrameEmptyBehaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < kCount; ++i) world.create("b").add_component<Empty>();
    world.time().time_scale = 0.0f;  // frame hooks only, no fixed steps
    world.frame(1.0 / 60.0);
    for (auto _ : state) world.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WorldFrameEmptyBehaviours);

// The same, with the behaviours allocated one after another (objects first):
// shows how much of the cost above is memory layout rather than dispatch.
void BM_WorldFrameEmptyBehavioursPacked(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(&world.create("b"));
    for (GameObject* o : objects) o->add_component<Empty>();
    world.time().time_scale = 0.0f;
    world.frame(1.0 / 60.0);
    for (auto _ : state) world.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WorldFrameEmptyBehavioursPacked);

// Both sides in the same iteration, one after the other, so that they share
// whatever the machine is doing at the time; "ratio" is world / plain. The
// behaviours are made as a scene makes them: each object, then its behaviour.
void BM_DispatchAgainstPlainLoop(benchmark::State& state) {
    auto items = plain_items();
    World world;
    for (int i = 0; i < kCount; ++i) world.create("b").add_component<Empty>();
    world.time().time_scale = 0.0f;
    world.frame(1.0 / 60.0);
    using Clock = std::chrono::steady_clock;
    double plain = 0.0, ours = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (auto& p : items) p->on_frame();
        auto t1 = Clock::now();
        world.frame(1.0 / 60.0);
        auto t2 = Clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        ours += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * kCount;
    state.counters["plain_ns"] = 1e9 * plain / n;
    state.counters["world_ns"] = 1e9 * ours / n;
    state.counters["ratio"] = plain > 0.0 ? ours / plain : 0.0;
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DispatchAgainstPlainLoop);

void BM_SpawnDestroy20ObjectTemplate(benchmark::State& state) {
    World world;
    Template t("tank", [](GameObject& root) {
        for (int i = 0; i < 19; ++i) root.world().create("part", &root).add_component<Empty>();
        root.add_component<Empty>();
    });
    for (auto _ : state) {
        GameObject& g = world.spawn(t, {1, 0, 1});
        world.destroy(&g);
        world.frame(0.0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnDestroy20ObjectTemplate);

}  // namespace

BENCHMARK_MAIN();
