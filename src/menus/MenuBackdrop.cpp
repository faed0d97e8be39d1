// SPDX-License-Identifier: MIT
#include "menus/MenuBackdrop.hpp"

#include <algorithm>
#include <cmath>

#include "bot/BotInstall.hpp"
#include "engine/app/BackdropWorld.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "level/ArenaBounds.hpp"
#include "level/GameFlags.hpp"
#include "level/GameState.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "level/Locations.hpp"
#include "level/PrefKeys.hpp"
#include "menus/MenuState.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire {

namespace {

// How much of the menu's background stays over the arena: enough to keep
// the cards readable, little enough to see the battle.
constexpr float kVeilAlpha = 0.4f;

}  // namespace

std::vector<std::string> MenuBackdrop::choices(const engine::PrefStore& store) {
    const bool open[3] = {true, store.get_int(keys::LOCATION_WINTER, 1) == 0,
                          store.get_int(keys::LOCATION_DESERT, 1) == 0};
    const engine::SceneTable scenes;
    std::vector<std::string> out;
    const std::vector<std::string> names = content::level_scene_names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!open[std::min<std::size_t>(i / Locations::levels_each, 2)]) continue;
        const engine::SceneTable::Scene* s = scenes.find(names[i]);
        if (s && s->build) out.push_back(names[i]);
    }
    return out;
}

MenuBackdrop::Pose MenuBackdrop::drift(glm::vec2 low, glm::vec2 high, double seconds) {
    const glm::vec2 middle = (low + high) * 0.5f;
    const float extent = std::max(std::max(high.x - low.x, high.y - low.y), 1.0f);
    const auto t = static_cast<float>(seconds);
    // From the game camera's side (-Z) to start with, then slowly round,
    // bobbing in height and wandering a little about the middle.
    const float yaw = glm::radians(-20.0f + turn_speed * t);
    const float pitch = glm::radians(50.0f + 6.0f * std::sin(t * 0.13f));
    const float distance = extent * 0.62f + 4.0f;
    Pose p;
    p.target = glm::vec3(middle.x + 0.18f * (high.x - low.x) * std::sin(t * 0.05f), 0.0f,
                         middle.y + 0.18f * (high.y - low.y) * std::cos(t * 0.037f));
    p.position = p.target + distance * glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                                 -std::cos(yaw) * std::cos(pitch));
    return p;
}

MenuBackdrop::MenuBackdrop() = default;
MenuBackdrop::~MenuBackdrop() = default;

void MenuBackdrop::on_start() {
    MenuState& state = menu_state();
    if (!state.backdrop_enabled) return;
    const std::uint64_t seed = state.backdrop_seed;
    const int visit = state.backdrop_visits++;
    random_.seed(seed * 1000003u + static_cast<std::uint64_t>(visit));
    world_ =
        std::make_unique<engine::BackdropWorld>(world(), seed + static_cast<std::uint64_t>(visit));
    // The bot plays as in the window's attract mode, through the backdrop's
    // own input.
    auto flags = std::make_shared<GameFlags>();
    flags->autoplay = true;
    bot_ = {};
    bot::install(bot_, flags, false);
    engine::Options options;
    options.seed = seed;
    world_->inside([this, &options](engine::World& w) {
        w.state<LevelState>().seats = 1;
        if (bot_.setup) bot_.setup(w, options);
    });
    next_level();
    if (level_.empty()) {
        world_.reset();
        return;
    }
    if (engine::Image* v = veil.get()) v->color.a = kVeilAlpha;
}

void MenuBackdrop::on_frame() {
    if (!world_) return;
    const double dt = time().unscaled_delta_time;
    clock_ += dt;
    bool ended = false;
    world_->frame(dt, bot_.before_frame, [this, &ended](engine::World& w) {
        if (bot_.after_frame) bot_.after_frame(w);
        after_frame(w);
        ended = (ended_at_ >= 0.0 && clock_ - ended_at_ >= end_pause) ||
                clock_ - level_since_ >= level_seconds;
    });
    // Chosen out here, from the player's own store.
    if (ended) next_level();
}

void MenuBackdrop::after_frame(engine::World& w) {
    if (auto* g = w.find_object_of_type<Gameplay>();
        g && g->getGameState() == GameState::GameOver && ended_at_ < 0.0)
        ended_at_ = clock_;
    // The arena's own camera, not the tank's follower: its behaviours are
    // switched off and it is placed after every frame, so the bot's aim
    // (rays through the main camera) sees the pose that is drawn.
    engine::GameObject* cam = w.find("Cameramy");
    auto* arena = w.find_object_of_type<ArenaBounds>();
    if (!cam || !arena) return;
    for (engine::Behaviour* b : cam->get_components<engine::Behaviour>())
        if (b->enabled()) b->set_enabled(false);
    const Pose p = drift(arena->min, arena->max, clock_);
    cam->transform().set_position(p.position);
    cam->transform().set_rotation(engine::math::look_rotation(p.target - p.position));
}

void MenuBackdrop::next_level() {
    const std::vector<std::string> list = choices(prefs());
    level_.clear();
    if (list.empty()) return;
    level_ = list[static_cast<std::size_t>(random_.range(0, static_cast<int>(list.size())))];
    world_->load_scene(level_);
    ++started_;
    level_since_ = clock_;
    ended_at_ = -1.0;
}

void MenuBackdrop::on_destroy() {
    world_.reset();
}

}  // namespace treadfire
