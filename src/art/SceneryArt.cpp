// SPDX-License-Identifier: MIT
// Palettes, scenery meshes and textures, ground.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "art/Art.hpp"
#include "art/MakeAll.hpp"
#include "art/MeshBuilder.hpp"
#include "art/Paint.hpp"
#include "level/Locations.hpp"

namespace treadfire::art {

namespace {

// Builds the scenery: palettes, ground, bricks, borders, trees, rocks and breakable props, with
// the textures and materials they wear. Private makers do the work, and most of the public
// functions keep the results in static tables or single statics filled on first use, so callers
// share the same pieces; ground meshes are the exception and are made anew for each request.
// Location values index the tables directly and must stay within kLocations. Where a mesh has two
// submeshes, its material list is in the same order. Trees, rocks and barrels carry their colours
// in the vertices, so their materials are white.
constexpr std::size_t kLocations = 3;
constexpr int kVariants = 3;  // of each tree and rock

std::size_t idx(Location l) {
    return static_cast<std::size_t>(l);
}

// Leaving out the texture gives a material with a null main texture and just its colour.
MaterialPtr lit(std::string name, glm::vec4 color, TexturePtr tex = nullptr) {
    auto m = engine::Material::make(std::move(name), color);
    m->main_texture = std::move(tex);
    return m;
}

// Tiling stone with faint block seams, white-based (tinted by materials).
TexturePtr stone_texture() {
    static const TexturePtr t = paint("stone", 64, 64, [](int x, int y) {
        float fx = static_cast<float>(x) / 64.0f, fy = static_cast<float>(y) / 64.0f;
        // The noise runs over exactly one period of 4 across the texture, so opposite edges match.
        float n = tile_fbm(fx * 4, fy * 4, 4, 4, 5);
        float v = 0.86f + (n - 0.5f) * 0.22f;
        int row = y / 16;
        // Odd rows shift by 16, half of a 32-pixel block: row 0 has seams at x = 0 and 32, row 1
        // at x = 16 and 48.
        int off = (row % 2) * 16;
        if (y % 16 == 0 || (x + off) % 32 == 0) v *= 0.8f;
        return glm::vec4(v, v, v, 1.0f);
    });
    return t;
}

// Makes a new texture on each call. crate_material() depends on that, since it draws on its copy
// without marking the planks.
TexturePtr wood_texture(const std::string& name, bool framed) {
    return paint(name, 64, 64, [framed](int x, int y) {
        float fx = static_cast<float>(x) / 64.0f, fy = static_cast<float>(y) / 64.0f;
        glm::vec3 light = hex(0xd9a15a), dark = hex(0x9a6433), line = hex(0x6b4223);
        // Many noise steps down the texture and few across stretch the grain along x, in the
        // direction of the planks.
        float grain =
            tile_noise(fx * 2, fy * 24, 24, 9) * 0.6f + tile_noise(fx * 8, fy * 48, 48, 10) * 0.4f;
        int plank = y / 16;
        // The hash depends on the plank's row alone, so a plank keeps one shade along its length.
        // The blend stays between 0.45 and 1.
        glm::vec3 c =
            glm::mix(dark, light,
                     0.45f + grain * 0.4f + hash01(static_cast<std::uint32_t>(plank), 3) * 0.15f);
        if (y % 16 == 0) c = line;
        if (framed) {
            bool edge = x < 6 || x > 57 || y < 6 || y > 57;
            // Zero on the line from corner (0, 0) to the opposite one; the band around it becomes
            // the diagonal brace.
            float diag = std::abs(fx - fy);
            if (edge)
                c = glm::mix(dark, line, 0.3f) * (0.9f + grain * 0.1f);
            else if (diag < 0.07f)
                c = glm::mix(light, dark, 0.35f);
            // Drawn last, so the dark line goes on top of both the frame and the brace.
            if (x == 6 || x == 57 || y == 6 || y == 57) c = line;
        }
        return glm::vec4(c, 1.0f);
    });
}

TexturePtr ground_texture(Location l) {
    const Palette& p = palette(l);
    constexpr int n = 256;
    // The palette is captured by copy along with the location, because the painter runs later.
    return paint(std::string("ground_") + location_name(l), n, n, [p, l](int x, int y) {
        float fx = static_cast<float>(x) / static_cast<float>(n),
              fy = static_cast<float>(y) / static_cast<float>(n);
        float big = tile_fbm(fx * 6, fy * 6, 6, 4, 21 + static_cast<std::uint32_t>(l));
        float fine = tile_noise(fx * 64, fy * 64, 64, 31);
        // Noise up to 0.42 gives pure `ground` and from about 0.75 pure `ground_alt`, with a soft
        // change between them.
        glm::vec3 base = glm::mix(glm::vec3(p.ground), glm::vec3(p.ground_alt),
                                  std::clamp((big - 0.42f) * 3.0f, 0.0f, 1.0f));
        base *= 0.97f + fine * 0.06f;
        // Scattered detail: tufts (forest), sparkle (winter), ripples and pebbles (desert).
        float cell = hash01(static_cast<std::uint32_t>(x / 8), static_cast<std::uint32_t>(y / 8),
                            40 + static_cast<std::uint32_t>(l));
        // Centre of the 8 x 8 cell around the pixel, by integer division: x = 13 gives 8 + 4 = 12.
        // Since `cell` is the same for the whole cell, a detail is a round dot at its centre.
        glm::vec2 c(static_cast<float>(x / 8 * 8) + 4.0f, static_cast<float>(y / 8 * 8) + 4.0f);
        float d = glm::length(glm::vec2(static_cast<float>(x), static_cast<float>(y)) - c);
        if (l == Location::Forest) {
            // The hash decides which cells get something: roughly 18% have a tuft and 1.5% a pale
            // dot. The two ranges do not meet, so a cell has one or neither.
            if (cell > 0.82f && d < 2.2f) base = glm::mix(base, glm::vec3(p.leaves_alt), 0.55f);
            if (cell < 0.015f && d < 1.6f) base = glm::mix(base, glm::vec3(hex(0xf6efc0)), 0.7f);
        } else if (l == Location::Winter) {
            if (cell > 0.9f && d < 1.2f) base = glm::mix(base, glm::vec3(1.0f), 0.8f);
            if (cell < 0.05f && d < 2.0f) base *= 0.93f;
        } else {
            // 24 whole waves over the height keep the top and bottom edges matching. Adding the
            // large noise bends the ripples by up to three waves.
            float ripple = std::sin((fy * 24.0f + big * 3.0f) * 6.2831853f);
            base *= 0.985f + ripple * 0.02f;
            if (cell > 0.93f && d < 1.1f) base = glm::mix(base, glm::vec3(p.rock), 0.45f);
        }
        return glm::vec4(base, 1.0f);
    });
}

// Brick stage 0: intact, 1..4: more cracks and chips.
TexturePtr brick_texture(int stage) {
    return paint("brick_" + std::to_string(stage), 128, 128, [stage](int x, int y) {
        // Four rows of 32 pixels with two bricks of 64 in each; odd rows shift by half a brick.
        const int rows = 4, bh = 128 / rows, bw = 64;
        int row = y / bh;
        int off = (row % 2) * (bw / 2);
        // The modulo joins the two halves of a brick cut by the texture's edge: in row 1, x = 100
        // gives 132 % 128 = 4, so column 0, the same as at x = 0. Without it the halves would
        // differ in tone.
        int col = ((x + off) % 128) / bw;
        int lx = (x + off) % bw, ly = y % bh;
        float tone = hash01(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col), 3);
        glm::vec3 brick = glm::mix(glm::vec3(hex(0xc4553a)), glm::vec3(hex(0xdc7a4c)), tone);
        float fx = static_cast<float>(x) / 128.0f, fy = static_cast<float>(y) / 128.0f;
        brick *= 0.92f + tile_noise(fx * 16, fy * 16, 16, 7) * 0.14f;
        glm::vec3 mortar = hex(0xe8dccb);
        // Mortar takes the first three pixels along two sides of a brick; the neighbours supply it
        // on the other two.
        bool is_mortar = lx < 3 || ly < 3;
        glm::vec3 c = is_mortar ? mortar : brick;
        // Bevel light on the brick's top-left, shade bottom-right.
        if (!is_mortar && (lx < 5 || ly < 5)) c *= 1.08f;
        if (!is_mortar && (lx > bw - 3 || ly > bh - 3)) c *= 0.85f;
        if (stage > 0) {
            // Chips: dark holes whose number grows with the stage.
            float chip = tile_noise(fx * 10, fy * 10, 10, 50);
            // Falls from 0.75 at stage 1 to 0.54 at stage 4. The chip noise has the same seed at
            // each stage, so existing holes widen instead of jumping elsewhere.
            float thresh = 0.82f - 0.07f * static_cast<float>(stage);
            if (chip > thresh)
                c = glm::mix(c, glm::vec3(hex(0x5a2a1e)),
                             std::clamp((chip - thresh) * 8.0f, 0.0f, 0.85f));
            // Cracks: thin dark lines along a warped noise contour.
            float w = tile_fbm(fx * 3, fy * 3, 3, 3, 60 + static_cast<std::uint32_t>(stage));
            // Distance from the level 0.5 of the noise; a narrow band around that level is a thin
            // winding line. `width` grows from 0.01 to 0.022. The seed includes the stage, so
            // these lines run differently at each one.
            float crack = std::abs(w - 0.5f);
            float width = 0.006f + 0.004f * static_cast<float>(stage);
            if (crack < width) c = glm::mix(c, glm::vec3(hex(0x2e1a14)), 0.9f);
            // The last two stages add a second, finer net of cracks, with a fixed seed so that it
            // keeps its course from stage 3 to 4.
            if (stage >= 3) {
                float w2 = tile_fbm(fx * 5, fy * 5, 5, 3, 90);
                if (std::abs(w2 - 0.5f) < width * 0.8f)
                    c = glm::mix(c, glm::vec3(hex(0x2e1a14)), 0.85f);
            }
            // Soot.
            c *= 1.0f - 0.06f * static_cast<float>(stage) * tile_noise(fx * 4, fy * 4, 4, 80);
        }
        return glm::vec4(c, 1.0f);
    });
}

}  // namespace

// ---- palettes ----

const Palette& palette(Location l) {
    // The order must follow Location: Forest, Winter, then the desert. Values fill Palette's
    // fields by position, so a new field in the middle shifts those after it. The table is static,
    // so the returned reference stays valid.
    static const std::array<Palette, 3> p{
        Palette{hex(0x9fd3f0),
                hex(0x86bf4e),
                hex(0x6fab42),
                hex(0x8f8170),
                hex(0xb1a38e),
                hex(0x7a5232),
                hex(0x3f9a3c),
                hex(0x5dbb4a),
                hex(0x9a9a96),
                hex(0xb7b6ae),
                hex(0xf4f1e0),
                {1.0f, 0.95f, 0.86f},
                1.05f,
                {0.62f, 0.68f, 0.72f}},
        Palette{hex(0xcfe4f5),
                hex(0xeef4fa),
                hex(0xd7e3ef),
                hex(0x8ea3b9),
                hex(0xf2f7fc),
                hex(0x6e5444),
                hex(0x2f6f5c),
                hex(0x3f8a70),
                hex(0x8391a3),
                hex(0xa3b0c0),
                hex(0xffffff),
                {0.95f, 0.97f, 1.0f},
                0.95f,
                {0.66f, 0.72f, 0.82f}},
        Palette{hex(0xf5dcb0),
                hex(0xeac48b),
                hex(0xdcae72),
                hex(0xc08552),
                hex(0xe0a86e),
                hex(0x8a5a34),
                hex(0x5e9a48),
                hex(0x7cb356),
                hex(0xc9774a),
                hex(0xdb9565),
                hex(0xfff1d6),
                {1.0f, 0.93f, 0.8f},
                1.1f,
                {0.72f, 0.66f, 0.6f}},
    };
    return p[idx(l)];
}

// Compares the start of the scene name with each location's name and takes the first that fits. A
// name that fits none gives Forest.
Location location_of_scene(std::string_view name) {
    for (int l = 0; l < Locations::count; ++l)
        if (name.starts_with(Locations::name(l))) return static_cast<Location>(l);
    return Location::Forest;
}

// ---- bricks ----

MeshPtr brick_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("brick");
        // The centre is at half the height, so the brick stands on y = 0 and reaches 0.9.
        b.bevel_box({0, 0.45f, 0}, {1.0f, 0.9f, 1.0f}, 0.03f);
        return b.build();
    }();
    return m;
}

MaterialPtr brick_material() {
    static const MaterialPtr m = lit("brick", glm::vec4(1.0f), brick_texture(0));
    return m;
}

// Intact is not in the list: index 0 is stage 1 and index 3 is stage 4.
const std::array<TexturePtr, 4>& brick_damage_textures() {
    static const std::array<TexturePtr, 4> t{brick_texture(1), brick_texture(2), brick_texture(3),
                                             brick_texture(4)};
    return t;
}

MeshPtr debris_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("debris");
        b.set_uv_scale(1.0f);
        // Centred on the origin instead of standing on the ground. The vertices stay white, and
        // the brick red comes from debris_material().
        b.lump({0, 0, 0}, {0.22f, 0.16f, 0.2f}, 0.3f, 17);
        return b.build();
    }();
    return m;
}

MaterialPtr debris_material() {
    static const MaterialPtr m = lit("debris", hex(0xd06a44));
    return m;
}

// ---- borders and ground ----

namespace {

// Submesh 0 is the wall up to 0.96 and submesh 1 the slab on top of it, from 0.96 to 1.1. Jitter
// is switched on between them, so the wall keeps an even colour.
MeshPtr make_border_mesh(Location l) {
    MeshBuilder b(std::string("border_") + location_name(l), 2);
    b.set_uv_scale(1.0f);
    b.set_submesh(0);
    b.box({0, 0.48f, 0}, {1.0f, 0.96f, 1.0f});
    b.set_submesh(1);
    b.set_jitter(0.05f);
    b.bevel_box({0, 1.03f, 0}, {1.0f, 0.14f, 1.0f}, 0.05f);
    return b.build();
}

// Listed in submesh order, wall then slab. Both share one pale stone texture, tinted by the
// material colour.
std::vector<MaterialPtr> make_border_materials(Location l) {
    const Palette& p = palette(l);
    return {lit(std::string("border_") + location_name(l), p.border, stone_texture()),
            lit(std::string("border_top_") + location_name(l), p.border_top, stone_texture())};
}

// Every location's variants of a mesh, location by location.
std::array<MeshPtr, kLocations * kVariants> every_variant(MeshPtr (*make)(Location, int)) {
    // Slot i holds location i / 3 and variant i % 3, so slot 5 is location 1, variant 2.
    // variant_slot() computes the same number backwards and must change with it.
    return make_all<kLocations * kVariants>([make](std::size_t i) {
        return make(static_cast<Location>(i / kVariants), static_cast<int>(i % kVariants));
    });
}

// Any variant number picks one of them.
std::size_t variant_slot(Location l, int variant) {
    // The double modulo copes with negatives: -1 picks variant 2, and 4 picks variant 1.
    const int v = ((variant % kVariants) + kVariants) % kVariants;
    return idx(l) * kVariants + static_cast<std::size_t>(v);
}

// Submesh 0 is wood and submesh 1 leaves, matching tree_materials(). Colours are put in the
// vertices from the palette, so a tree's look is fixed when its mesh is built.
MeshPtr make_tree_mesh(Location l, int v) {
    const Palette& p = palette(l);
    MeshBuilder b(std::string("tree_") + location_name(l) + "_" + std::to_string(v), 2);
    b.set_jitter(0.12f);
    b.set_submesh(1);  // leaves, also when drawn before the trunk
    // Switches to the wood submesh and back to the leaves. It leaves the trunk colour set, so a
    // leaf colour has to be chosen again before more foliage is added.
    auto trunk = [&](float r, float h) {
        b.set_submesh(0);
        b.set_color(p.trunk);
        b.frustum({0, 0, 0}, r, r * 0.75f, h, 6, 30.0f);
        b.set_submesh(1);
    };
    if (l == Location::Forest) {
        if (v == 0) {  // round broadleaf
            trunk(0.09f, 0.45f);
            b.set_color(p.leaves);
            b.lump({0, 0.8f, 0}, {0.85f, 0.75f, 0.85f}, 0.12f, 3);
            b.set_color(p.leaves_alt);
            b.lump({0.14f, 1.05f, -0.08f}, {0.5f, 0.45f, 0.5f}, 0.15f, 4);
        } else if (v == 1) {  // pine
            trunk(0.08f, 0.35f);
            for (int i = 0; i < 3; ++i) {
                b.set_color(i % 2 ? p.leaves_alt : p.leaves);
                float fi = static_cast<float>(i);
                // Three stacked cones with radii 0.46, 0.34 and 0.22. They start 0.3 apart but are
                // 0.5 tall, so each reaches into the next and no gap opens; the tip is at 1.4.
                b.frustum({0, 0.3f + fi * 0.3f, 0}, 0.46f - fi * 0.12f, 0.0f, 0.5f, 7, fi * 20.0f);
            }
        } else {  // bush cluster
            b.set_color(p.leaves_alt);
            b.lump({-0.15f, 0.22f, 0.05f}, {0.5f, 0.42f, 0.5f}, 0.15f, 5);
            b.set_color(p.leaves);
            b.lump({0.15f, 0.28f, -0.08f}, {0.6f, 0.52f, 0.6f}, 0.15f, 6);
            b.lump({0.0f, 0.2f, 0.22f}, {0.4f, 0.34f, 0.4f}, 0.15f, 7);
            // A tiny stub hidden among the leaves, which gives the wood submesh some triangles for
            // this variant as well.
            trunk(0.03f, 0.05f);
        }
    } else if (l == Location::Winter) {
        trunk(0.08f, 0.3f);
        // Set after the trunk, whose flat top would otherwise count as facing up and turn white.
        b.set_cap(0.72f, p.snow);
        // Variant 2 has two tiers instead of three, and variant 1 is slimmer; the rest of the
        // shape is shared.
        int tiers = v == 2 ? 2 : 3;
        float w = v == 1 ? 0.36f : 0.46f;
        for (int i = 0; i < tiers; ++i) {
            b.set_color(i % 2 ? p.leaves_alt : p.leaves);
            float fi = static_cast<float>(i);
            b.frustum({0, 0.25f + fi * 0.32f, 0}, w - fi * 0.11f, 0.0f, 0.55f, 7, fi * 25.0f);
        }
        b.set_cap(2.0f, p.snow);
    } else {
        if (v == 0 || v == 2) {  // cactus
            b.set_color(p.leaves);
            float h = v == 0 ? 0.95f : 0.7f;
            b.frustum({0, 0, 0}, 0.14f, 0.12f, h, 6, 0.0f);
            b.frustum({0, h, 0}, 0.12f, 0.05f, 0.08f, 6, 0.0f);
            b.set_color(p.leaves_alt);
            // The arm is a short bar that starts inside the stem, at x = 0.07, and ends under an
            // upright piece at x = 0.27. The taller variant gets a second arm on the other side.
            b.box({0.18f, 0.45f, 0}, {0.22f, 0.1f, 0.1f});
            b.frustum({0.27f, 0.45f, 0}, 0.06f, 0.05f, 0.3f, 6, 0.0f);
            if (v == 0) {
                b.box({-0.16f, 0.6f, 0}, {0.2f, 0.09f, 0.09f});
                b.frustum({-0.24f, 0.6f, 0}, 0.055f, 0.045f, 0.22f, 6, 0.0f);
            }
            trunk(0.0f, 0.0f);
        } else {  // palm
            b.set_submesh(0);
            b.set_color(p.trunk);
            // Four pieces of 0.26 stacked exactly on one another, each moved 0.03 along x and a
            // little thinner, so the trunk leans and tapers towards the crown near y = 1.05.
            for (int i = 0; i < 4; ++i) {
                float fi = static_cast<float>(i);
                b.frustum({fi * 0.03f, fi * 0.26f, 0}, 0.08f - fi * 0.008f, 0.07f - fi * 0.008f,
                          0.26f, 6, fi * 15.0f);
            }
            b.set_submesh(1);
            for (int i = 0; i < 6; ++i) {
                b.set_color(i % 2 ? p.leaves : p.leaves_alt);
                float a = glm::radians(60.0f * static_cast<float>(i) + 15.0f);
                glm::vec3 top(0.1f, 1.06f, 0);
                glm::vec3 dir(std::sin(a), 0, std::cos(a));
                // `dir` turned a quarter in the ground plane, used to spread the leaf to both
                // sides of its middle line.
                glm::vec3 side(dir.z, 0, -dir.x);
                glm::vec3 tip = top + dir * 0.55f + glm::vec3(0, -0.28f, 0);
                glm::vec3 mid = top + dir * 0.3f + glm::vec3(0, 0.04f, 0);
                // triangle() does not set a centre by itself, so the one from the last trunk piece
                // would still count. A point below the crown turns both halves of the leaf
                // upwards.
                b.set_center(top + glm::vec3(0, -0.3f, 0));
                b.triangle(top, mid + side * 0.12f, tip);
                b.triangle(top, tip, mid - side * 0.12f);
            }
        }
    }
    return b.build();
}

MeshPtr make_rock_mesh(Location l, int v) {
    const Palette& p = palette(l);
    MeshBuilder b(std::string("rock_") + location_name(l) + "_" + std::to_string(v));
    b.set_jitter(0.14f);
    // Stays on for the whole rock, so both lumps get snow on facets within about 28 degrees of
    // level.
    if (l == Location::Winter) b.set_cap(0.88f, p.snow);
    b.set_color(p.rock);
    // The steps of 7 and 31 give each of the nine rocks its own seed: Winter, variant 1 has 138.
    // The smaller lump adds 1 or 2, so it isn't a scaled copy of the big one.
    std::uint32_t seed =
        100 + static_cast<std::uint32_t>(v) * 7 + static_cast<std::uint32_t>(l) * 31;
    if (v == 0) {
        // The middle is lower than half the height (0.22 against 0.35), which sinks the rock's
        // underside into the ground.
        b.lump({0, 0.22f, 0}, {0.95f, 0.7f, 0.85f}, 0.22f, seed);
    } else if (v == 1) {
        b.lump({-0.12f, 0.2f, 0.05f}, {0.7f, 0.6f, 0.7f}, 0.25f, seed);
        b.set_color(p.rock_alt);
        b.lump({0.25f, 0.12f, -0.1f}, {0.45f, 0.36f, 0.45f}, 0.25f, seed + 1);
    } else {
        b.lump({0, 0.3f, 0}, {0.7f, 0.9f, 0.7f}, 0.2f, seed);
        b.set_color(p.rock_alt);
        b.lump({0.28f, 0.08f, 0.22f}, {0.3f, 0.24f, 0.3f}, 0.25f, seed + 2);
    }
    return b.build();
}

}  // namespace

MeshPtr border_mesh(Location l) {
    static const auto all = make_all<kLocations>(
        [](std::size_t i) { return make_border_mesh(static_cast<Location>(i)); });
    return all[idx(l)];
}

// Returns a copy of the list, but the materials in it are the shared ones.
std::vector<MaterialPtr> border_materials(Location l) {
    static const auto all = make_all<kLocations>(
        [](std::size_t i) { return make_border_materials(static_cast<Location>(i)); });
    return all[idx(l)];
}

// Builds a new mesh on each call because the size varies, so a caller should keep the result. A
// size of 16 spans -8..8 and shows the texture twice in each direction.
MeshPtr ground_mesh(float size) {
    MeshBuilder b("ground");
    b.set_uv_scale(0.125f);  // the texture repeats every 8 units
    float h = size * 0.5f;
    // A flat quad has no inside; a centre below it makes its normal point up.
    b.set_center({0, -1, 0});
    b.quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h});
    return b.build();
}

MaterialPtr ground_material(Location l) {
    static const auto all = make_all<kLocations>([](std::size_t i) {
        const auto l = static_cast<Location>(i);
        return lit(std::string("ground_") + location_name(l), glm::vec4(1.0f), ground_texture(l));
    });
    return all[idx(l)];
}

// ---- trees and rocks ----

MeshPtr tree_mesh(Location l, int variant) {
    static const auto all = every_variant(make_tree_mesh);
    return all[variant_slot(l, variant)];
}

// The location is ignored when making the pair, so each location has its own two materials with
// equal names and values. Wood comes first, as submesh 0 does in the tree meshes.
std::vector<MaterialPtr> tree_materials(Location l) {
    static const auto all = make_all<kLocations>([](std::size_t) {
        return std::vector<MaterialPtr>{lit("Wood", glm::vec4(1.0f)), lit("Leaf", glm::vec4(1.0f))};
    });
    return all[idx(l)];
}

MeshPtr rock_mesh(Location l, int variant) {
    static const auto all = every_variant(make_rock_mesh);
    return all[variant_slot(l, variant)];
}

// White apart from the name; the rock's colours and snow come from its vertices.
MaterialPtr rock_material(Location l) {
    static const auto all = make_all<kLocations>([](std::size_t i) {
        return lit(std::string("rock_") + location_name(static_cast<Location>(i)), glm::vec4(1.0f));
    });
    return all[idx(l)];
}

// ---- breakables, barrels, crates ----

MeshPtr breakable_mesh() {
    static const MeshPtr m = [] {
        // A wooden barricade: two posts and three rails, with a plank brace.
        MeshBuilder b("breakable");
        b.set_uv_scale(1.0f);
        b.set_jitter(0.1f);
        // Half of the 0.76 height is the centre's y, so both posts stand on the ground.
        for (float x : {-0.38f, 0.38f}) b.bevel_box({x, 0.38f, 0}, {0.14f, 0.76f, 0.14f}, 0.03f);
        for (int i = 0; i < 3; ++i)
            b.box({0, 0.18f + static_cast<float>(i) * 0.22f, 0}, {0.9f, 0.12f, 0.08f});
        // The rotation is the right-hand factor and so acts first: the plank tilts about its own
        // middle and is then moved to z = 0.07, in front of the rails. The transform stays set, so
        // further parts would have to go before it or reset it.
        glm::mat4 brace = glm::translate(glm::mat4(1.0f), {0, 0.4f, 0.07f}) *
                          glm::rotate(glm::mat4(1.0f), glm::radians(38.0f), {0, 0, 1});
        b.set_transform(brace);
        b.box({0, 0, 0}, {0.95f, 0.1f, 0.05f});
        return b.build();
    }();
    return m;
}

MaterialPtr breakable_material() {
    static const MaterialPtr m = lit("breakable", glm::vec4(1.0f), wood_texture("planks", false));
    return m;
}

MeshPtr barrel_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("barrel");
        b.set_color(hex(0xd9402f));
        b.frustum({0, 0, 0}, 0.25f, 0.25f, 0.7f, 10);
        b.set_color(hex(0x5a1f1a));
        // The hoops stand out 0.012 from the body, enough to keep the two surfaces from
        // coinciding, and have no caps because they are open rings around it.
        for (float y : {0.12f, 0.52f})
            b.frustum({0, y, 0}, 0.262f, 0.262f, 0.06f, 10, 0.0f, {1, 1}, false);
        b.set_color(hex(0xf2c230));
        // The lid begins at the body's top, 0.7, and the small plug at the lid's top, 0.71, so
        // each part rests on the one below.
        b.frustum({0, 0.7f, 0}, 0.2f, 0.2f, 0.01f, 10);
        b.set_color(hex(0x3a3a3a));
        b.frustum({0.1f, 0.71f, 0.05f}, 0.04f, 0.04f, 0.03f, 6);
        return b.build();
    }();
    return m;
}

MaterialPtr barrel_material() {
    static const MaterialPtr m = lit("barrel", glm::vec4(1.0f));
    return m;
}

MeshPtr crate_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("crate");
        // Faces are 0.7 wide, so this scale makes one face as wide as one repeat of the texture.
        b.set_uv_scale(1.0f / 0.7f);
        b.bevel_box({0, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, 0.025f);
        return b.build();
    }();
    return m;
}

MaterialPtr crate_material() {
    static const MaterialPtr m = [] {
        auto t = wood_texture("crate", true);
        // A gold star stamp in the middle marks a crate worth opening.
        glm::vec2 pts[10];
        for (int i = 0; i < 10; ++i) {
            // Corners are 36 degrees apart, with even ones at radius 14 as tips and odd ones at 6
            // as notches. Rows count downwards, so -90 degrees puts the first tip at the top, at
            // (32, 18).
            float a = glm::radians(36.0f * static_cast<float>(i) - 90.0f);
            float r = i % 2 ? 6.0f : 14.0f;
            pts[i] = glm::vec2(32 + std::cos(a) * r, 32 + std::sin(a) * r);
        }
        // The star reaches 14 pixels from the centre at 32, so this window holds it with its soft
        // edge and spares the other pixels the distance tests.
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x) {
                glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // A star as the union of five triangles from the centre.
                float d = 1e9f;
                // For each tip, `tri` is the point between its two notches and `core` a wedge from
                // the centre to two neighbouring notches. For i = 0 they use corners 9, 0, 1 and
                // the centre, 1, 3. Together the wedges fill the inner pentagon, and taking the
                // smallest distance joins the pieces.
                for (int i = 0; i < 10; i += 2) {
                    glm::vec2 tri[3] = {pts[(i + 9) % 10], pts[i], pts[(i + 1) % 10]};
                    d = std::min(d, sd_convex(p, tri, 3));
                    glm::vec2 core[3] = {glm::vec2(32, 32), pts[(i + 1) % 10], pts[(i + 3) % 10]};
                    d = std::min(d, sd_convex(p, core, 3));
                }
                // Blending reads the pixel first, so the wood is already painted when the star is
                // laid on it.
                blend_pixel(*t, x, y, hex(0xffd23c), coverage(d));
            }
        t->touch();
        return lit("crate", glm::vec4(1.0f), t);
    }();
    return m;
}

}  // namespace treadfire::art
