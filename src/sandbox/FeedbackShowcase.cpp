// SPDX-License-Identifier: MIT
#include "sandbox/FeedbackShowcase.hpp"

#include <string>
#include <vector>

#include "art/Art.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "level/GameBehaviour.hpp"
#include "level/GameManager.hpp"
#include "level/Locations.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "sandbox/BonusShowcase.hpp"
#include "templates/EnemyTankTemplates.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::sandbox {

namespace {

using namespace engine;

// Deals the hits on its tanks: 1, 2 and 3 at 0.2 s, the fourth destroyed
// at 1 s, the second hit again (after its lifes are put back) every 0.8 s
// from 1.6 s; the player's tank is hit at 0.2 s and, its shield raised at
// 1.4 s, on the shield at 1.6 s.
struct Hitter : GameBehaviour {
    // Filled by build() in spawn order, so a tank's index decides what happens to it. Held as Ref
    // because a tank may be gone by the time the sequence wakes; get() is tested before its result
    // is used.
    std::vector<Ref<EnemyAI>> tanks;
    Sequence run() {
        co_await wait_seconds(0.2);
        // Tank i takes i + 1 separate hits of 1: index 0 one, index 1 two, index 2 three. The
        // bound of 3 keeps index 3 unhurt for the Explode() below.
        for (std::size_t i = 0; i < tanks.size() && i < 3; ++i)
            if (EnemyAI* t = tanks[i].get())
                for (std::size_t k = 0; k <= i; ++k) t->AddDamage(1);
        if (auto* player = world().find_object_of_type<TankController>()) player->AddDamage(3);
        co_await wait_seconds(0.8);
        if (tanks.size() > 3)
            if (EnemyAI* t = tanks[3].get()) t->Explode();
        // The shield up, then a hit on it.
        co_await wait_seconds(0.4);
        // The shield lives in the shared player state, not on the tank, so it can be raised
        // without looking the tank up.
        player_state().ALL_ARMOR_BAR = kFullBar;
        player_state().IsArmorTank = true;
        co_await wait_seconds(0.2);
        // Looked up again, since frames have passed since the first hit and that pointer may no
        // longer hold.
        if (auto* player = world().find_object_of_type<TankController>()) player->AddDamage(4);
        for (;;) {
            co_await wait_seconds(0.8);
            if (EnemyAI* t = tanks.size() > 1 ? tanks[1].get() : nullptr) {
                // Put back before the hit, so that damage does not add up over the endless rounds
                // and wear the tank out.
                t->lifes = 3;
                // Splits the reset and the hit over two frames, so code that reads lifes once a
                // frame can see 3 before the hit lowers it.
                co_await next_frame();
                t->AddDamage(1);
            }
        }
    }
    // build() adds this component before it fills tanks; that works because run() waits before it
    // first reads the list.
    void on_start() override { start_sequence("run", run()); }
};

// A shell flying to and fro along X at shell height, its trail behind it.
struct Shuttle : Behaviour {
    // Must be set to two different points before the first frame, as on_frame() divides by the
    // distance between them.
    glm::vec3 from{0.0f}, to{0.0f};
    float speed = 9.0f;
    float t = 0.0f;
    void on_frame() override {
        const float len = glm::distance(from, to);
        // t is the share of the path covered, so speed stays in units per second whatever the
        // length: at 9, a path of 14 units takes about 1.56 s and one of 9 units takes 1 s.
        t += speed * time().delta_time / len;
        if (t >= 1.0f) {
            // The shell jumps back to its start and flies the same way again; it does not turn
            // round.
            t = 0.0f;
            // Without this the trail would draw a streak across the whole path, from the end back
            // to the start.
            if (auto* trail = game_object().get_component<TrailRenderer>()) trail->clear();
        }
        transform().set_position(glm::mix(from, to, t));
        transform().set_rotation(math::look_rotation(to - from));
    }
};

void shuttle(World& w, glm::vec3 from, glm::vec3 to, bool by_player, float phase) {
    GameObject& o = w.create(by_player ? "PlayerShell" : "EnemyShell");
    art::add_renderer(o, art::bounce_shell_mesh(), {art::projectile_material(by_player)})
        .cast_shadows = false;
    auto& trail = o.add_component<TrailRenderer>();
    trail.material = art::trail_material(by_player);
    trail.width = 0.2f;
    trail.end_width = 0.0f;
    trail.time = 0.35f;
    trail.min_vertex_distance = 0.08f;
    auto& s = o.add_component<Shuttle>();
    s.from = from;
    s.to = to;
    s.t = phase;
    // Placed now, so that nothing running before the first on_frame() finds the shell at the
    // origin.
    o.transform().set_position(glm::mix(from, to, phase));
}

void build(World& w, const LevelMap& m) {
    content::build_level_scene(w, m);
    const glm::vec3 start = player_start(m);
    lay_out_pickups(w, start, 1.7f, 0.8f);
    auto& hitter = w.create("Hitter").add_component<Hitter>();
    for (int i = 0; i < 4; ++i) {
        // The four stand 3 units apart at x offsets -4.5, -1.5, 1.5 and 4.5, turned round to face
        // the start point.
        GameObject& tank = w.spawn(content::enemy_tank_template(14),
                                   {start.x - 4.5f + 3.0f * float(i), 0.5f, start.z + 4.3f},
                                   math::euler({0, 180, 0}));
        auto* ai = tank.get_component<EnemyAI>();
        // One more than the three points of damage that index 2 takes.
        ai->lifes = 4;
        hitter.tanks.emplace_back(ai);
    }
    shuttle(w, start + glm::vec3(-7, 0.45f, 0.9f), start + glm::vec3(7, 0.45f, 0.9f), true, 0.3f);
    shuttle(w, start + glm::vec3(7, 0.45f, 3.3f), start + glm::vec3(-7, 0.45f, 3.3f), false, 0.6f);
    // Runs along Z at x offset -3, midway between the tanks at -4.5 and -1.5.
    shuttle(w, start + glm::vec3(-3, 0.45f, -1.0f), start + glm::vec3(-3, 0.45f, 8.0f), true, 0.5f);
}

}  // namespace

void register_feedback_showcase() {
    for (int l = 0; l < Locations::count; ++l) {
        const std::string location(Locations::name(l));
        const std::string level = Locations::scene(l, 1);
        std::string error;
        // Maps are read at registration, not when a scene opens. A map that fails to load costs
        // its own scene and the loop goes on to the next location.
        auto map = LevelMap::load(LevelMap::path_for(level), error);
        if (!map) {
            engine::log_error(std::string("feedback_") + location + " not built: " + error);
            continue;
        }
        // The lambda owns the map and build() takes it as const, so the scene can be built again
        // from the same data.
        engine::SceneTable::register_global(
            std::string("feedback_") + location,
            [m = std::move(*map)](engine::World& w) { build(w, m); });
    }
}

}  // namespace treadfire::sandbox
