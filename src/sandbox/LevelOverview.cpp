// SPDX-License-Identifier: MIT
#include "sandbox/LevelOverview.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::sandbox {

namespace {

// Holds the game camera over the arena's middle, looking down, high enough
// for the whole grid, and keeps every canvas hidden.
class OverviewCamera : public engine::Behaviour {
public:
    float width = 20.0f;
    float depth = 20.0f;

    void on_late_frame() override {
        auto& w = world();
        for (LooK_AT_PLAYER* follow : w.find_objects_of_type<LooK_AT_PLAYER>())
            follow->set_enabled(false);
        for (engine::GameObject* o : w.all_objects())
            if (auto* canvas = o->get_component<engine::Canvas>()) canvas->set_enabled(false);
        engine::GameObject* cam = w.find("Cameramy");
        if (!cam) return;
        auto* camera = cam->get_component<engine::Camera>();
        const float fov = camera ? camera->field_of_view : 55.0f;
        const glm::ivec2 screen = w.screen_size();
        const float aspect =
            screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
        // The vertical field of view must take in the depth, and its
        // horizontal spread the width.
        const float half = std::tan(glm::radians(fov) * 0.5f);
        const float height = std::max(depth * 0.5f / half, width * 0.5f / (half * aspect)) + 2.0f;
        cam->transform().set_position({0.0f, height, 0.0f});
        cam->transform().set_rotation(engine::math::euler({90.0f, 0.0f, 0.0f}));
    }
};

}  // namespace

void register_level_overviews() {
    for (const std::string& name : content::level_scene_names()) {
        std::string error;
        auto map = LevelMap::load(LevelMap::path_for(name), error);
        if (!map) continue;  // the level itself reports it
        engine::SceneTable::register_global(
            "overview_" + name, [m = std::move(*map)](engine::World& w) {
                content::build_level_scene(w, m);
                auto& view = w.create("OverviewCamera").add_component<OverviewCamera>();
                view.width = static_cast<float>(m.width());
                view.depth = static_cast<float>(m.height());
            });
    }
}

}  // namespace treadfire::sandbox
