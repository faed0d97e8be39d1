// SPDX-License-Identifier: MIT
#pragma once
// A replay played inside another world's frame (engine::BackdropWorld), as
// the viewer shows it and the menu proves a best run: the run gets the
// game's own set-up and hooks with the replay's player, so it plays exactly
// as a headless --replay does. The application-wide settings (language,
// volumes, bindings) are the run's own while its frames run, starting from
// what a fresh process has, and the host's again between them.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/App.hpp"
#include "menus/GameSettings.hpp"

namespace engine {
class BackdropWorld;
class World;
}  // namespace engine

namespace treadfire::replay {

class Replay;
class ReplayPlayer;

class ReplayRun {
public:
    // `drawn`: the run is the host's backdrop (the viewer); else the host
    // keeps the one it had.
    ReplayRun(engine::World& host, std::shared_ptr<const Replay> replay, bool drawn);
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // One frame of the run (none once it is over).
    void step();
    bool finished() const;
    engine::World& world();
    ReplayPlayer& player() { return *player_; }
    const ReplayPlayer& player() const { return *player_; }
    // Runs `f` with the run's world current (its references resolve there).
    void inside(const std::function<void(engine::World&)>& f);

private:
    // The application-wide variables, the host's or the run's.
    struct AppWide {
        GameSettings settings;
        std::vector<std::any> statics;
        static AppWide take();
        void put() const;
    };
    // Runs `f` with the run's application-wide values in place.
    void as_run(const std::function<void()>& f);

    AppWide host_, run_;
    std::shared_ptr<ReplayPlayer> player_;
    engine::GameHooks hooks_;
    std::unique_ptr<engine::BackdropWorld> world_;
};

}  // namespace treadfire::replay
