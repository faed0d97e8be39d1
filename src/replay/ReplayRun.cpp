// SPDX-License-Identifier: MIT
#include "replay/ReplayRun.hpp"

#include "GameRegistry.hpp"
#include "engine/app/BackdropWorld.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "replay/Replay.hpp"
#include "replay/ReplayPlayer.hpp"

namespace treadfire::replay {

// Lets a run share one process with its host by swapping application-wide values: take copies the
// settings and statics, put writes them back, and as_run wraps work for the run between the two.
// The constructor prepares the run's starting values, hooks and world, and step then plays one
// frame with the player's delta. Work that reads or changes those values for the run has to go
// through as_run, or it would touch the host's.
ReplayRun::AppWide ReplayRun::AppWide::take() {
    AppWide a;
    a.settings = game_settings();
    for (const engine::Statics::Entry& e : engine::Statics::sorted()) a.statics.push_back(e.save());
    return a;
}

void ReplayRun::AppWide::put() const {
    game_settings() = settings;
    const auto entries = engine::Statics::sorted();
    // Values are matched to entries by position, so sorted() has to give the same order here as in
    // take.
    for (std::size_t i = 0; i < entries.size() && i < statics.size(); ++i)
        entries[i].restore(statics[i]);
}

void ReplayRun::as_run(const std::function<void()>& f) {
    // Taken afresh on each call, so what the host changed since the last one is kept. Calls must
    // not nest: an inner one would save the run's values as the host's.
    host_ = AppWide::take();
    run_.put();
    f();
    run_ = AppWide::take();
    host_.put();
}

ReplayRun::ReplayRun(engine::World& host, std::shared_ptr<const Replay> replay, bool drawn)
    : player_(std::make_shared<ReplayPlayer>(replay)) {
    // The run starts from what a fresh process holds, as the recorded one did.
    host_ = AppWide::take();
    engine::Statics::restore_start_values();
    game_settings() = GameSettings{};
    run_ = AppWide::take();
    host_.put();
    hooks_ = game_hooks({}, player_);
    auto* host_rs = host.system<engine::RenderSystem>();
    // Read before the new world is built, so a run that is not drawn can hand the host its
    // backdrop back.
    engine::RenderSystem* shown = host_rs ? host_rs->backdrop() : nullptr;
    world_ = std::make_unique<engine::BackdropWorld>(host, replay->seed);
    if (host_rs && !drawn) host_rs->set_backdrop(shown);
    engine::Options o;
    o.headless = true;
    o.seed = replay->seed;
    o.scene = replay->first_scene;
    o.size = replay->size;
    as_run([&] {
        world_->inside([&](engine::World& w) {
            if (hooks_.setup) hooks_.setup(w, o);
        });
    });
    // Watched or proved, not printed: it plays on past a difference, quietly.
    player_->set_verbose(false);
    player_->set_stop_on_difference(false);
    world_->load_scene(replay->first_scene);
}

ReplayRun::~ReplayRun() {
    // The world is torn down under the run's values, so whatever its objects change on the way out
    // does not reach the host.
    as_run([this] { world_.reset(); });
}

void ReplayRun::step() {
    if (finished()) return;
    const double dt = player_->frame_time(1.0 / 60.0);
    as_run([&] {
        world_->frame(dt, hooks_.before_frame, [this](engine::World& run) {
            if (hooks_.after_frame) hooks_.after_frame(run);
        });
    });
}

bool ReplayRun::finished() const {
    return player_->finished();
}

engine::World& ReplayRun::world() {
    return world_->world();
}

void ReplayRun::inside(const std::function<void(engine::World&)>& f) {
    as_run([&] { world_->inside(f); });
}

}  // namespace treadfire::replay
