// SPDX-License-Identifier: MIT
#pragma once
// A tiny CPU stand-in for the GL UI pass, for tests: draws a UiDrawList's
// axis-aligned quads into an RGBA image (nearest texel, alpha blending), so
// tests can look at pixels without a GL context.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiDrawList.hpp"

namespace engine::test {

// Paints the quads of a UI draw list into a float image in memory, in list order, so later quads
// blend over earlier ones. Each quad is clipped to the image, sampled at pixel centres, tinted by
// its texture if it has one, and blended onto what is there.
struct Raster {
    int width = 0, height = 0;
    std::vector<glm::vec4> pixels;  // 0..1
    Raster(int w, int h, glm::vec4 clear = {0, 0, 0, 1})
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), clear) {}
    // Row by row, without a bounds check; draw() stays in range by clipping first.
    glm::vec4& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }

    void draw(const UiDrawList& list) {
        for (const UiQuad& q : list.quads) draw(q);
    }
    void draw(const UiQuad& q) {
        // Corners 0 and 2 have to be the smallest and largest x and y; the other two are not read.
        glm::vec2 lo = q.corners[0], hi = q.corners[2];
        int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
        int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
        int x1 = std::min(width, static_cast<int>(std::ceil(hi.x)));
        int y1 = std::min(height, static_cast<int>(std::ceil(hi.y)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                glm::vec2 f = (glm::vec2(x + 0.5f, y + 0.5f) - lo) / (hi - lo);
                // The rounded bounds may take in pixels whose centre lies outside. With lo.x =
                // 10.6, pixel 10 is visited but its centre, 10.5, is skipped.
                if (f.x < 0 || f.y < 0 || f.x >= 1 || f.y >= 1) continue;
                glm::vec4 c = q.color;
                if (q.texture) {
                    float u = q.uv.x + f.x * (q.uv.z - q.uv.x);
                    float v = q.uv.y + f.y * (q.uv.w - q.uv.y);
                    glm::u8vec4 t = q.texture->pixel(static_cast<int>(u * q.texture->width()),
                                                     static_cast<int>(v * q.texture->height()));
                    glm::vec4 tc = glm::vec4(t) / 255.0f;
                    // A mask's red channel only scales the alpha, leaving the quad's own colour.
                    if (q.alpha_mask)
                        c.a *= tc.r;
                    else
                        c *= tc;
                }
                glm::vec4& d = at(x, y);
                // White at alpha 0.25 over black gives 0.25 grey; the stored alpha stays 1.
                d = glm::vec4(glm::vec3(d) * (1.0f - c.a) + glm::vec3(c) * c.a, 1.0f);
            }
    }
};

}  // namespace engine::test
