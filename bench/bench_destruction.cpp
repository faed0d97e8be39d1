// SPDX-License-Identifier: MIT
// Destroying many objects in one frame: every object a rigid box resting on
// the floor (a contact pair) with a behaviour waiting in a sequence, as the
// crates, shells and debris of a level are. Half of them are children of one
// holder, as the bricks of an arena are. Only the frame that destroys them
// is timed, and the caches are emptied before it, so that every count starts
// as cold as a big one must (a small scene would otherwise sit in the cache
// and look cheaper for that alone). "ns_per_object" is the fastest of the
// runs divided by the count; it should stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/GameLayers.hpp"

using namespace engine;

namespace {

struct Waiter : Behaviour {
    int woke = 0;
    void on_start() override { start_sequence("wait", wait()); }
    Sequence wait() {
        co_await wait_seconds(1000.0);
        ++woke;
    }
};

struct Scene {
    World world;
    std::vector<GameObject*> doomed;

    explicit Scene(int count) {
        world.add_system<PhysicsWorld>();
        GameObject& floor = world.create("Floor");
        floor.set_layer(treadfire::GameLayers::Ground);
        floor.transform().set_position({0, -0.5f, 0});
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        floor.add_component<BoxCollider>().set_size({side * 1.5f + 4, 1, side * 1.5f + 4});
        GameObject& holder = world.create("Holder");
        for (int i = 0; i < count; ++i) {
            GameObject& o = world.create("Crate", i % 2 ? &holder : nullptr);
            o.set_layer(treadfire::GameLayers::Scenery);
            o.transform().set_position(
                {(i % side - side / 2) * 1.5f, 0.5f, (i / side - side / 2) * 1.5f});
            o.add_component<BoxCollider>();
            o.add_component<RigidBody>().set_mass(1.0f);
            o.add_component<Waiter>();
            doomed.push_back(&o);
        }
        // Starts the behaviours and settles the boxes onto the floor.
        for (int i = 0; i < 5; ++i) world.frame(0.02);
    }
};

// Larger than the last-level cache: walking it leaves none of a scene there.
void empty_caches() {
    static std::vector<char> junk(96 << 20, 1);
    long sum = 0;
    for (std::size_t i = 0; i < junk.size(); i += 64) sum += junk[i]++;
    benchmark::DoNotOptimize(sum);
}

void BM_DestroyInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double fastest = 1e30;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(count);
        empty_caches();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (GameObject* o : scene->doomed) scene->world.destroy(o);
        scene->world.frame(0.0);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        fastest = std::min(fastest, s);
        state.PauseTiming();
        if (scene->world.object_count() != 2) state.SkipWithError("objects left behind");
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_object"] = 1e9 * fastest / count;
}
BENCHMARK(BM_DestroyInOneFrame)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
