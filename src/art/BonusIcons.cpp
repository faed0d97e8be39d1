// SPDX-License-Identifier: MIT
// The symbol on each face of a pickup: a white shape with a dark outline on
// a field of the kind's colour, bold enough to read at a few dozen pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>

#include "art/BonusArt.hpp"
#include "art/MakeAll.hpp"
#include "art/MeshBuilder.hpp"
#include "art/Paint.hpp"
#include "bonuses/BonusKind.hpp"

namespace treadfire::art {

namespace {

// Paints the pickup symbols from signed distances, which are negative inside a shape, and keeps
// them as shared textures. The first call to bonus_icon paints the icons of both palettes through
// paint_icon; later calls only look one up. For each kind icon_of supplies a white symbol and
// optional dark marks, and paint_icon evaluates them at each pixel and layers the colours. Shapes
// are joined by taking the smallest distance and thickened by subtracting from it.
constexpr int kSize = 64;  // texture pixels a side; shapes are laid out on this grid

using Shape = std::function<float(glm::vec2)>;  // signed distance in pixels

// The absolute value measures distance from the circle's line instead of its inside, and the
// subtraction gives that line its width: r = 14 with half_width 1.8 covers radii 12.2 to 15.8.
float ring(glm::vec2 p, glm::vec2 c, float r, float half_width) {
    return std::abs(sd_circle(p, c, r)) - half_width;
}

// A star is not convex, so it is put together from five pointed triangles and a pentagon, each of
// which sd_convex can measure.
float star(glm::vec2 p, glm::vec2 c, float outer, float inner) {
    glm::vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at -90; since y grows downwards, corner 0 is the
        // top point. Even corners are the tips and odd ones the notches between them.
        float a = glm::radians(36.0f * static_cast<float>(i) - 90.0f);
        float r = i % 2 ? inner : outer;
        pts[i] = c + glm::vec2(std::cos(a), std::sin(a)) * r;
    }
    float d = 1e9f;
    for (int i = 0; i < 10; i += 2) {
        // Each tip with the notches on either side; i + 9 is i - 1 wrapped round, so tip 0 uses
        // corners 9, 0 and 1.
        glm::vec2 tri[3] = {pts[(i + 9) % 10], pts[i], pts[(i + 1) % 10]};
        d = std::min(d, sd_convex(p, tri, 3));
    }
    // The five notches bound the middle that the tip triangles leave open.
    glm::vec2 core[5] = {pts[1], pts[3], pts[5], pts[7], pts[9]};
    return std::min(d, sd_convex(p, core, 5));
}

// The shape must be set, as it is called unchecked and an empty std::function throws; the detail
// is tested before its call.
struct Icon {
    Shape shape;   // the white symbol
    Shape detail;  // dark marks inside it (may be empty)
};

// Image rows run top to bottom: y = 0 is the top of the symbol.
Icon icon_of(BonusKind kind) {
    switch (kind) {
        case BonusKind::Secrets:  // a keyhole
            return {[](glm::vec2 p) {
                        glm::vec2 foot[4] = {{27, 30}, {37, 30}, {43, 52}, {21, 52}};
                        // The foot starts at y = 30 while the circle reaches down to 35, so the
                        // two overlap and no gap or outline shows between them.
                        return std::min(sd_circle(p, {32, 24}, 11), sd_convex(p, foot, 4));
                    },
                    {}};
        case BonusKind::Gold:  // a coin
            return {[](glm::vec2 p) {
                        return sd_circle(p, {32, 32}, 21);
                    },
                    [](glm::vec2 p) {
                        return std::min(ring(p, {32, 32}, 14, 1.8f),
                                        sd_round_box(p, {32, 32}, {2.5f, 8}, 1));
                    }};
        case BonusKind::EnergyPlus:  // a heart
            return {[](glm::vec2 p) {
                        glm::vec2 tip[3] = {{11, 30}, {53, 30}, {32, 54}};
                        // The two lobes overlap in the middle, with centres 20 apart and radii of
                        // 11.5, and the triangle draws them down to the point.
                        return std::min({sd_circle(p, {22, 24}, 11.5f),
                                         sd_circle(p, {42, 24}, 11.5f), sd_convex(p, tip, 3)});
                    },
                    {}};
        case BonusKind::Energy:  // a lightning bolt
            return {[](glm::vec2 p) {
                        glm::vec2 top[4] = {{30, 6}, {46, 6}, {36, 28}, {20, 34}};
                        glm::vec2 bottom[4] = {{26, 30}, {46, 26}, {24, 58}, {24, 58}};
                        // Taking 1 off the joined distance moves the whole edge out by a pixel.
                        return std::min(sd_convex(p, top, 4), sd_convex(p, bottom, 3)) - 1.0f;
                    },
                    {}};
        case BonusKind::Crystal:  // a cut gem
            return {[](glm::vec2 p) {
                        glm::vec2 gem[5] = {{20, 12}, {44, 12}, {54, 24}, {32, 54}, {10, 24}};
                        return sd_convex(p, gem, 5);
                    },
                    [](glm::vec2 p) {
                        // The first line crosses the gem at its widest corners, y = 24, and the
                        // other two run from it towards the bottom tip as facets.
                        return std::min({sd_segment(p, {12, 24}, {52, 24}, 1.2f),
                                         sd_segment(p, {26, 24}, {32, 50}, 1.2f),
                                         sd_segment(p, {38, 24}, {32, 50}, 1.2f)});
                    }};
        case BonusKind::People:  // a head and shoulders
            return {[](glm::vec2 p) {
                        float body = sd_round_box(p, {32, 48}, {17, 10}, 9);
                        return std::min(sd_circle(p, {32, 21}, 10), body);
                    },
                    {}};
        case BonusKind::Bullets:  // three shells
            return {[](glm::vec2 p) {
                        float d = 1e9f;
                        // The shell centres are 15 apart. The detail below repeats the same three
                        // x values for its bands, so both lists must change together.
                        for (float x : {17.0f, 32.0f, 47.0f}) {
                            glm::vec2 tip[3] = {{x - 5.5f, 24}, {x + 5.5f, 24}, {x, 12}};
                            d = std::min({d, sd_round_box(p, {x, 38}, {5.5f, 15}, 1.5f),
                                          sd_convex(p, tip, 3) - 1.0f});
                        }
                        return d;
                    },
                    [](glm::vec2 p) {
                        float d = 1e9f;
                        for (float x : {17.0f, 32.0f, 47.0f})
                            d = std::min(d, sd_segment(p, {x - 5, 46}, {x + 5, 46}, 1.0f));
                        return d;
                    }};
        case BonusKind::Upgrade:  // a star
            // The centre sits below the middle because a star reaches further up than down: from
            // 34 the top tip reaches y = 7 and the lower tips about 55.8, before the half pixel of
            // thickening.
            return {[](glm::vec2 p) { return star(p, {32, 34}, 27, 11) - 0.5f; }, {}};
        case BonusKind::AirStrike:  // a plane seen from above, nose up
            return {[](glm::vec2 p) {
                        glm::vec2 wing[3] = {{32, 22}, {58, 40}, {6, 40}};
                        return std::min({sd_segment(p, {32, 8}, {32, 54}, 4.5f),
                                         sd_convex(p, wing, 3) - 2.5f,
                                         sd_segment(p, {22, 54}, {42, 54}, 3.0f)});
                    },
                    {}};
        case BonusKind::StopTime:  // a clock
            return {[](glm::vec2 p) {
                        return sd_circle(p, {32, 33}, 22);
                    },
                    [](glm::vec2 p) {
                        // The upright hand is 16 long and the ring begins at radius 17.5, so the
                        // hand's end point stays within the ring.
                        return std::min({sd_segment(p, {32, 33}, {32, 17}, 2.2f),
                                         sd_segment(p, {32, 33}, {43, 38}, 2.2f),
                                         ring(p, {32, 33}, 18.5f, 1.0f)});
                    }};
        case BonusKind::Shield:  // a shield
            return {
                [](glm::vec2 p) {
                    glm::vec2 pts[6] = {{32, 7}, {53, 14}, {50, 36}, {32, 57}, {14, 36}, {11, 14}};
                    return sd_convex(p, pts, 6);
                },
                [](glm::vec2 p) {
                    return sd_segment(p, {32, 16}, {32, 46}, 1.6f);
                }};
        case BonusKind::Speed:  // a double arrow pointing ahead
            return {[](glm::vec2 p) {
                        // Two strokes meet at each arrow's tip; the second arrow is the first
                        // moved down by 16.
                        return std::min({sd_segment(p, {14, 36}, {32, 18}, 4.5f),
                                         sd_segment(p, {32, 18}, {50, 36}, 4.5f),
                                         sd_segment(p, {14, 52}, {32, 34}, 4.5f),
                                         sd_segment(p, {32, 34}, {50, 52}, 4.5f)});
                    },
                    {}};
    }
    // Reached only by a value that matches no case; paint_icon uses the same small disc for
    // numbers that are no kind.
    return {[](glm::vec2 p) { return sd_circle(p, {32, 32}, 8); }, {}};
}

TexturePtr paint_icon(int kind, bool safe) {
    const Icon icon = is_bonus_kind(kind) ? icon_of(static_cast<BonusKind>(kind))
                                          : Icon{[](glm::vec2 p) {
                                                     return sd_circle(p, {32, 32}, 8);
                                                 },
                                                 {}};
    // The field is darker than the rim, a channel of 0.5 becoming 0.36, which sets off both the
    // frame and the white symbol.
    const glm::vec3 field = glm::vec3(bonus_color(kind, safe)) * 0.72f;
    const glm::vec3 rim = glm::vec3(bonus_color(kind, safe));
    const glm::vec3 line(0.08f, 0.08f, 0.1f);
    const std::string name =
        std::string(safe ? "bonus_icon_safe_" : "bonus_icon_") + std::to_string(kind);
    return paint(name, kSize, kSize, [=](int x, int y) {
        // Samples pixel centres: columns 31 and 32 give 31.5 and 32.5, equally far from the middle
        // of the grid at 32.
        glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // A field framed by the box colour, so the face still reads as the box.
        float frame = -sd_round_box(p, {32, 32}, {28, 28}, 6);
        // The box distance was negated, so this covers what lies outside the box: the rim colour
        // goes round the edge and the field stays within.
        glm::vec3 c = glm::mix(field, rim, coverage(frame));
        float d = icon.shape(p);
        // Order matters: the symbol grown by 3 pixels is laid down dark first, then the white
        // covers all but that margin. At d = 2 a pixel is inside the grown shape only and stays
        // dark; at d = -5 it turns white.
        c = glm::mix(c, line, coverage(d - 3.0f));
        c = glm::mix(c, glm::vec3(1.0f), coverage(d));
        // Drawn last to show on the white. Nothing clips the marks to the symbol, so their
        // coordinates must keep them inside it.
        if (icon.detail) c = glm::mix(c, line, coverage(icon.detail(p)));
        return glm::vec4(c, 1.0f);
    });
}

}  // namespace

TexturePtr bonus_icon(int kind, bool safe) {
    // One more slot for all the numbers that are no kind, each in both palettes.
    constexpr std::size_t slots = bonus_kind_count + 1;
    // With twelve kinds there are 13 slots per palette: i = 12 is the disc for no kind, and i = 15
    // is kind 2 in the safe palette.
    static const auto all = make_all<2 * slots>(
        [](std::size_t i) { return paint_icon(static_cast<int>(i % slots), i >= slots); });
    // Must mirror the layout used to fill the table: kind 3 in the safe palette is 3 + 13 = 16.
    // The kind is checked before the cast, since a negative number would turn into a huge index;
    // -1 goes to slot 12 instead.
    return all[static_cast<std::size_t>(is_bonus_kind(kind) ? kind : bonus_kind_count) +
               (safe ? slots : 0)];
}

}  // namespace treadfire::art
