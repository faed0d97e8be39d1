// SPDX-License-Identifier: MIT
#pragma once
// The headless world every test fixture builds on: the engine's systems as
// a headless App installs them, a preference store kept in memory and
// installed as prefs(), a scratch data directory (so no test reads the
// player's settings), the engine's own layer table (every pair meets) and no
// scenes but its own, and helpers that act as a player: frames, taps on named UI objects.
//
// Engine only. Fixtures of game code derive from GameWorld, which adds the
// game's layer table.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "TestDirs.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/LayerTable.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/UiProbe.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"

namespace treadfire::testing {

class HeadlessWorld {
public:
    static constexpr double dt = 1.0 / 60.0;

    // `later` leaves the engine's systems out until install_engine(), for a
    // fixture whose scenes must come first in the build order.
    enum class Install { now, later };

    explicit HeadlessWorld(std::uint64_t seed = 1, Install install = Install::now) : world(seed) {
        if (install == Install::now) install_engine();
    }

    // Declared in the reverse of their teardown: the world goes first, while
    // its preference store is still installed; then prefs() is unset, then
    // the store and the scratch directory go.
    TestDir scratch{next_tag()};
    std::filesystem::path dir = scratch.path();
    std::unique_ptr<engine::PrefStore> store =
        std::make_unique<engine::PrefStore>(std::filesystem::path());

private:
    // The process-wide tables at the engine's defaults before the world
    // copies them: no scenes an earlier test registered, every layer pair
    // meeting.
    struct EngineDefaults {
        EngineDefaults() {
            engine::SceneTable::clear_globals();
            engine::Layers::install(engine::LayerTable{});
        }
    };
    struct InstalledPrefs {
        explicit InstalledPrefs(engine::PrefStore& s) { engine::set_prefs(&s); }
        ~InstalledPrefs() { engine::set_prefs(nullptr); }
        InstalledPrefs(const InstalledPrefs&) = delete;
        InstalledPrefs& operator=(const InstalledPrefs&) = delete;
    };
    EngineDefaults defaults_;
    InstalledPrefs installed_prefs_{*store};
    bool installed_ = false;

    static std::string next_tag() {
        static int worlds = 0;
        return "world_" + std::to_string(++worlds);
    }

public:
    engine::World world;

    // The engine's systems, headless, with the scratch directory as the data
    // directory. Once; later calls do nothing.
    void install_engine() {
        if (installed_) return;
        engine::Options o;
        o.headless = true;
        o.data_dir = dir.string();
        engine::install_engine_systems(world, o);
        installed_ = true;
    }
    bool installed() const { return installed_; }

    // Swaps the in-memory store for one backed by prefs.txt in the scratch
    // directory (nothing read yet), for tests that look at the file.
    void use_prefs_file() {
        store = std::make_unique<engine::PrefStore>(dir / engine::PrefStore::file_name);
        engine::set_prefs(store.get());
    }

    void frames(int n, double step = dt) {
        for (int i = 0; i < n; ++i) world.frame(step);
    }
    void frame(int n = 1) { frames(n); }

    // Presses and releases the visible UI object of that name, as a finger would.
    void tap(const std::string& name) {
        auto info = world.ui_probe()->find_visible(name);
        ASSERT_TRUE(info.has_value()) << "no visible " << name;
        glm::vec2 size(world.screen_size());
        glm::vec2 centre =
            glm::vec2(info->rect.x + info->rect.z / 2, info->rect.y + info->rect.w / 2) * size;
        auto& input = *world.system<engine::Input>();
        input.push_touch_down(0, centre);
        frames(1);
        input.push_touch_up(0);
        frames(1);
    }
    bool visible(const std::string& name) {
        return world.ui_probe()->find_visible(name).has_value();
    }
};

}  // namespace treadfire::testing
