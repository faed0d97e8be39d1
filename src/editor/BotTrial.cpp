// SPDX-License-Identifier: MIT
#include "editor/BotTrial.hpp"

#include "engine/app/BackdropWorld.hpp"
#include "engine/core/World.hpp"
#include "level/BotAtWheel.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::editor {

namespace {
constexpr const char* kScene = "editor_trial";
}

BotTrial::BotTrial(engine::World& host, LevelMap map, std::uint64_t seed)
    : world_(std::make_unique<engine::BackdropWorld>(host, seed)) {
    bot::AutoPlayer::Config c;
    c.levels = 1;
    c.seed = seed;
    c.level_time_limit = give_up_seconds;
    bot_ = std::make_unique<bot::AutoPlayer>(c);
    bot_->on_level_end = [this](const bot::LevelResult& r) {
        if (!result_) result_ = r;
    };
    // No records, and going on leads nowhere the bot would follow.
    map.name.clear();
    map.Cname_next_level = "menu";
    // The edits to map above must come first, since it is moved into the scene here, and the scene
    // must be registered before load_scene() asks for it by name.
    world_->inside([&map](engine::World& w) {
        w.add_system<BotAtWheel>();
        content::register_map_scene(w, kScene, std::move(map));
    });
    world_->load_scene(kScene);
}

// Defined here, where BackdropWorld is a complete type, as unique_ptr needs to delete it.
BotTrial::~BotTrial() = default;

void BotTrial::step(int frames) {
    // Once a result is in, further calls play nothing.
    for (int i = 0; i < frames && !result_; ++i) {
        bool go_on = true;
        world_->frame(
            frame_seconds, [this](engine::World& w) { bot_->before_frame(w); },
            [this, &go_on](engine::World& w) { go_on = bot_->after_frame(w); });
        ++frames_;
        // A bot that stops without reporting a level end leaves a default result, so done() still
        // turns true.
        if (!go_on && !result_) result_ = bot::LevelResult{};
    }
}

}  // namespace treadfire::editor
