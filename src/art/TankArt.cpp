// SPDX-License-Identifier: MIT
// Tank styles and projectiles.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "art/Art.hpp"
#include "art/MeshBuilder.hpp"
#include "art/Paint.hpp"

namespace treadfire::art {

namespace {

// Picks the shape, not the size: Light is narrower and shorter, Heavy is wider and adds skirts and
// a rear bustle. Size comes from Style::scale.
enum class Build { Light, Gunner, Heavy };

// player_tank and make_enemy_tanks fill this by position, so field order matters to both. Lengths
// and radii are in unscaled units; make_tank multiplies them by scale and 1.2.
struct Style {
    glm::vec4 paint;
    glm::vec4 trim;
    float scale;
    Build build;
    bool twin;      // two barrels
    float gun_len;  // barrel length before scaling
    float gun_r;    // barrel radius
    bool upgraded;  // extra armour skirts and a bigger turret
};

TexturePtr metal_texture() {
    static const TexturePtr t = paint("tank_metal", 64, 64, [](int x, int y) {
        float fx = static_cast<float>(x) / 64.0f, fy = static_cast<float>(y) / 64.0f;
        float n = tile_fbm(fx * 8, fy * 8, 8, 3, 11);
        float v = 0.9f + (n - 0.5f) * 0.12f;
        // Faint panel seams every half unit.
        if (x % 32 == 0 || y % 32 == 0) v *= 0.86f;
        return glm::vec4(v, v, v, 1.0f);
    });
    return t;
}

// Cleats repeat every 8 rows: two dark, four light, two mid grey. 64 is a multiple of 8, so the
// pattern carries on unbroken where the texture wraps.
TexturePtr tread_texture() {
    static const TexturePtr t = paint("tank_tread", 32, 64, [](int x, int y) {
        int cy = y % 8;
        float v = cy < 2 ? 0.45f : (cy < 6 ? 0.95f : 0.7f);
        if (x < 3 || x > 28) v *= 0.8f;
        return glm::vec4(v, v, v, 1.0f);
    });
    return t;
}

TexturePtr wreck_texture() {
    static const TexturePtr t = paint("wreck", 64, 64, [](int x, int y) {
        float fx = static_cast<float>(x) / 64.0f, fy = static_cast<float>(y) / 64.0f;
        float n = tile_fbm(fx * 4, fy * 4, 4, 4, 77);
        glm::vec3 soot(0.13f, 0.12f, 0.11f), rust(0.42f, 0.24f, 0.14f), ember(0.95f, 0.45f, 0.12f);
        glm::vec3 c = glm::mix(soot, rust, std::clamp((n - 0.45f) * 3.0f, 0.0f, 1.0f));
        float e = tile_noise(fx * 16, fy * 16, 16, 78);
        // The blend starts at 0 on the threshold, so embers fade in; at e = 1 it reaches 0.84 and
        // the base colour still shows through.
        if (e > 0.86f) c = glm::mix(c, ember, (e - 0.86f) * 6.0f);
        return glm::vec4(c, 1.0f);
    });
    return t;
}

MaterialPtr lit(std::string name, glm::vec4 color, TexturePtr tex = nullptr) {
    auto m = engine::Material::make(std::move(name), color);
    m->main_texture = std::move(tex);
    return m;
}

// Builds the four meshes, then the materials, then the mounting points and collider. Turret and
// barrel are modelled around their own origins, which lets them turn separately from the hull, and
// the positions at the end put them in place. Forward is +z and the ground is y = 0.
TankArt make_tank(const std::string& name, const Style& st) {
    TankArt art;
    // Styles are sized relative to the player's basic tank, which is 1.2
    // units long: big enough to read from the high camera, small enough to
    // drive through two-cell gaps.
    const float s = st.scale * 1.2f;
    const float wide = st.build == Build::Heavy ? 1.08f : (st.build == Build::Light ? 0.94f : 1.0f);
    const float len = st.build == Build::Light ? 0.94f : 1.0f;
    // Vertices are scaled by this matrix, the mounting points and collider by s directly; both
    // must use the same factor or the parts come apart.
    const glm::mat4 scale = glm::scale(glm::mat4(1.0f), glm::vec3(s));

    // ---- tracks: chamfered runs on both sides, wheels on the outside ----
    {
        MeshBuilder b(name + " tracks");
        b.set_transform(scale);
        b.set_uv_scale(1.0f);
        const float L = 1.0f * len, H = 0.26f, tx = 0.34f * wide, tw = 0.2f;
        std::vector<glm::vec2> profile{{-L / 2 + 0.1f, 0.0f}, {L / 2 - 0.1f, 0.0f},
                                       {L / 2, 0.12f},        {L / 2 - 0.04f, H},
                                       {-L / 2 + 0.04f, H},   {-L / 2, 0.12f}};
        for (float side : {-1.0f, 1.0f}) {
            b.set_color(hex(0x6a6c72));
            b.extrude_x(profile, side * tx - tw / 2, side * tx + tw / 2);
            b.set_color(hex(0x9a9ca3));
            for (int i = 0; i < 4; ++i) {
                float z = -L / 2 + 0.17f + static_cast<float>(i) * (L - 0.34f) / 3.0f;
                // Read from right to left: the turn lays the tube's z axis along x, then it is
                // moved to the track's outer face, then scaled. The tube grows toward +x, so on
                // the left it starts 0.03 further out; with wide = 1 the wheels span 0.44 to 0.47
                // from the middle on both sides.
                glm::mat4 m =
                    scale *
                    glm::translate(glm::mat4(1.0f),
                                   {side * (tx + tw / 2) - (side > 0 ? 0.0f : 0.03f), 0.11f, z}) *
                    glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0});
                b.set_transform(m);
                b.tube_z({0, 0, 0}, 0.085f, 0.085f, 0.03f, 8);
            }
            // Back to the plain scale, or the next side's track would be placed by the last
            // wheel's matrix.
            b.set_transform(scale);
        }
        art.tracks = b.build();
    }

    // ---- hull: a lower tub and a bevelled deck, trim at front and back ----
    {
        MeshBuilder b(name + " hull", 2);
        b.set_transform(scale);
        b.set_jitter(0.06f);
        b.set_submesh(0);
        b.set_color(glm::vec4(1.0f));
        b.bevel_box({0, 0.2f, 0}, {0.5f * wide, 0.2f, 0.9f * len}, 0.0f);
        // The deck's top is at 0.32 + 0.055 = 0.375, the height used for turret_position below.
        // Its underside at 0.265 just clears the tracks, which are 0.26 high.
        b.bevel_box({0, 0.32f, -0.01f * len}, {0.66f * wide, 0.11f, 0.86f * len}, 0.045f);
        if (st.upgraded || st.build == Build::Heavy) {
            // Side skirts over the tracks.
            for (float side : {-1.0f, 1.0f})
                b.bevel_box({side * 0.34f * wide, 0.27f, 0.0f}, {0.22f, 0.05f, 0.84f * len}, 0.02f);
        }
        b.set_submesh(1);
        b.set_color(glm::vec4(1.0f));
        // Front glacis plate and the engine deck grille.
        b.bevel_box({0, 0.3f, 0.43f * len}, {0.46f * wide, 0.08f, 0.07f}, 0.025f);
        b.set_color(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
        b.bevel_box({0, 0.38f, -0.3f * len}, {0.34f * wide, 0.02f, 0.2f}, 0.0f);
        for (int i = 0; i < 3; ++i)
            b.box({0, 0.395f, -0.37f * len + static_cast<float>(i) * 0.07f},
                  {0.3f * wide, 0.012f, 0.025f});
        // Headlights.
        b.set_color(hex(0xfff2b0));
        for (float side : {-1.0f, 1.0f})
            b.box({side * 0.19f * wide, 0.33f, 0.45f * len}, {0.06f, 0.04f, 0.03f});
        art.hull = b.build();
    }

    // ---- turret ----
    const float tr =
        st.upgraded
            ? 0.25f
            : (st.build == Build::Heavy ? 0.26f : (st.build == Build::Light ? 0.2f : 0.23f));
    {
        MeshBuilder b(name + " turret", 2);
        b.set_transform(scale);
        b.set_jitter(0.06f);
        b.set_submesh(0);
        // tr tests upgraded first, so an upgraded tank gets 0.25 whatever its build. The roof is
        // at 0.16, where the hatch and the mast below start.
        b.frustum({0, 0, -0.02f}, tr, tr * 0.8f, 0.16f, 8, 22.5f, {1.0f, 1.15f});
        if (st.build == Build::Heavy)  // rear bustle
            b.bevel_box({0, 0.06f, -tr * 1.05f}, {tr * 1.3f, 0.11f, 0.16f}, 0.03f);
        b.set_submesh(1);
        b.frustum({-0.07f, 0.16f, -0.06f}, 0.075f, 0.062f, 0.035f, 8, 22.5f);
        // Mantlet that hides the barrel roots. It sits at the barrel's height of 0.08, and for
        // twin guns it widens to 0.256, enough for barrels 0.055 either side of the middle.
        b.box({0, 0.08f, tr * 1.05f}, {0.16f * (st.twin ? 1.6f : 1.0f), 0.11f, 0.09f});
        if (st.upgraded) {
            // A small sensor mast.
            b.box({0.1f, 0.2f, -0.09f}, {0.025f, 0.08f, 0.025f});
        }
        art.turret = b.build();
    }

    // ---- barrel(s) ----
    {
        MeshBuilder b(name + " barrel");
        b.set_transform(scale);
        b.set_color(glm::vec4(1.0f));
        std::vector<float> xs =
            st.twin ? std::vector<float>{-0.055f, 0.055f} : std::vector<float>{0.0f};
        for (float x : xs) {
            // A sleeve, the tube and a muzzle ring. For gun_len 0.52 they span 0 to 0.1, 0.1 to
            // 0.44 and 0.43 to 0.52; the overlap closes the joint. gun_len has to stay above 0.18
            // or the middle tube loses its length.
            b.tube_z({x, 0, 0}, st.gun_r * 1.25f, st.gun_r * 1.1f, 0.1f, 8);
            b.tube_z({x, 0, 0.1f}, st.gun_r, st.gun_r * 0.9f, st.gun_len - 0.18f, 8);
            b.tube_z({x, 0, st.gun_len - 0.09f}, st.gun_r * 1.45f, st.gun_r * 1.45f, 0.09f, 8);
        }
        art.barrel = b.build();
    }

    art.paint = lit(name + " paint", st.paint, metal_texture());
    art.trim = lit(name + " trim", st.trim, metal_texture());
    art.metal = lit(name + " metal", glm::mix(st.trim, hex(0x50545c), 0.5f), metal_texture());
    art.track = lit(name + " track", glm::vec4(1.0f), tread_texture());

    art.turret_position = glm::vec3(0, 0.375f, -0.04f) * s;
    // Measured from the turret's origin, not the hull's, as is the muzzle below. The barrel starts
    // inside the mantlet, which reaches 0.045 past its centre while the barrel begins 0.03 past
    // it.
    art.barrel_position = glm::vec3(0, 0.08f, tr * 1.05f + 0.03f) * s;
    art.muzzle_position = art.barrel_position + glm::vec3(0, 0, st.gun_len * s);
    // The collider reaches above the turret, so that shells, which fly at
    // muzzle height, hit a small tank even when a big one fired them.
    art.body_size = glm::vec3(0.88f * wide, 0.78f, 1.0f * len) * s;
    // Half of 0.78, so the box stands on the ground. The height is enough for the extremes: the
    // largest enemy, scale 1.21, has its muzzle at 0.455 * 1.452 = 0.66, and the smallest, scale
    // 0.82, has a box 0.78 * 0.984 = 0.77 tall.
    art.body_center = glm::vec3(0, 0.39f, 0) * s;
    art.scale = st.scale;
    art.color = st.paint;
    return art;
}

}  // namespace

// Both models are built on the first call, and the reference stays good until the program ends.
// model is clamped, so -1 gives the first tank and 7 the second.
const TankArt& player_tank(int model) {
    static const std::array<TankArt, 2> tanks{
        make_tank("player0",
                  {hex(0x3f8fe8), hex(0x24364f), 1.0f, Build::Gunner, false, 0.52f, 0.042f, false}),
        make_tank("player1",
                  {hex(0x3f8fe8), hex(0xf0b429), 1.12f, Build::Heavy, true, 0.58f, 0.04f, true}),
    };
    return tanks[static_cast<std::size_t>(std::clamp(model, 0, 1))];
}

namespace {

// The enemies' paint by difficulty. The colour-blind-safe set keeps every
// enemy on the yellow-to-brown side, which no common deficiency mixes up
// with the player's blue (the usual set's magenta and purple look blue to
// an eye without red cones); difficulty still reads by lightness.
std::array<TankArt, 15> make_enemy_tanks(bool safe) {
    const std::array<glm::vec4, 5> paint =
        safe ? std::array<glm::vec4, 5>{hex(0xf0e442), hex(0xe69f00), hex(0xd55e00), hex(0x9c5a1c),
                                        hex(0x4d3318)}
             : std::array<glm::vec4, 5>{hex(0xe8a93c), hex(0xe86f2c), hex(0xd43b34), hex(0xb03478),
                                        hex(0x4b2d63)};
    const std::array<glm::vec4, 5> trim =
        safe ? std::array<glm::vec4, 5>{hex(0x6a6020), hex(0x6a4a10), hex(0x5a2800), hex(0x3d2410),
                                        hex(0xf0c23c)}
             : std::array<glm::vec4, 5>{hex(0x6a5030), hex(0x5c3420), hex(0x4b1d1d), hex(0x3d1431),
                                        hex(0xf0c23c)};
    const std::string set = safe ? "safe_enemy" : "enemy";
    const std::array<float, 5> size{0.86f, 0.93f, 1.0f, 1.08f, 1.16f};
    std::array<TankArt, 15> out;
    for (int d = 0; d < 5; ++d)
        for (int t = 0; t < 3; ++t) {
            Build b = t == 0 ? Build::Light : (t == 1 ? Build::Gunner : Build::Heavy);
            float sc =
                size[static_cast<std::size_t>(d)] + (t == 2 ? 0.05f : (t == 0 ? -0.04f : 0.0f));
            // Type 3 alone has twin barrels and difficulty 5 alone is upgraded. Scale runs from
            // 0.86 - 0.04 = 0.82 to 1.16 + 0.05 = 1.21.
            Style st{paint[static_cast<std::size_t>(d)],
                     trim[static_cast<std::size_t>(d)],
                     sc,
                     b,
                     t == 2,
                     t == 0 ? 0.4f : (t == 1 ? 0.6f : 0.5f),
                     t == 0 ? 0.036f : 0.045f,
                     d == 4};
            // enemy_tank finds a tank by the same d * 3 + t, so the two formulas must change
            // together.
            out[static_cast<std::size_t>(d * 3 + t)] =
                make_tank(set + std::to_string(d + 1) + "_" + std::to_string(t + 1), st);
        }
    return out;
}

}  // namespace

// difficulty and type count from 1 and are clamped: (9, 0) becomes d = 4, t = 0, index 12. Each
// palette has its own static inside its branch, so a set is built only when first asked for.
const TankArt& enemy_tank(int difficulty, int type, bool safe) {
    int d = std::clamp(difficulty, 1, 5) - 1, t = std::clamp(type, 1, 3) - 1;
    const std::size_t i = static_cast<std::size_t>(d * 3 + t);
    if (safe) {
        static const std::array<TankArt, 15> tanks = make_enemy_tanks(true);
        return tanks[i];
    }
    static const std::array<TankArt, 15> tanks = make_enemy_tanks(false);
    return tanks[i];
}

MaterialPtr wreck_material() {
    static const MaterialPtr m = lit("wreck", glm::vec4(1.0f), wreck_texture());
    return m;
}

// ---- projectiles ----

MeshPtr bounce_shell_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("bounce_shell");
        b.tube_z({0, 0, -0.15f}, 0.05f, 0.055f, 0.2f, 8);
        b.tube_z({0, 0, 0.05f}, 0.055f, 0.0f, 0.1f, 8);
        return b.build();
    }();
    return m;
}

MeshPtr mortar_shell_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("mortar_shell");
        b.lump({0, 0, 0.02f}, {0.2f, 0.2f, 0.26f}, 0.0f, 1, 1);
        b.set_color(hex(0x707070));
        b.tube_z({0, 0, -0.17f}, 0.04f, 0.06f, 0.07f, 6);
        return b.build();
    }();
    return m;
}

MeshPtr missile_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("missile");
        b.set_color(hex(0xf4f4f4));
        b.tube_z({0, 0, -0.2f}, 0.05f, 0.05f, 0.3f, 8);
        b.set_color(hex(0xe03a2e));
        b.tube_z({0, 0, 0.1f}, 0.05f, 0.0f, 0.12f, 8);
        b.set_color(hex(0x4a4d55));
        // Two thin crossed plates make four fins. They end level with the tail at -0.2 and stand
        // 0.05 out from the body.
        b.box({0, 0, -0.16f}, {0.2f, 0.015f, 0.08f});
        b.box({0, 0, -0.16f}, {0.015f, 0.2f, 0.08f});
        return b.build();
    }();
    return m;
}

MeshPtr mine_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("mine");
        b.set_color(hex(0x3c3f46));
        b.frustum({0, 0, 0}, 0.18f, 0.15f, 0.06f, 10);
        b.set_color(hex(0xff3b2f));
        b.frustum({0, 0.06f, 0}, 0.06f, 0.035f, 0.035f, 8);
        b.set_color(hex(0xf2c230));
        for (int i = 0; i < 4; ++i) {
            float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
            b.box({std::sin(a) * 0.11f, 0.065f, std::cos(a) * 0.11f}, {0.04f, 0.012f, 0.04f});
        }
        return b.build();
    }();
    return m;
}

// Shells of one side share one material, so changing it through the returned pointer alters
// whatever else uses it. Both are made on the first call, whichever side fired.
MaterialPtr projectile_material(bool fired_by_player) {
    static const MaterialPtr player = [] {
        auto m = engine::Material::make("shell_player", hex(0xffe27a));
        m->emission = glm::vec3(0.55f, 0.45f, 0.1f);
        return m;
    }();
    static const MaterialPtr enemy = [] {
        auto m = engine::Material::make("shell_enemy", hex(0xff7a4a));
        m->emission = glm::vec3(0.55f, 0.18f, 0.05f);
        return m;
    }();
    return fired_by_player ? player : enemy;
}

MaterialPtr mine_material() {
    static const MaterialPtr m = [] {
        auto mat = engine::Material::make("mine", glm::vec4(1.0f));
        mat->emission = glm::vec3(0.08f, 0.0f, 0.0f);
        return mat;
    }();
    return m;
}

MaterialPtr trail_material(bool fired_by_player) {
    // Across the ribbon: a bright core between dark edges, so a tracer
    // reads on snow and sand as well as on grass. Blended, not added: added
    // light vanishes on a white ground.
    static const TexturePtr core = paint("tracer", 4, 16, [](int, int y) {
        // The 16 rows mirror about the middle. edge is 0.0625 to 0.4375 for the eight centre rows,
        // which are bright, then 0.5625 to 0.8125 for three dark rows on each side, and 0.9375 for
        // the outermost, whose alpha falls to about 0.35.
        const float v = (static_cast<float>(y) + 0.5f) / 16.0f;
        const float edge = std::abs(v - 0.5f) * 2.0f;  // 0 in the middle, 1 at the rims
        if (edge < 0.45f) return glm::vec4(1.0f);
        const float alpha = edge > 0.85f ? 0.85f * (1.0f - edge) / 0.15f : 0.85f;
        return glm::vec4(0.08f, 0.06f, 0.05f, alpha);
    });
    // core is static, so the lambda uses it without a capture and both trails share the one
    // texture.
    auto make = [](const char* name, std::uint32_t color) {
        auto m = engine::Material::make(name, hex(color));
        m->main_texture = core;
        m->blend = engine::BlendMode::Transparent;
        m->unlit = true;
        return m;
    };
    static const MaterialPtr player = make("trail_player", 0xfff3a8);
    static const MaterialPtr enemy = make("trail_enemy", 0xff8a50);
    return fired_by_player ? player : enemy;
}

}  // namespace treadfire::art
