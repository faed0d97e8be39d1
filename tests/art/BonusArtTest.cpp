// SPDX-License-Identifier: MIT
// Pickups tell their kind apart by colour and by symbol, without the label.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/BonusArt.hpp"
#include "bonuses/BonusKind.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"

using namespace treadfire;

TEST(BonusArt, TheTwelveColoursStandApart) {
    for (int a = 0; a < bonus_kind_count; ++a)
        for (int b = a + 1; b < bonus_kind_count; ++b)
            EXPECT_GT(glm::distance(glm::vec3(art::bonus_color(a)), glm::vec3(art::bonus_color(b))),
                      0.3f)
                << "kinds " << a << " and " << b;
}

TEST(BonusArt, EveryKindHasItsOwnLegibleSymbolOnEveryFace) {
    std::set<std::string> symbols;  // pixel bytes of each icon
    for (int kind = 0; kind < bonus_kind_count; ++kind) {
        SCOPED_TRACE(kind);
        const engine::Texture& icon = *art::bonus_icon(kind);
        // The white shape: neither a speck nor a filled face.
        int white = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const auto p = icon.pixel(x, y);
                if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
            }
        const float share =
            static_cast<float>(white) / static_cast<float>(icon.width() * icon.height());
        EXPECT_GT(share, 0.08f);
        EXPECT_LT(share, 0.5f);
        symbols.insert(std::string(icon.pixels().begin(), icon.pixels().end()));

        const engine::Mesh& box = *art::bonus_mesh(kind);
        ASSERT_EQ(box.submesh_count(), 2u);
        EXPECT_EQ(box.submeshes[1].size(), 6u * 6u);  // a plate on each face
        EXPECT_EQ(art::bonus_materials(kind).size(), 2u);
        EXPECT_EQ(art::bonus_materials(kind)[1]->main_texture, art::bonus_icon(kind));
    }
    EXPECT_EQ(symbols.size(), static_cast<std::size_t>(bonus_kind_count));
}
