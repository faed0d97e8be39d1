// SPDX-License-Identifier: MIT
// UI sprites drawn from signed distance shapes: bars, buttons, panels,
// joystick parts and icons. Frames and fills are white so image colours
// tint them; icons carry their own colours.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "art/Art.hpp"
#include "art/MakeAll.hpp"
#include "art/MeshBuilder.hpp"
#include "art/Paint.hpp"

namespace treadfire::art {

namespace {

using Shape = std::function<float(glm::vec2)>;  // signed distance in pixels

// Paints a shape with a fill, an outline of `line` pixels and a soft drop
// shadow, in that order from the top.
TexturePtr icon(const char* name, int n, const Shape& shape, glm::vec4 fill, glm::vec4 outline,
                float line, const Shape& detail = {}, glm::vec4 detail_color = {}) {
    return paint(name, n, n, [=](int x, int y) {
        glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        float d = shape(p);
        // Sampling the shape 3 pixels higher moves its shadow 3 pixels down, and taking 2 from the
        // distance grows it by 2 pixels. At full coverage the shadow has alpha 0.3.
        float shadow = coverage(shape(p - glm::vec2(0, 3)) - 2.0f) * 0.3f;
        glm::vec4 c(0, 0, 0, shadow);
        float outer = coverage(d - line);
        c = glm::mix(c, outline, outer);
        // Replaces the alpha that mix produced. On an edge pixel with outer 0.5, an opaque outline
        // and shadow 0.3, mix gives 0.65 but this gives max(0.5, 0.15) = 0.5, so the shadow does
        // not thicken the outline's soft edge.
        c.a = std::max(outer * outline.a, shadow * (1 - outer));
        float inner = coverage(d);
        // Light from above: the fill brightens toward the top.
        float top = 1.0f + 0.12f * (0.5f - p.y / static_cast<float>(n));
        glm::vec4 f(glm::vec3(fill) * top, fill.a);
        c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(f), inner), std::max(c.a, inner * fill.a));
        // An empty std::function tests false, so an icon without a detail stops at the fill. A
        // detail is not clipped to the shape: max raises the alpha wherever it reaches, so it has
        // to be placed within the icon's own outline.
        if (detail) {
            float dc = coverage(detail(p));
            c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(detail_color), dc * detail_color.a),
                          std::max(c.a, dc * detail_color.a));
        }
        return c;
    });
}

// Signed distance in pixels to a heart in an n by n icon, negative inside. The work is done in
// units of 0.36 n with the tip at the origin: for n = 96 the tip lies at pixel (48, 53.76) and one
// unit is 34.56 pixels.
float sd_heart(glm::vec2 p, float n) {
    glm::vec2 q = (p - glm::vec2(n * 0.5f, n * 0.56f)) / (n * 0.36f);
    q.y = -q.y;
    q.x = std::abs(q.x);
    float d;
    // Above the line x + y = 1 the nearest edge is the round lobe, a circle about (0.25, 0.75)
    // with radius 0.354. It passes through the notch (0, 1) and meets the straight side at (0.5,
    // 0.5), so the two branches join.
    if (q.y + q.x > 1.0f)
        d = std::sqrt(glm::dot(q - glm::vec2(0.25f, 0.75f), q - glm::vec2(0.25f, 0.75f))) -
            std::sqrt(2.0f) / 4.0f;
    else {
        float a = glm::length(q - glm::vec2(0.0f, 1.0f));
        // Nearest point on the straight side y = x, held at the tip when the projection falls
        // below it. For q = (0, 0.5), m is 0.25, b is 0.354 and a is 0.5; x is less than y, so the
        // result is -0.354, inside.
        float m = 0.5f * std::max(q.x + q.y, 0.0f);
        float b = glm::length(q - glm::vec2(m));
        d = std::min(a, b) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    return d * n * 0.36f;
}

// Paints one sprite anew on each call; sprite() below keeps the results. A value with no case
// falls out of the switch and gets the engine's white texture.
TexturePtr make(Sprite s) {
    const glm::vec4 white(1.0f), dark = hex(0x1d2433, 0.9f);
    switch (s) {
        case Sprite::BarFill:
            return paint("ui_bar_fill", 256, 32, [](int x, int y) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float d = sd_round_box(p, {128, 16}, {126, 14}, 12);
                float shine = y < 12 ? 1.0f : 0.88f;
                return glm::vec4(glm::vec3(shine), coverage(d));
            });
        case Sprite::BarFrame:
            return paint("ui_bar_frame", 256, 32, [](int x, int y) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float d = sd_round_box(p, {128, 16}, {127, 15}, 13);
                float in = sd_round_box(p, {128, 16}, {124, 12}, 10);
                glm::vec3 c = glm::mix(glm::vec3(hex(0x1d2433)), glm::vec3(0.95f),
                                       coverage(-in) * 0.0f + (coverage(in) > 0.5f ? 0.0f : 1.0f));
                float a = std::max(coverage(d) * (coverage(in) > 0.0f ? 0.45f : 1.0f), 0.0f);
                return glm::vec4(c, a);
            });
        case Sprite::Button:
            return paint("ui_button", 192, 96, [](int x, int y) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float body = sd_round_box(p, {96, 46}, {92, 40}, 22);
                // The lip is the body moved 6 pixels down. The body covers rows 6 to 86 and the
                // lip reaches 92, so a grey strip 6 pixels high shows beneath the button.
                float lip = sd_round_box(p, {96, 52}, {92, 40}, 22);
                glm::vec4 c(0.62f, 0.62f, 0.66f, coverage(lip));
                float top = y < 40 ? 1.0f : 0.93f;
                c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(top), coverage(body)),
                              std::max(c.a, coverage(body)));
                return c;
            });
        case Sprite::Panel:
            return paint("ui_panel", 128, 128, [](int x, int y) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float d = sd_round_box(p, {64, 64}, {62, 62}, 18);
                float inner = sd_round_box(p, {64, 64}, {56, 56}, 13);
                glm::vec3 c = glm::mix(glm::vec3(0.82f), glm::vec3(1.0f), coverage(inner));
                return glm::vec4(c, coverage(d));
            });
        case Sprite::JoystickBase:
            return paint("ui_joystick_base", 128, 128, [](int x, int y) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float r = glm::length(p - glm::vec2(64));
                float ring = std::abs(r - 58.0f) - 4.0f;
                // The ring covers radii 54 to 62 and the faint disc reaches 56. Where they overlap
                // the sum is 1.12, which is why the final alpha is clamped.
                float a = coverage(ring) * 0.9f + coverage(r - 56.0f) * 0.22f;
                // Four small direction marks.
                for (int i = 0; i < 4; ++i) {
                    float ang = glm::radians(90.0f * static_cast<float>(i));
                    glm::vec2 c = glm::vec2(64) + glm::vec2(std::cos(ang), std::sin(ang)) * 44.0f;
                    a = std::max(a, coverage(sd_circle(p, c, 3.5f)) * 0.7f);
                }
                // Dark edges either side of the ring keep it visible on snow.
                float edge = std::max(coverage(std::abs(r - 61.5f) - 2.0f),
                                      coverage(std::abs(r - 52.5f) - 1.5f)) *
                             0.8f;
                // Weighs white against the dark edge by their alphas: at radius 53, a is about
                // 0.22 and edge 0.8, so the colour is about a fifth of the way to white. The 1e-4
                // prevents 0 / 0 in the corners, where both are zero.
                glm::vec3 c = glm::mix(glm::vec3(0.12f, 0.15f, 0.2f), glm::vec3(1.0f),
                                       a / std::max(a + edge, 1e-4f));
                return glm::vec4(c, std::clamp(std::max(a, edge), 0.0f, 1.0f));
            });
        case Sprite::JoystickKnob:
            return paint("ui_joystick_knob", 128, 128, [](int x, int y) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float d = sd_circle(p, {64, 64}, 60);
                float hl = sd_circle(p, {52, 50}, 30);
                glm::vec3 c = glm::mix(glm::vec3(0.85f), glm::vec3(1.0f), coverage(hl) * 0.8f);
                // The grey rim spans radii 54.5 to 59.5. The dark line drawn next covers 57 to 60,
                // so it must come after the rim and leaves about 2.5 pixels of grey inside it.
                float rim = std::abs(d + 3.0f) - 2.5f;
                c = glm::mix(c, glm::vec3(0.65f), coverage(rim));
                // A dark outer line parts the knob from white ground.
                c = glm::mix(c, glm::vec3(0.12f, 0.15f, 0.2f), coverage(std::abs(d + 1.5f) - 1.5f));
                return glm::vec4(c, coverage(d) * 0.92f);
            });
        case Sprite::Heart:
            return icon(
                "ui_heart", 96, [](glm::vec2 p) { return sd_heart(p, 96); }, hex(0xff4a5a), white,
                5,
                [](glm::vec2 p) {
                    return sd_circle(p, {34, 34}, 7);
                },
                hex(0xffffff, 0.6f));
        case Sprite::Shield:
            return icon(
                "ui_shield", 96,
                [](glm::vec2 p) {
                    glm::vec2 pts[6] = {{48, 10}, {82, 22}, {78, 54}, {48, 86}, {18, 54}, {14, 22}};
                    return sd_convex(p, pts, 6) - 2.0f;
                },
                hex(0x3f9cf0), white, 5,
                [](glm::vec2 p) {
                    glm::vec2 pts[4] = {{48, 20}, {70, 28}, {48, 74}, {48, 74}};
                    return sd_convex(p, pts, 3);
                },
                hex(0xffffff, 0.35f));
        case Sprite::Speed:
            return icon(
                "ui_speed", 96,
                [](glm::vec2 p) {
                    glm::vec2 a[4] = {{56, 8}, {22, 54}, {46, 54}, {46, 54}};
                    glm::vec2 b[4] = {{50, 42}, {74, 42}, {40, 88}, {40, 88}};
                    return std::min(sd_convex(p, a, 3), sd_convex(p, b, 3)) - 1.5f;
                },
                hex(0xffc52e), white, 5);
        case Sprite::Pause:
            return icon(
                "ui_pause", 96,
                [](glm::vec2 p) {
                    // The bars leave a gap of 8 pixels, from 44 to 52, so their 4 pixel outlines
                    // just meet in the middle.
                    return std::min(sd_round_box(p, {34, 48}, {10, 32}, 4),
                                    sd_round_box(p, {62, 48}, {10, 32}, 4));
                },
                white, dark, 4);
        case Sprite::EnemyTank:
            // Side on, gun to the right: tracks, hull, turret and barrel read
            // as a tank even at the HUD's small size.
            return icon(
                "ui_enemy_tank", 96,
                [](glm::vec2 p) {
                    float tracks = sd_round_box(p, {46, 64}, {38, 11}, 11);
                    float hull = sd_round_box(p, {44, 50}, {31, 8}, 3);
                    float turret = sd_round_box(p, {38, 37}, {16, 9}, 7);
                    float gun = sd_round_box(p, {68, 34}, {20, 3.5f}, 2);
                    return std::min({tracks, hull, turret, gun});
                },
                hex(0xe0463a), white, 5,
                [](glm::vec2 p) {
                    float wheels = 1e9f;
                    for (float x : {20.0f, 35.0f, 50.0f, 65.0f})
                        wheels = std::min(wheels, sd_circle(p, {x, 64}, 5.5f));
                    return wheels;
                },
                hex(0x7a1e18, 0.8f));
        case Sprite::Lock:
            return icon(
                "ui_lock", 96,
                [](glm::vec2 p) {
                    float body = sd_round_box(p, {48, 60}, {28, 22}, 6);
                    // abs turns the circle into a ring from radius 11 to 21. Its lower part lies
                    // inside the body, where min merges the two, so only the arch shows above.
                    float shackle = std::abs(sd_circle(p, {48, 38}, 16)) - 5.0f;
                    if (p.y > 44) shackle = std::max(shackle, 44.0f - p.y + 0.0f);
                    return std::min(body, shackle);
                },
                hex(0xb8c0cc), dark, 4,
                [](glm::vec2 p) {
                    return std::min(sd_circle(p, {48, 56}, 5),
                                    sd_round_box(p, {48, 66}, {2.5f, 8}, 1));
                },
                hex(0x2b3240));
        case Sprite::Star:
            return icon(
                "ui_star", 96,
                [](glm::vec2 p) {
                    glm::vec2 pts[10];
                    for (int i = 0; i < 10; ++i) {
                        float a = glm::radians(36.0f * static_cast<float>(i) - 90.0f);
                        float r = i % 2 ? 17.0f : 40.0f;
                        pts[i] = glm::vec2(48 + std::cos(a) * r, 51 + std::sin(a) * r);
                    }
                    float d = 1e9f;
                    for (int i = 0; i < 10; i += 2) {
                        // sd_convex takes convex outlines and a star is not convex, so the star is
                        // split into five tip triangles and a pentagon. (i + 9) % 10 is the
                        // previous point without going negative: i = 0 uses points 9, 0 and 1.
                        glm::vec2 tri[3] = {pts[(i + 9) % 10], pts[i], pts[(i + 1) % 10]};
                        d = std::min(d, sd_convex(p, tri, 3));
                    }
                    glm::vec2 core[5] = {pts[1], pts[3], pts[5], pts[7], pts[9]};
                    // On the seams between pentagon and triangles both distances are 0, which
                    // counts as an edge; taking 1 away puts the seams inside and rounds the tips a
                    // little.
                    return std::min(d, sd_convex(p, core, 5)) - 1.0f;
                },
                hex(0xffcf2e), white, 5);
    }
    return engine::Texture::white();
}

}  // namespace

// The sprites are painted on the first call and kept for the program's life, so callers share one
// texture per sprite. Star has to stay the last enumerator because it sets the array's size, and
// the value passed must be one of the enum's.
TexturePtr sprite(Sprite which) {
    static const auto all = make_all<static_cast<std::size_t>(Sprite::Star) + 1>([](std::size_t i) {
        TexturePtr t = make(static_cast<Sprite>(i));
        t->repeat = false;
        t->mipmaps = false;
        return t;
    });
    return all[static_cast<std::size_t>(which)];
}

}  // namespace treadfire::art
