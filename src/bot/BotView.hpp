// SPDX-License-Identifier: MIT
#pragma once
// What the bot sees of the arena in one frame: its tank, the enemies, the
// shells coming at it, barrels, crates, bonuses and the grid of where it
// fits. A plain value, so a decision can be made on a made-up one.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "bonuses/BonusKind.hpp"
#include "bot/ShellDodge.hpp"
#include "engine/core/Ref.hpp"
#include "weapons/BulletType.hpp"

namespace treadfire::bot {

class NavGrid;
class LineSight;

struct BotView {
    // A live enemy tank or turret.
    struct Enemy {
        engine::ObjectId id;
        glm::vec3 position{0.0f};
        int lives = 1;
        std::optional<BulletType> gun;  // none: it has no gun
        // On the ground plane; none: it has no body (a turret).
        std::optional<glm::vec3> velocity;
    };
    struct Barrel {
        engine::ObjectId id;
        glm::vec3 position{0.0f};
        bool exploded = false;  // going off now
    };
    // A bonus pickup lying free.
    struct Bonus {
        engine::ObjectId id;
        glm::vec3 position{0.0f};
        int kind = 0;  // a BonusKind's number
    };
    struct Crate {
        engine::ObjectId id;
        glm::vec3 position{0.0f};
    };
    // One of the objects the bot asked to keep an eye on, while it exists.
    struct Followed {
        engine::ObjectId id;
        glm::vec3 position{0.0f};
        bool active = true;
    };

    std::uint64_t frame = 0;
    glm::vec3 tank{0.0f};
    // The tank's own state.
    float life = 0.0f;
    float armour = 0.0f;
    bool speed_bonus = false;
    float shell_speed = 8.0f;  // of its own shells, for leading a moving target

    std::vector<Enemy> enemies;
    std::vector<ShellSeen> shells;  // the enemies' shells in flight
    float gravity = -9.81f;
    std::vector<Barrel> barrels;
    std::vector<Bonus> bonuses;
    std::vector<Crate> crates;
    std::vector<Followed> followed;
    glm::vec3 arena_middle{0.0f};

    // Where the tank fits (with the dangers' costs) and what stands on a line.
    const NavGrid* grid = nullptr;
    const LineSight* sight = nullptr;

    const Followed* find_followed(engine::ObjectId id) const {
        for (const Followed& f : followed)
            if (f.id == id) return &f;
        return nullptr;
    }
};

}  // namespace treadfire::bot
