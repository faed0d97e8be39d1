// SPDX-License-Identifier: MIT
#include "sandbox/BonusShowcase.hpp"

#include <string>

#include "bonuses/BonusKind.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::sandbox {

// Registers a scene that is the first forest level with pickups added around the tank's start. The
// map is loaded once, at registration, and kept by the scene's builder, which builds the level
// first and then places the pickups at offsets from the 'P' cell.
glm::vec3 player_start(const LevelMap& m) {
    for (int row = 0; row < m.height(); ++row)
        for (int col = 0; col < m.width(); ++col)
            if (m.at(col, row) == 'P') return m.cell_position(col, row);
    return glm::vec3(0.0f);
}

void lay_out_pickups(engine::World& w, glm::vec3 start, float ahead, float stagger) {
    // Kinds stand one unit apart from -5.5, so twelve of them end at +5.5, centred on the start;
    // odd kinds get the stagger.
    for (int kind = 0; kind < bonus_kind_count; ++kind)
        w.spawn(content::bonus_pickup_template(kind),
                {start.x - 5.5f + float(kind), 0.5f, start.z + ahead + stagger * float(kind % 2)});
}

void register_bonus_showcase() {
    std::string error;
    auto map = LevelMap::load(LevelMap::path_for("forest_01"), error);
    if (!map) {
        // Without the map the scene name stays unregistered; the rest of the program carries on.
        engine::log_error("bonus_showcase not built: " + error);
        return;
    }
    // The map is moved into the lambda because the local one ends with this function.
    engine::SceneTable::register_global("bonus_showcase", [m = std::move(*map)](engine::World& w) {
        content::build_level_scene(w, m);
        const glm::vec3 start = player_start(m);
        lay_out_pickups(w, start, 3.5f, 1.0f);
        // As a crumbled brick leaves one: at the foot of the wall, not turned.
        w.spawn(content::lifted_bonus_pickup_template(kind_number(BonusKind::Upgrade)),
                {start.x + 3.0f, 0.0f, start.z + 1.5f});
        w.spawn(content::bonus_pickup_template(kind_number(BonusKind::AirStrike)),
                {start.x, 0.5f, start.z});
        w.spawn(content::bonus_pickup_template(kind_number(BonusKind::Shield)),
                {start.x, 0.5f, start.z});
    });
}

}  // namespace treadfire::sandbox
