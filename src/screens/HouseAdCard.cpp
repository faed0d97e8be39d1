// SPDX-License-Identifier: MIT
#include "screens/HouseAdCard.hpp"

#include <algorithm>
#include <memory>

#include <glm/glm.hpp>

#include "engine/lang/Languages.hpp"
#include "engine/render/Texture.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire::content {

namespace {

// Paints a 320 x 160 picture in memory and bundles it with a title, a tagline and a text lookup
// for the ad card. The painting goes from back to front, sky and ground, sun, wall, then tank, and
// later shapes overwrite earlier pixels, so the order matters. Rectangles exclude their right and
// lower bounds and are not clipped, so coordinates must stay inside the picture. Each request for
// the card paints a new texture, while the language is read at each lookup.
engine::TexturePtr make_artwork() {
    constexpr int w = 320, h = 160;
    auto t = std::make_shared<engine::Texture>(w, h);
    t->name = "ad_artwork";
    auto mix = [](glm::vec3 a, glm::vec3 b, float k) { return a + (b - a) * k; };
    auto put = [&](int x0, int y0, int x1, int y1, glm::u8vec4 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) t->set_pixel(x, y, c);
    };
    const int horizon = 112;
    for (int y = 0; y < h; ++y) {
        // Each band has its own blend from 0 to just under 1. At y = 56 the sky is halfway, about
        // (128, 79, 58); at y = 112 the ground starts afresh from its first colour.
        glm::vec3 c = y < horizon
                          ? mix({18, 26, 58}, {238, 132, 58}, float(y) / horizon)
                          : mix({70, 78, 44}, {40, 46, 28}, float(y - horizon) / (h - horizon));
        put(0, y, w, y + 1, glm::u8vec4(glm::vec4(c, 255)));
    }
    for (int y = 0; y < h; ++y)  // a low sun
        for (int x = 0; x < w; ++x) {
            float dx = x - 270.0f, dy = y - 52.0f;
            if (dx * dx + dy * dy < 16 * 16) t->set_pixel(x, y, {255, 214, 120, 255});
        }
    // A brick wall, two bricks high, with mortar lines.
    for (int row = 0; row < 3; ++row) {
        // The three rows start at y = 88, 96 and 104. Bricks are 7 high on a pitch of 8, so the
        // background shows through as the mortar.
        int y0 = horizon - 24 + row * 8;
        for (int x = 176 + (row % 2) * 8; x < 300; x += 16) {
            // Cuts the last brick at the wall's end: in the shifted middle row it starts at x =
            // 296 and is only 4 wide instead of 15.
            put(x, y0, std::min(x + 15, 300), y0 + 7, {150, 62, 40, 255});
        }
    }
    // The tank: tracks, hull, turret, gun.
    const glm::u8vec4 dark{24, 30, 26, 255}, hull{52, 74, 48, 255};
    put(34, horizon - 4, 138, horizon + 8, dark);
    for (int x = 38; x < 136; x += 10) put(x, horizon, x + 5, horizon + 5, {70, 70, 62, 255});
    put(40, horizon - 18, 132, horizon - 4, hull);
    put(64, horizon - 32, 106, horizon - 18, hull);
    put(106, horizon - 28, 170, horizon - 23, dark);
    put(170, horizon - 30, 176, horizon - 21, {255, 190, 90, 255});  // muzzle flash
    t->touch();
    return t;
}

}  // namespace

engine::AdCardTemplate house_ad_card() {
    // The title is the game's name in every language; the rest follows the
    // language chosen when the card shows.
    return {make_artwork(), "TREADFIRE", "Roll in. Break through. Hold the arena.",
            [](std::string_view key) {
                const char* t = engine::languages().text(key, game_settings().PEREVOD);
                // A key without a text gives a null pointer, which must not reach the std::string
                // constructor, so it becomes an empty string.
                return std::string(t ? t : "");
            }};
}

}  // namespace treadfire::content
