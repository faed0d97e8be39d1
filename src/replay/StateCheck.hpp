// SPDX-License-Identifier: MIT
#pragma once
// A fingerprint of a world's play state, taken once a second while a run is
// recorded and again while it re-plays. The hash covers what the state dump
// holds for the objects (name, tag, activity, pose, the behaviours'
// published fields) and the class-wide fields; beside it a few plain values
// (the player's tank, its life, the enemies) and a hash per part, so a
// mismatch can say which object and which value parted first.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace treadfire::replay {

class StateCheck {
public:
    std::uint64_t hash = 0;
    std::uint32_t objects = 0;  // active objects
    bool has_player = false;
    glm::vec3 player{0.0f};
    float life = 0.0f;
    std::uint32_t enemies = 0;  // enemy tanks alive
    std::uint32_t statics_hash = 0, player_hash = 0, enemies_hash = 0, others_hash = 0;
    // A short hash of each field the player's tank publishes, in order; and,
    // in a check taken now (not kept in files), their names and values.
    std::vector<std::uint16_t> player_fields;
    std::vector<std::string> player_field_names, player_field_values;

    // `describe`: with the tank's field names and values, to tell a
    // difference (recording needs only the hashes). `hashing`: the way of
    // the replay format version the check is compared with (files keep
    // their version's hashes).
    static StateCheck of(engine::World& world, bool describe = false, int hashing = 2);
    // Equal in everything a file keeps.
    bool operator==(const StateCheck& o) const;
    // What differs between a recorded check and one taken now, in words
    // ("the player's tank: position x recorded 3.25, now 3.5"); empty when
    // they agree.
    static std::string difference(const StateCheck& recorded, const StateCheck& now);
};

}  // namespace treadfire::replay
