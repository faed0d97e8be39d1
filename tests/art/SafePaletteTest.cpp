// SPDX-License-Identifier: MIT
// The colour-blind-safe palette: enemies stay on the yellow-to-brown side,
// away from the player's blue; the enemies' life bar states differ in
// pattern as well as colour; a tank or pickup takes the palette in force
// when it comes, and the usual one is untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../enemies/EnemyArena.hpp"
#include "../level/ScopedSettings.hpp"
#include "art/Art.hpp"
#include "art/BonusArt.hpp"
#include "art/LifeBarArt.hpp"
#include "art/MeshBuilder.hpp"
#include "enemies/EnemyAI.hpp"
#include "enemies/EnemyLifeBar.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/EnemyTankTemplates.hpp"

using namespace treadfire;

namespace {

// Hue in degrees, 0..360.
float hue(glm::vec4 c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 1e-4f) return 0.0f;
    float h = hi == c.r   ? (c.g - c.b) / (hi - lo)
              : hi == c.g ? 2 + (c.b - c.r) / (hi - lo)
                          : 4 + (c.r - c.g) / (hi - lo);
    return std::fmod(h * 60.0f + 360.0f, 360.0f);
}

}  // namespace

TEST(SafePalette, EnemiesKeepOffThePlayersBlueAndDarkenWithDifficulty) {
    EXPECT_NEAR(hue(art::player_tank(0).color), 212.0f, 10.0f);
    float lightness = 10.0f;
    for (int d = 1; d <= 5; ++d) {
        const glm::vec4 paint = art::enemy_tank(d, 1, true).color;
        SCOPED_TRACE(d);
        // Between red-orange and yellow: the side no dichromat takes for blue.
        EXPECT_GE(hue(paint), 15.0f);
        EXPECT_LE(hue(paint), 60.0f);
        const float l = paint.r + paint.g + paint.b;
        EXPECT_LT(l, lightness);
        lightness = l;
    }
    // The usual paint is as it was.
    EXPECT_EQ(art::enemy_tank(5, 1).color, art::hex(0x4b2d63));
}

TEST(SafePalette, TheLifeBarStatesDifferInPatternToo) {
    const engine::MaterialPtr low = art::life_bar_fill_material(0, true),
                              mid = art::life_bar_fill_material(1, true),
                              high = art::life_bar_fill_material(2, true);
    ASSERT_TRUE(low->main_texture && mid->main_texture);
    EXPECT_FALSE(high->main_texture) << "full life stays plain";
    // Both patterns have dark and light parts, and not in the same places.
    auto dark_at = [](const engine::MaterialPtr& m, int x, int y) {
        return m->main_texture->pixel(x, y).r < 100;
    };
    int differ = 0, low_dark = 0, mid_dark = 0;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 8; ++y) {
            low_dark += dark_at(low, x, y);
            mid_dark += dark_at(mid, x, y);
            differ += dark_at(low, x, y) != dark_at(mid, x, y);
        }
    EXPECT_GT(low_dark, 64);
    EXPECT_GT(mid_dark, 64);
    EXPECT_GT(differ, 64);
    EXPECT_FALSE(art::life_bar_fill_material(0)->main_texture) << "the usual bars stay plain";
}

TEST(SafePalette, TanksAndPickupsTakeThePaletteInForceWhenTheyCome) {
    treadfire::testing::ScopedSettings settings;
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "safe" : "usual");
        settings->safe_colours = safe;
        treadfire::testing::EnemyArena a(false);
        auto& tank = a.world.spawn(content::enemy_tank_template(14), {0, 0.515f, 0});
        const art::TankArt& look = art::enemy_tank(5, 3, safe);
        EXPECT_EQ(tank.get_component<EnemyAI>()->Body_A->shared_material(), look.paint);
        EXPECT_EQ(tank.get_component<EnemyLifeBar>()->low, art::life_bar_fill_material(0, safe));
        auto& pickup = a.world.spawn(content::bonus_pickup_template(2), {3, 0.5f, 0});
        auto* box = pickup.find_child("BoxR")->get_component<engine::MeshRenderer>();
        EXPECT_EQ(box->mesh(), art::bonus_mesh(2, safe));
    }
    EXPECT_NE(art::bonus_color(2, true), art::bonus_color(2));
}
