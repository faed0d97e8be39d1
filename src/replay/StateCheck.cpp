// SPDX-License-Identifier: MIT
#include "replay/StateCheck.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

#include "enemies/EnemyAI.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "player/TankController.hpp"

namespace treadfire::replay {

namespace {

// FNV-1a's mix, taken eight bytes at a time: cheap (a check reads every
// object), and the same on every build.
struct Fnv {
    std::uint64_t h = 14695981039346656037ull;
    // Whole words are mixed first, then the tail byte by byte: 11 bytes make one word and three
    // single bytes. The result therefore depends on how data is split into calls, and two calls of
    // four bytes differ from one of eight. Changing the grouping changes the hashes that
    // recordings are compared with.
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            std::uint64_t word;
            // Copied because the source may not be aligned for a 64-bit read.
            std::memcpy(&word, b, sizeof word);
            h = (h ^ word) * 1099511628211ull;
            // Multiplication carries only upwards, so the high bits are folded back down to reach
            // the low ones.
            h ^= h >> 29;
        }
        for (; n; ++b, --n) h = (h ^ *b) * 1099511628211ull;
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        // The closing zero byte keeps neighbours apart: "ab" then "c" hashes differently from "a"
        // then "bc".
        bytes("\0", 1);
    }
    void f(float v) {
        std::uint32_t bits;
        // Bits are hashed, not values, so 0.0 and -0.0 count as different here.
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void d(double v) { bytes(&v, sizeof v); }
    void vec(glm::vec3 v) { f(v.x), f(v.y), f(v.z); }
    // A published field: its kind and its bits (a double's, not its text).
    void field(const engine::FieldValue& v) {
        // The index tells apart kinds whose bytes agree, such as an integer 0 and a double 0.0.
        // Reordering the alternatives of FieldValue would change the hash of every field.
        const auto kind = static_cast<unsigned char>(v.index());
        bytes(&kind, 1);
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>)
                    text(x);
                else if constexpr (std::is_same_v<T, double>)
                    d(x);
                else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, bool>)
                    bytes(&x, sizeof x);
                else
                    for (int i = 0; i < T::length(); ++i) f(x[i]);
            },
            v);
    }
    // Folds both halves together, so the upper 32 bits still count in the short form.
    std::uint32_t low() const { return static_cast<std::uint32_t>(h ^ (h >> 32)); }
};

std::string text_of(const engine::FieldValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            char buf[96];
            if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + x + "\"";
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double>) {
                std::snprintf(buf, sizeof buf, "%.9g", x);
                return buf;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(x);
            } else {
                std::string out = "(";
                for (int i = 0; i < T::length(); ++i) {
                    std::snprintf(buf, sizeof buf, "%s%.9g", i ? ", " : "",
                                  static_cast<double>(x[i]));
                    out += buf;
                }
                return out + ")";
            }
        },
        v);
}

std::string fmt(float v) {
    char buf[32];
    // Nine significant digits are enough to tell any two different floats apart.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

}  // namespace

// Gathers plain counts and four part hashes in one walk over the world. The hashes depend on the
// order of fields, objects and components, so a replay matches only if these come in the recorded
// order. `hashing` must be the recording's, and `describe` adds names and texts for the tank's
// fields without changing any hash.
StateCheck StateCheck::of(engine::World& world, bool describe, int hashing) {
    StateCheck c;
    Fnv statics, player, enemies, others;
    for (auto& [name, value] : engine::world_fields(world)) {
        statics.text(name);
        statics.field(value);
        if (name == "GameManager.ALL_LIFE_BAR" && std::holds_alternative<double>(value))
            c.life = static_cast<float>(std::get<double>(value));
    }
    const auto* tank = world.find_object_of_type<TankController>();
    if (tank) {
        c.has_player = true;
        c.player = tank->transform().position();
    }
    for (auto* e : world.find_objects_of_type<EnemyAI>())
        if (e->isEnemyAlive()) ++c.enemies;
    engine::Inspector in;
    for (engine::GameObject* o : world.all_objects()) {
        const bool active = o->active_in_hierarchy();
        // Inactive objects are left out of both the count and the hashes.
        if (!active) continue;
        ++c.objects;
        const engine::Transform& t = o->transform();
        Fnv* part = &others;
        // Anything tagged Player joins the player's part even without a controller, and this test
        // comes before the enemy one.
        if (o->get_component<TankController>() || o->tag() == "Player")
            part = &player;
        else if (o->get_component<EnemyAI>())
            part = &enemies;
        part->text(o->name());
        part->text(o->tag());
        // The local pose: the world pose follows from the parents', and
        // costs a matrix per level of the tree.
        const glm::vec3 p = t.local_position();
        const glm::quat q = t.local_rotation();
        // The first form feeds each float by itself, byte by byte; the other takes the 28 bytes as
        // three words and four single bytes. The two give different hashes for the same pose, so
        // the old path has to stay for recordings made with it.
        if (hashing == 1) {
            part->vec(p);
            part->f(q.x), part->f(q.y), part->f(q.z), part->f(q.w);
        } else {
            // The pose's seven floats in one go: a word at a time, not a
            // byte (most of a check's cost was here).
            const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
            part->bytes(pose, sizeof pose);
        }
        // Only the tank's own fields are listed one by one; other objects in the player's part
        // count in its hash alone.
        const bool the_tank = tank && o == &tank->game_object();
        for (auto& comp : o->components()) {
            engine::Behaviour* b = comp->as_behaviour();
            if (!b) continue;
            part->bytes(b->enabled() ? "1" : "0", 1);
            // One Inspector serves all behaviours, so the last one's fields must be cleared first.
            in.clear();
            b->inspect(in);
            for (auto& [k, v] : in.fields()) {
                part->text(k);
                part->field(v);
                if (!the_tank) continue;
                Fnv one;
                one.field(v);
                // Sixteen bits per field keep a check small. Two values can share them by chance,
                // but player_hash covers the same fields as well.
                c.player_fields.push_back(static_cast<std::uint16_t>(one.low()));
                if (!describe) continue;
                // Names and values are pushed in step with player_fields, so one index serves all
                // three lists; difference() relies on that.
                c.player_field_names.push_back(b->type_name() + "." + k);
                c.player_field_values.push_back(text_of(v));
            }
        }
    }
    c.statics_hash = statics.low();
    c.player_hash = player.low();
    c.enemies_hash = enemies.low();
    c.others_hash = others.low();
    Fnv all;
    all.bytes(&c.objects, sizeof c.objects);
    for (std::uint32_t part : {c.statics_hash, c.player_hash, c.enemies_hash, c.others_hash})
        all.bytes(&part, sizeof part);
    // The loop above took only the folded 32-bit parts; this brings in the full 64 bits. The
    // different factors keep two parts that swap hashes from cancelling out.
    all.h ^= statics.h + player.h * 3 + enemies.h * 5 + others.h * 7;
    c.hash = all.h;
    return c;
}

// Names and values of fields are not compared, so a described check can equal one recorded without
// them.
bool StateCheck::operator==(const StateCheck& o) const {
    return hash == o.hash && objects == o.objects && has_player == o.has_player &&
           player == o.player && life == o.life && enemies == o.enemies &&
           statics_hash == o.statics_hash && player_hash == o.player_hash &&
           enemies_hash == o.enemies_hash && others_hash == o.others_hash &&
           player_fields == o.player_fields;
}

// Names the first difference found, going from what a reader can picture to bare hashes; `r` is
// the recorded check and `n` the one taken now. Equal checks give an empty string.
std::string StateCheck::difference(const StateCheck& r, const StateCheck& n) {
    if (r == n) return {};
    if (r.has_player != n.has_player)
        return std::string("the player's tank: recorded ") + (r.has_player ? "present" : "gone") +
               ", now " + (n.has_player ? "present" : "gone");
    static constexpr const char* axes[] = {"x", "y", "z"};
    // Compared exactly, without tolerance: a replay should reproduce the same bits, and the
    // smallest drift already shows it has parted.
    for (int i = 0; i < 3; ++i)
        if (r.player[i] != n.player[i])
            return std::string("the player's tank: position ") + axes[i] + " recorded " +
                   fmt(r.player[i]) + ", now " + fmt(n.player[i]);
    if (r.life != n.life)
        return "GameManager.ALL_LIFE_BAR (the tank's life): recorded " + fmt(r.life) + ", now " +
               fmt(n.life);
    if (r.enemies != n.enemies)
        return "enemy tanks alive: recorded " + std::to_string(r.enemies) + ", now " +
               std::to_string(n.enemies);
    if (r.objects != n.objects)
        return "active objects: recorded " + std::to_string(r.objects) + ", now " +
               std::to_string(n.objects);
    // A field can be named only when both lists have the same length and `n` was taken with
    // `describe`. The recording holds just a short hash of each field, so the old value cannot be
    // printed.
    if (r.player_fields.size() == n.player_fields.size() &&
        n.player_field_names.size() == n.player_fields.size())
        for (std::size_t i = 0; i < r.player_fields.size(); ++i)
            if (r.player_fields[i] != n.player_fields[i])
                return "the player's tank: " + n.player_field_names[i] + " is now " +
                       n.player_field_values[i] + ", not as recorded";
    // Reached when no field could be named, or when the difference lies elsewhere in the player's
    // part, such as a rotation or an object tagged Player.
    if (r.player_hash != n.player_hash || r.player_fields != n.player_fields)
        return "the player's tank: a published field (turret, speed, fire) differs";
    if (r.enemies_hash != n.enemies_hash) return "an enemy tank's pose or fields differ";
    if (r.statics_hash != n.statics_hash) return "a class-wide field (life, quota, score) differs";
    if (r.others_hash != n.others_hash)
        return "another object's pose or fields differ (a shell, a brick, a bonus)";
    // Left for a case where the full 64-bit hashes differ although their folded 32-bit forms
    // agree.
    return "the state hash differs";
}

}  // namespace treadfire::replay
