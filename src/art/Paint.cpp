// SPDX-License-Identifier: MIT
#include "art/Paint.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace treadfire::art {

// Supplies repeatable noise, shape distances and pixel blending for textures made by code. The
// integer hash feeds a smooth lattice noise, and that is summed in octaves for richer patterns.
// Shapes go another way: a signed distance in pixels becomes a soft-edged coverage, which
// blend_pixel() uses to lay a colour over existing pixels. paint() ties this together by running a
// colour function over the pixels of a new texture, later than the call itself.
std::uint32_t hash_mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The three inputs go through different constants before they are combined, so swapping two of
// them gives another value. tile_noise() repeats this formula in pieces; change the two together.
float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return static_cast<float>(hash_mix(a * 0x9e3779b9U ^ hash_mix(b + 0x632be5abU) ^
                                       hash_mix(c * 0x85ebca6bU + 1)) &
                              0xffffff) /
           16777215.0f;
}

float tile_noise(float x, float y, int period, std::uint32_t seed) {
    period = std::max(1, period);
    // floor, not a plain cast, keeps the fraction in 0..1 for negative input: -0.25 gives cell -1
    // and fraction 0.75.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Smoothstep flattens the blend at both ends so that cell borders don't show as creases; 0.25
    // becomes 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // hash01(px, py, seed) at the four corners, with the parts that depend on
    // the seed and on the row computed once (xor lets them be combined apart).
    auto wrap = [period](int v) {
        // The second modulo handles negative cells, for which % gives a negative result: with
        // period 4, -1 becomes 3.
        return static_cast<std::uint32_t>(((v % period) + period) % period);
    };
    const std::uint32_t x0 = wrap(ix), x1 = wrap(ix + 1);
    const std::uint32_t s = hash_mix(seed * 0x85ebca6bU + 1);
    const std::uint32_t r0 = hash_mix(wrap(iy) + 0x632be5abU) ^ s;
    const std::uint32_t r1 = hash_mix(wrap(iy + 1) + 0x632be5abU) ^ s;
    auto corner = [](std::uint32_t px, std::uint32_t row) {
        return static_cast<float>(hash_mix(px * 0x9e3779b9U ^ row) & 0xffffff) / 16777215.0f;
    };
    const float a = corner(x0, r0), b = corner(x1, r0), c = corner(x0, r1), d = corner(x1, r1);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

// Coordinates and period double together, so the sum still tiles at the first period. Dividing by
// the added weights (0.875 for three octaves) keeps it in 0..1; `octaves` must be at least 1, or
// this is 0 / 0.
float tile_fbm(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += tile_noise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / norm;
}

// Half a pixel inside gives 1, the outline itself 0.5, half a pixel outside 0.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float sd_circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// Measures to a box shrunk by r and then subtracts r, which rounds the corners. The first term
// counts outside that inner box, the second inside it.
float sd_round_box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sd_segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the segment, held to its ends. The small floor prevents
    // a division by zero when a and b coincide; the result is then the distance to that point.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float sd_convex(glm::vec2 p, const glm::vec2* pts, int n) {
    // Distance to the edges, negative when inside every edge.
    float d = 1e9f;
    bool inside = true;
    // The sign of this sum tells which way the outline runs. It needs the whole loop before the
    // side tests below can use it.
    float orient = 0;
    for (int i = 0; i < n; ++i) {
        glm::vec2 a = pts[i], b = pts[(i + 1) % n];
        orient += (b.x - a.x) * (b.y + a.y);
    }
    for (int i = 0; i < n; ++i) {
        glm::vec2 a = pts[i], b = pts[(i + 1) % n];
        d = std::min(d, sd_segment(p, a, b, 0.0f));
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point is inside when it lies on the inner side of each edge; one failure is enough to
        // make it outside.
        if ((orient > 0 ? -cross : cross) < 0) inside = false;
    }
    return inside ? -d : d;
}

// The lambda owns `f` and takes the size from the texture it is given, so nothing of this call
// needs to be alive when painting happens.
engine::TexturePtr paint(std::string name, int w, int h, std::function<glm::vec4(int x, int y)> f) {
    auto t = engine::Texture::painted_later(w, h, [f = std::move(f)](engine::Texture& t) {
        const int w = t.width(), h = t.height();
        auto& px = t.pixels_mut();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Painters may overshoot, as with a lightened brick, and a float beyond the byte's
                // range must not be cast to it. Adding 0.5 below rounds to the nearest value.
                glm::vec4 c = glm::clamp(f(x, y), glm::vec4(0.0f), glm::vec4(1.0f));
                std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(x)) *
                                4;
                for (int k = 0; k < 4; ++k)
                    px[i + static_cast<std::size_t>(k)] =
                        static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
            }
    });
    t->name = std::move(name);
    return t;
}

// Positions off the texture are ignored, so shapes may hang over its edge.
void blend_pixel(engine::Texture& t, int x, int y, glm::vec4 c, float cov) {
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
    glm::vec4 d = glm::vec4(t.pixel(x, y)) / 255.0f;
    float a = std::clamp(c.a * cov, 0.0f, 1.0f);
    // Alpha builds up as for stacked layers: 0.5 over 0.5 gives 0.75, and an opaque pixel stays
    // opaque.
    glm::vec4 out(glm::mix(glm::vec3(d), glm::vec3(c), a), a + d.a * (1 - a));
    t.set_pixel(x, y, glm::u8vec4(glm::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f));
}

}  // namespace treadfire::art
