/*
 * Builds the low-poly meshes and materials for pickups, the bomber and its bombs. Each is made on
 * first request and kept in a static, so later calls share the same object. Colours are set on the
 * mesh builder, not on the materials, which lets one material serve every pickup kind.
 */
#include "content/art/BonusArt.hpp"

#include <array>
#include <string>

#include "content/art/MeshBuilder.hpp"
#include "platform/render/Material.hpp"

namespace treadfire::art {

glm::vec4 bonus_color(int kind) {
    static const std::array<std::uint32_t, 12> colors = {
        0x9a7dd6,  // secrets
        0xf2c230,  // gold
        0x4fd16a,  // energy+
        0x2fb0a0,  // energy
        0x6ad0f5,  // crystal
        0xe89a5a,  // people
        0xff7a2f,  // bullets
        0xd0d8e0,  // upgrade
        0xe2453c,  // air strike
        0x5a7cf0,  // stop time
        0x38c8ff,  // shield
        0xffe14a,  // speed
    };
    // Checked before the cast below, which would turn a negative kind into a huge index.
    if (kind < 0 || kind > 11) return hex(0x909090);
    return hex(colors[static_cast<std::size_t>(kind)]);
}

MeshPtr bonus_mesh(int kind) {
    static std::array<MeshPtr, 13> cache;
    // Slot 12 is shared by all out-of-range kinds: after a call with -1, a call with 50 returns
    // the same grey mesh, still named "Bonus_-1".
    const std::size_t i = (kind < 0 || kind > 11) ? 12 : static_cast<std::size_t>(kind);
    if (!cache[i]) {
        MeshBuilder b("Bonus_" + std::to_string(kind));
        b.set_color(bonus_color(kind));
        b.bevel_box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.08f);
        // A light band round the middle; it sticks out a little on four sides.
        b.set_color(hex(0xf4f4f0));
        // At 0.54 against the cube's 0.5, each band stands 0.02 proud; flush faces would flicker
        // against the cube's. This band circles the Y axis and the next one the X axis, so they
        // cross on the two Z faces.
        b.box({0, 0, 0}, {0.54f, 0.12f, 0.54f});
        b.box({0, 0, 0}, {0.12f, 0.54f, 0.54f});
        cache[i] = b.build();
    }
    return cache[i];
}

MaterialPtr bonus_material() {
    static MaterialPtr m = [] {
        auto mat = engine::Material::make("Bonus");
        mat->emission = glm::vec3(0.18f);
        return mat;
    }();
    return m;
}

MeshPtr bomber_mesh() {
    static MeshPtr m = [] {
        MeshBuilder b("Bomber");
        b.set_color(hex(0x5d6b4a));
        // The fuselage starts at z = -1 and is 2 long, so it ends at z = 1; the tail parts at
        // -0.85 make +Z the nose.
        b.tube_z({0, 0, -1.0f}, 0.16f, 0.1f, 2.0f, 8);
        b.box({0, 0, 0.1f}, {2.4f, 0.06f, 0.45f});        // wings
        b.box({0, 0.05f, -0.85f}, {0.9f, 0.05f, 0.25f});  // tail plane
        b.box({0, 0.22f, -0.85f}, {0.05f, 0.4f, 0.25f});  // fin
        return b.build();
    }();
    return m;
}

MeshPtr air_bomb_mesh() {
    static MeshPtr m = [] {
        MeshBuilder b("AirBomb");
        b.set_color(hex(0x3b3f38));
        b.frustum({0, -0.25f, 0}, 0.05f, 0.12f, 0.3f, 8);
        // Starts where the lower part ends (-0.25 + 0.3 = 0.05) and with the same 0.12 radius, so
        // the body has no step.
        b.frustum({0, 0.05f, 0}, 0.12f, 0.08f, 0.15f, 8);
        b.set_color(hex(0xc23a2a));
        // Two thin crossed plates form the tail fins, 0.28 wide against a body 0.24 across.
        b.box({0, 0.25f, 0}, {0.28f, 0.08f, 0.03f});
        b.box({0, 0.25f, 0}, {0.03f, 0.08f, 0.28f});
        return b.build();
    }();
    return m;
}

MaterialPtr air_strike_material() {
    static MaterialPtr m = engine::Material::make("AirStrike");
    return m;
}

}  // namespace treadfire::art
