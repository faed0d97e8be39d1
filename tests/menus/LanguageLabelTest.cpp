// SPDX-License-Identifier: MIT
#include "menus/LanguageLabel.hpp"

#include <gtest/gtest.h>

#include "GameWorld.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/ui/Text.hpp"
#include "level/ScopedSettings.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {
namespace {

// A label added beside the menu's numbered texts words itself again when the
// player switches language on a screen already built.
TEST(LanguageLabel, FollowsALanguageChosenAfterItWasBuilt) {
    testing::ScopedSettings settings;
    testing::GameWorld w;
    settings->PEREVOD = 0;
    engine::GameObject& o = w.world.create("Caption");
    auto& text = o.add_component<engine::Text>();
    auto& label = o.add_component<LanguageLabel>();
    label.text = &text;
    label.key = "replay.kept";
    w.frames(1);
    EXPECT_EQ(text.text, engine::languages().text("replay.kept", 0));
    settings->PEREVOD = 1;
    w.frames(1);
    EXPECT_EQ(text.text, engine::languages().text("replay.kept", 1));
    EXPECT_NE(text.text, engine::languages().text("replay.kept", 0));
}

}  // namespace
}  // namespace treadfire
