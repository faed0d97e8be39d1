// SPDX-License-Identifier: MIT
// A texture painted later runs its painter once, at the first read or write
// of its pixels, and never over what was written after; released, it paints
// the same pixels again at the next read.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/render/Texture.hpp"

namespace {

TEST(TextureTest, PaintedLaterPaintsOnceAtTheFirstTouchOfItsPixels) {
    int runs = 0;
    auto paint = [&runs](engine::Texture& t) {
        ++runs;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.set_pixel(x, y, {10, 20, 30, 40});
    };
    // Each way in: a read of one pixel, of all pixels, a write.
    for (int way = 0; way < 3; ++way) {
        runs = 0;
        auto t = engine::Texture::painted_later(4, 2, paint);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(t->width(), 4);
        if (way == 0) {
            EXPECT_EQ(t->pixel(3, 1), glm::u8vec4(10, 20, 30, 40));
        } else if (way == 1) {
            EXPECT_EQ(t->pixels()[4], 10);
        } else {
            t->set_pixel(0, 0, {1, 2, 3, 4});
        }
        EXPECT_EQ(runs, 1) << "way " << way;
        t->set_pixel(1, 1, {5, 6, 7, 8});
        EXPECT_EQ(t->pixel(1, 1), glm::u8vec4(5, 6, 7, 8)) << "way " << way;
        EXPECT_EQ(t->pixel(2, 0), glm::u8vec4(10, 20, 30, 40)) << "way " << way;
        EXPECT_EQ(runs, 1) << "way " << way;
    }
}

// The painter starts from the fill colour (white unless given), over all
// width x height pixels, though none exist before the first touch.
TEST(TextureTest, PaintedLaterStartsFromItsFill) {
    const auto keep = [](engine::Texture&) {};
    for (auto [fill, want] :
         {std::pair{std::optional<glm::u8vec4>{}, glm::u8vec4(255)},
          std::pair{std::optional<glm::u8vec4>{glm::u8vec4(0)}, glm::u8vec4(0)}}) {
        auto t = fill ? engine::Texture::painted_later(3, 5, keep, *fill)
                      : engine::Texture::painted_later(3, 5, keep);
        ASSERT_EQ(t->pixels().size(), 3u * 5u * 4u);
        EXPECT_EQ(t->pixel(2, 4), want);
        EXPECT_EQ(t->pixel(0, 0), want);
    }
}

// Released pixels come back as painted; a texture written after its
// painter ran, or made without one, keeps its pixels.
TEST(TextureTest, ReleasedPixelsArePaintedAgainUnlessWritten) {
    int runs = 0;
    auto paint = [&runs](engine::Texture& t) {
        ++runs;
        t.set_pixel(1, 0, {9, 8, 7, 6});
    };
    auto t = engine::Texture::painted_later(2, 2, paint);
    t->release_pixels();  // nothing painted yet: nothing to free
    EXPECT_EQ(t->pixel(1, 0), glm::u8vec4(9, 8, 7, 6));
    t->release_pixels();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(t->pixels().size(), 2u * 2u * 4u);
    EXPECT_EQ(t->pixel(1, 0), glm::u8vec4(9, 8, 7, 6));
    EXPECT_EQ(t->pixel(0, 1), glm::u8vec4(255));
    EXPECT_EQ(runs, 2);

    // Each way of writing: one pixel, or the whole array.
    for (int way = 0; way < 2; ++way) {
        auto w = engine::Texture::painted_later(2, 2, paint);
        if (way == 0)
            w->set_pixel(0, 0, {1, 2, 3, 4});
        else
            w->pixels_mut()[0] = 1;
        w->release_pixels();
        EXPECT_EQ(w->pixel(0, 0).r, 1) << "way " << way;
    }
    auto plain = std::make_shared<engine::Texture>(2, 2, glm::u8vec4(3));
    plain->release_pixels();
    EXPECT_EQ(plain->pixel(1, 1), glm::u8vec4(3));
}

}  // namespace
