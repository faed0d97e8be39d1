// SPDX-License-Identifier: MIT
// How big the GL renderer makes the targets it sizes from the view.
#include <gtest/gtest.h>

#include "platform/render/GlRendererImpl.hpp"

using engine::detail::shadow_map_side;

TEST(GlTargetSizes, ShadowMapFollowsTheViewUpToTheSetting) {
    struct Case {
        int setting;
        glm::ivec2 view;
        int side;
    };
    const Case cases[] = {
        {2048, {1280, 720}, 1280},   // a 720p window needs no 2048 map
        {2048, {1366, 768}, 1536},   // rounded up to 256
        {2048, {3840, 2160}, 2048},  // the setting caps a large view
        {2048, {720, 1280}, 1280},   // portrait: the longer side counts
        {2048, {200, 100}, 256},     // never below 256
        {1024, {1920, 1080}, 1024},  // a smaller setting holds
        {9000, {8000, 8000}, 4096},  // nor above 4096
        {2048, {0, 0}, 256},         // no view yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(shadow_map_side(c.setting, c.view), c.side)
            << c.setting << " for " << c.view.x << "x" << c.view.y;
}
