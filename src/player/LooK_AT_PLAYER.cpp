// SPDX-License-Identifier: MIT
#include "player/LooK_AT_PLAYER.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Inspector.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "level/ArenaBounds.hpp"
#include "level/Gameplay.hpp"
#include "player/TankController.hpp"

namespace treadfire {

// Widened at once, so the level's very first frame already shows the overview.
void LooK_AT_PLAYER::on_create() {
    // The camera's own field of view has to be saved before show_overview runs, because that call
    // overwrites it. Without a camera overview_ stays false, and show_overview does nothing from
    // then on.
    if (auto* c = game_object().get_component<engine::Camera>()) {
        play_fov_ = c->field_of_view;
        overview_ = true;
        show_overview();
    }
}

void LooK_AT_PLAYER::on_start() {
    PosCam += 8.5f;
    Camers = &game_object();
    // Taken once, before any zoom. frame_both multiplies this fixed height by zoom_, so the zoom
    // never compounds from frame to frame.
    base_height_ = transform().position().y;
    if (!Player)
        if (auto* tank = world().find_object_of_type<TankController>())
            Player = &tank->game_object();
}

float LooK_AT_PLAYER::zoom_for(glm::vec2 spread, glm::vec2 arena, float height, float trail,
                               float fov, float aspect) {
    // Length of the line of sight down to the point looked at. Height 8 and trail 6 give 10; with
    // a 90 degree view and aspect 2, t is 1 and the half-extents seen are 20 across and 10 * 10 /
    // 8 = 12.5 along the ground.
    const float distance = std::sqrt(height * height + trail * trail);
    if (distance <= 0.0f || aspect <= 0.0f) return 1.0f;
    // Ground half-extents seen at zoom 1: across, and along the ground
    // (stretched by the slant of the line of sight).
    const float t = std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f);
    const glm::vec2 seen(distance * t * aspect, distance * t * distance / height);
    auto need = [&](glm::vec2 size) {
        return std::max({1.0f, size.x * 0.5f / seen.x, size.y * 0.5f / seen.y});
    };
    // The margin counts on both sides, so tanks 44 apart in x need 50 units: 25 / 20 = zoom 1.25
    // with the numbers above. A 40 by 20 arena already fits at zoom 1, and the smaller of the two
    // wins.
    return std::min(need(spread + glm::vec2(2.0f * frame_margin)), need(arena));
}

void LooK_AT_PLAYER::show_overview() {
    auto* c = game_object().get_component<engine::Camera>();
    // Only on_create sets overview_, so after the frame that puts play_fov_ back this returns
    // early and no longer writes the field of view.
    if (!overview_ || !c) return;
    const Gameplay* g = world().find_object_of_type<Gameplay>();
    // Without a level's game state (a bare scene) there is no start to wait for.
    overview_ = g && g->getGameState() == GameState::None;
    c->field_of_view = overview_ ? overview_fov : play_fov_;
}

void LooK_AT_PLAYER::frame_both(engine::GameObject& cam) {
    // A tank counts only while alive; an empty reference or an object without a TankController
    // gives null as well.
    auto living = [](const engine::Ref<engine::GameObject>& r) -> engine::GameObject* {
        engine::GameObject* o = r.get();
        auto* t = o ? o->get_component<TankController>() : nullptr;
        return t && t->alive() ? o : nullptr;
    };
    engine::GameObject* a = living(Player);
    engine::GameObject* b = living(Partner);
    // Moves a lone survivor into `a`. With none left the camera stays where it is.
    if (!a) std::swap(a, b);
    if (!a) return;
    framing_ = true;
    const glm::vec3 pa = a->transform().position();
    // One survivor stands in for both, so the spread is zero and the camera centres on it.
    const glm::vec3 pb = b ? b->transform().position() : pa;
    const glm::vec3 mid = (pa + pb) * 0.5f;
    // Large enough that the arena limit has no practical effect when the level has no ArenaBounds.
    glm::vec2 arena(1e6f);
    if (auto* bounds = world().find_object_of_type<ArenaBounds>())
        arena = bounds->max - bounds->min;
    float fov = 60.0f, aspect = 16.0f / 9.0f;
    if (auto* c = cam.get_component<engine::Camera>()) {
        // The play view sets the zoom, so the start's overview leaves it as it was.
        fov = overview_ ? play_fov_ : c->field_of_view;
        aspect = c->aspect();
    }
    const glm::vec2 spread(std::abs(pa.x - pb.x), std::abs(pa.z - pb.z));
    const float want = zoom_for(spread, arena, base_height_, PosCam, fov, aspect);
    constexpr float no_limit = std::numeric_limits<float>::infinity();
    const float dt = time().delta_time;
    // velosity.y holds the rate of change of the zoom, not of the height. The zoom is smoothed
    // first, since both the trail target and the height below use its new value.
    zoom_ = engine::math::smooth_damp(zoom_, want, velosity.y, Smooth_Z, no_limit, dt);
    const glm::vec3 c = cam.transform().position();
    const float x = engine::math::smooth_damp(c.x, mid.x, velosity.x, Smooth_X, no_limit, dt);
    const float z =
        engine::math::smooth_damp(c.z, mid.z - PosCam * zoom_, velosity.z, Smooth_Z, no_limit, dt);
    cam.transform().set_position({x, base_height_ * zoom_, z});
}

void LooK_AT_PLAYER::on_frame() {
    show_overview();
    engine::GameObject* tank = Player.get();
    engine::GameObject* cam = Camers.get();
    // framing_ keeps a two-player level on this path once Partner is empty, so the survivor is
    // followed with the same zoom state instead of a jump to the single-tank code.
    if (cam && (Partner || framing_)) return frame_both(*cam);
    if (!tank || !cam) return;
    constexpr float no_limit = std::numeric_limits<float>::infinity();
    float dt = time().delta_time;
    glm::vec3 c = cam->transform().position();
    glm::vec3 t = tank->transform().position();
    float x = engine::math::smooth_damp(c.x, t.x, velosity.x, Smooth_X, no_limit, dt);
    float z = engine::math::smooth_damp(c.z, t.z - PosCam, velosity.z, Smooth_Z, no_limit, dt);
    // Height passes through unchanged here; only x and z are damped.
    cam->transform().set_position({x, c.y, z});
}

void LooK_AT_PLAYER::inspect(engine::Inspector& in) {
    in.field("velosity", velosity);
    in.field("Smooth_X", Smooth_X);
    in.field("Smooth_Z", Smooth_Z);
    in.field("PosCam", PosCam);
    in.field("Player", Player ? Player->name() : std::string());
    if (Partner) in.field("zoom", zoom_);
}

}  // namespace treadfire
