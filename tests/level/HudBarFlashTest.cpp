// SPDX-License-Identifier: MIT
// The HUD bar that took a hit on the player's tank lights up at once.
#include "LevelFixture.hpp"
#include "ScopedSettings.hpp"
#include "level/CoopPlay.hpp"
#include "level/HudBarFlash.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "templates/PlayerTankTemplates.hpp"

using namespace treadfire;
using treadfire::testing::LevelFixture;

TEST(HudBarFlash, TheBarThatTookTheHitFlashes) {
    struct Row {
        float life0, life1, armor0, armor1;
        bool life, armor;
    };
    const Row rows[] = {
        {30, 27, 0, 0, true, false},    // no shield: life
        {30, 30, 30, 29, false, true},  // the shield takes it
        {30, 30, 20, 20, false, true},  // a power-1 hit the shield swallows whole
        {30, 24, 2, -1, true, true},    // the shield breaks and life goes too
        {30, 30, 0, 0, true, false},    // nothing changed and no shield: life
        {-1, -4, -2, -2, true, false},  // bars below zero still count drops
    };
    for (const Row& r : rows) {
        auto b = HudBarFlash::hit_bars(r.life0, r.life1, r.armor0, r.armor1);
        EXPECT_EQ(b.life, r.life) << r.life0 << "->" << r.life1 << " " << r.armor0;
        EXPECT_EQ(b.armor, r.armor) << r.life0 << "->" << r.life1 << " " << r.armor0;
    }
}

class HudBarFlashLevel : public LevelFixture {
public:
    void SetUp() override {
        LevelFixture::SetUp();
        level.tank = content::player_tank_basic();
        start_level();
        seconds(1.5);
        tap("ButtonStartGame");
        frames(2);
    }
    engine::Image& bar(const char* name) { return *find(name)->get_component<engine::Image>(); }
};

TEST_F(HudBarFlashLevel, AHitLightsItsBarInTheSameFrameAndItFadesBack) {
    engine::Image& life = bar("LIFE_BAR");
    engine::Image& armor = bar("ARMOR_BAR");
    const glm::vec4 life_base = life.color, armor_base = armor.color;
    auto* tank = world.find_object_of_type<TankController>();
    ASSERT_TRUE(tank);

    // A power-1 hit on a full shield changes no bar, yet it is a hit.
    player_state().ALL_ARMOR_BAR = kFullBar;
    frames(1);
    tank->AddDamage(1);
    frames(1);
    EXPECT_GT(armor.color.r, armor_base.r + 0.3f);
    EXPECT_EQ(life.color, life_base);

    seconds(0.5);
    EXPECT_EQ(armor.color, armor_base);

    player_state().ALL_ARMOR_BAR = 0.0f;
    frames(1);
    tank->AddDamage(2);
    frames(1);
    EXPECT_GT(life.color.b, life_base.b + 0.3f);
    EXPECT_EQ(armor.color, armor_base);
}

TEST_F(HudBarFlashLevel, SoftFlashesLiftTheBarFarLessAndAsLong) {
    treadfire::testing::ScopedSettings settings;
    settings->soft_flashes = true;
    engine::Image& life = bar("LIFE_BAR");
    const glm::vec4 base = life.color;
    auto* tank = world.find_object_of_type<TankController>();
    ASSERT_TRUE(tank);
    player_state().ALL_ARMOR_BAR = 0.0f;
    frames(1);
    tank->AddDamage(2);
    frames(1);
    EXPECT_GT(life.color.b, base.b + 0.05f) << "the hit still shows";
    EXPECT_LT(life.color.b, base.b + 0.3f);
    EXPECT_LT(HudBarFlash::glow(0.35f, 0.35f, true), 0.5f * HudBarFlash::glow(0.35f, 0.35f));
    seconds(0.5);
    EXPECT_EQ(life.color, base);
}

// With two players each panel lights for its own tank's hits only.
using HudBarFlashCoop = LevelFixture;

TEST_F(HudBarFlashCoop, EachPlayersPanelFlashesForTheirOwnTank) {
    treadfire::testing::ScopedSettings settings;
    settings->players = 2;
    level.tank = content::player_tank_template();
    start_level();
    seconds(1.5);
    key(engine::Key::Space);
    frames(2);
    auto* coop = CoopPlay::of(world);
    ASSERT_TRUE(coop && coop->tank_of(0) && coop->tank_of(1));
    auto color = [&](const char* name) {
        return find(name)->get_component<engine::Image>()->color;
    };
    const glm::vec4 first = color("LIFE_BAR"), second = color("LIFE_BAR_P2");
    for (int p : {0, 1}) player_state(p).ALL_ARMOR_BAR = 0.0f;
    frames(1);

    coop->tank_of(1)->AddDamage(2);
    frames(1);
    EXPECT_GT(color("LIFE_BAR_P2").b, second.b + 0.3f) << "the second's hit shows on their bar";
    EXPECT_EQ(color("LIFE_BAR"), first) << "and not on the first's";

    seconds(0.5);
    coop->tank_of(0)->AddDamage(2);
    frames(1);
    EXPECT_GT(color("LIFE_BAR").b, first.b + 0.3f);
    EXPECT_EQ(color("LIFE_BAR_P2"), second);
}
