// SPDX-License-Identifier: MIT
#include "engine/app/BackdropWorld.hpp"

#include <filesystem>

#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

namespace {

// Makes the backdrop current for a scope.
class Inside {
public:
    // set_current() hands back the world that was current, so world_ holds the world to return to,
    // not the argument. Scopes can nest, and they unwind on an exception too.
    explicit Inside(World& world) : world_(World::set_current(&world)) {}
    ~Inside() { World::set_current(world_); }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    World* world_;
};

}  // namespace

// The destructor and each frame() use host_, so the host must outlive this object. The preference
// copy is in place before the systems are installed.
BackdropWorld::BackdropWorld(World& host, std::uint64_t seed) : host_(host) {
    // A new world makes itself current; the host stays so outside.
    World* was = World::current_or_null();
    world_ = std::make_unique<World>(seed);
    World::set_current(was);
    refresh_scratch();
    world_->set_headless(true);
    world_->set_screen_size(host.screen_size());
    Options options;
    options.headless = true;
    options.seed = seed;
    {
        Inside in(*world_);
        install_engine_systems(*world_, options, AudioOutput::Silent);
    }
    auto* mine = world_->system<RenderSystem>();
    // Either world may lack a render system; the two are then left unlinked.
    if (auto* theirs = host.system<RenderSystem>(); theirs && mine) theirs->set_backdrop(mine);
}

BackdropWorld::~BackdropWorld() {
    // Unlinks only while the host still shows this backdrop, so one set later by someone else is
    // kept.
    if (auto* theirs = host_.system<RenderSystem>();
        theirs && theirs->backdrop() == world_->system<RenderSystem>())
        theirs->set_backdrop(nullptr);
    Inside in(*world_);
    // Done here and not left to the members' own destruction, so that the teardown runs with this
    // world current and with scratch_ still alive.
    world_.reset();
}

void BackdropWorld::refresh_scratch() {
    copied_changes_ = host_.prefs().changes();
    auto fresh = std::make_unique<PrefStore>(std::filesystem::path());
    for (const auto& [key, value] : host_.prefs().entries()) {
        if (const int* i = std::get_if<int>(&value))
            fresh->set_int(key, *i);
        else
            fresh->set_float(key, std::get<float>(value));
    }
    // The old store dies here, so the world must get the new pointer before it next reads a
    // preference.
    scratch_ = std::move(fresh);
    world_->set_prefs_view(scratch_.get());
}

// The scene is still pending when the next frame() starts, which makes that frame refresh the
// preference copy first.
bool BackdropWorld::load_scene(std::string_view name) {
    return world_->load_scene(name);
}

void BackdropWorld::frame(double real_dt, const std::function<void(World&)>& before,
                          const std::function<void(World&)>& after) {
    // A scene that loads at the end of this frame starts from the player's
    // store as it is now, and whatever the player changed reaches the scene
    // that runs.
    if (world_->scene_load_pending() || host_.prefs().changes() != copied_changes_)
        refresh_scratch();
    world_->set_screen_size(host_.screen_size());
    if (auto* theirs = host_.system<RenderSystem>())
        if (auto* mine = world_->system<RenderSystem>()) {
            RenderSettings& s = mine->settings();
            s.render_scale = theirs->settings().render_scale;
            s.msaa_samples = theirs->settings().msaa_samples;
            s.shadows = theirs->settings().shadows;
            s.shadow_map_size = theirs->settings().shadow_map_size;
        }
    Inside in(*world_);
    // An empty hook is skipped; inside() makes no such test and needs a callable f.
    if (before) before(*world_);
    world_->frame(real_dt);
    if (after) after(*world_);
}

void BackdropWorld::inside(const std::function<void(World&)>& f) {
    Inside in(*world_);
    f(*world_);
}

}  // namespace engine
