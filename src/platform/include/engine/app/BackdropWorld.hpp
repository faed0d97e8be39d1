// SPDX-License-Identifier: MIT
#pragma once
// A second world run inside a host world's frame and drawn under the host's
// UI whenever the host's camera has nothing 3D of its own: a scene playing
// behind a menu.
//
// It has the engine's systems of its own: an Input that only its own code
// feeds (the devices keep feeding the host), no sound output, the host's
// screen size and render quality, and the scenes of the global table. While
// it runs it is the current world; the game state it holds is its own, as
// every world's is. Its store view (World::prefs, what its components'
// prefs() read) is a scratch copy of the player's store: taken afresh
// whenever one of its scenes is about to load and whenever the player's
// store has changed, so its scenes always see the player's settings and
// progress as they are, and dropped with everything written to it, so a
// backdrop never changes what the player has saved.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class PrefStore;
class World;

class BackdropWorld {
public:
    BackdropWorld(World& host, std::uint64_t seed);
    ~BackdropWorld();
    BackdropWorld(const BackdropWorld&) = delete;
    BackdropWorld& operator=(const BackdropWorld&) = delete;

    World& world() { return *world_; }
    // Requests a scene of the backdrop; it loads at the end of the next frame.
    bool load_scene(std::string_view name);
    // One frame of `real_dt` unscaled seconds. `before` and `after` run just
    // before and after it (where the App runs its game's frame hooks), with
    // the backdrop current.
    void frame(double real_dt, const std::function<void(World&)>& before = {},
               const std::function<void(World&)>& after = {});
    // Runs `f` inside the backdrop: it current, the scratch store its view.
    void inside(const std::function<void(World&)>& f);

private:
    void refresh_scratch();

    World& host_;
    std::unique_ptr<PrefStore> scratch_;
    std::uint64_t copied_changes_ = 0;  // the player's store's changes() at the copy
    std::unique_ptr<World> world_;
};

}  // namespace engine
