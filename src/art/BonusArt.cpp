// SPDX-License-Identifier: MIT
#include "art/BonusArt.hpp"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "art/MakeAll.hpp"
#include "art/MeshBuilder.hpp"
#include "art/Paint.hpp"
#include "bonuses/BonusKind.hpp"
#include "engine/render/Material.hpp"

namespace treadfire::art {

glm::vec4 bonus_color(int kind, bool safe) {
    // From the set of hues kept apart by eyes short of red or green cones.
    static const std::array<std::uint32_t, bonus_kind_count> safe_colors = {
        0xcc79a7,  // secrets: reddish purple
        0xf0e442,  // gold: yellow
        0x0072b2,  // energy+: blue
        0x56b4e9,  // energy: sky blue
        0xf2b8dc,  // crystal: pale pink
        0x9a6a3c,  // people: brown
        0xe69f00,  // bullets: orange
        0xc4ccd6,  // upgrade: silver
        0xd55e00,  // air strike: vermillion
        0x2a2a7a,  // stop time: navy
        0x009e73,  // shield: bluish green
        0xf4f4f4,  // speed: white
    };
    // Twelve hues far enough apart to tell at a glance, the symbol aside.
    static const std::array<std::uint32_t, bonus_kind_count> colors = {
        0x8e5ad8,  // secrets: violet
        0xf2cc1a,  // gold: yellow gold
        0x3fbf55,  // energy+: green
        0x1fa89a,  // energy: teal
        0xe056b8,  // crystal: magenta
        0x9a6a3c,  // people: brown
        0xff7f1f,  // bullets: orange
        0xc4ccd6,  // upgrade: silver
        0xd8322c,  // air strike: red
        0x3d4fd8,  // stop time: indigo
        0x2cc4f2,  // shield: sky blue
        0x9be03a,  // speed: lime
    };
    if (!is_bonus_kind(kind)) return hex(0x909090);
    return hex((safe ? safe_colors : colors)[static_cast<std::size_t>(kind)]);
}

namespace {

// One more slot for all the numbers that are no kind, each in both palettes.
constexpr std::size_t bonus_slots = bonus_kind_count + 1;
std::size_t bonus_slot(int kind, bool safe) {
    return static_cast<std::size_t>(is_bonus_kind(kind) ? kind : bonus_kind_count) +
           (safe ? bonus_slots : 0);
}

MeshPtr make_bonus_mesh(int kind, bool safe) {
    {
        constexpr float half = 0.3f, plate = 0.27f, lift = 0.004f;
        MeshBuilder b(std::string(safe ? "BonusSafe_" : "Bonus_") + std::to_string(kind), 2);
        b.set_color(bonus_color(kind, safe));
        b.box({0, 0, 0}, {2 * half, 2 * half, 2 * half});
        MeshPtr mesh = b.build();
        // A symbol plate on every face (submesh 1). The pickup spins about
        // its Z axis, and the high camera looks along +Z: on the four faces
        // round that axis the symbol's top points to +Z, so whichever face
        // is up shows it upright; the two end faces keep +Y as their top.
        struct Face {
            glm::vec3 normal, up;
        };
        const Face faces[6] = {{{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}},
                               {{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}},
                               {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}};
        for (const Face& f : faces) {
            const glm::vec3 right = glm::cross(f.normal, f.up);
            const glm::vec3 c = f.normal * (half + lift);
            const glm::vec3 u = f.up * plate, r = right * plate;
            auto& list = mesh->submeshes[1];
            const auto v0 = mesh->add_vertex(c + u - r, f.normal, {0, 0});
            const auto v1 = mesh->add_vertex(c + u + r, f.normal, {1, 0});
            const auto v2 = mesh->add_vertex(c - u + r, f.normal, {1, 1});
            const auto v3 = mesh->add_vertex(c - u - r, f.normal, {0, 1});
            list.insert(list.end(), {v0, v1, v2, v0, v2, v3});
        }
        mesh->touch();
        return mesh;
    }
}

std::vector<MaterialPtr> make_bonus_materials(int kind, bool safe) {
    // Slightly glowing, so pickups stand out on every ground.
    static const MaterialPtr box = [] {
        auto m = engine::Material::make("Bonus");
        m->emission = glm::vec3(0.18f);
        return m;
    }();
    auto icon = engine::Material::make(std::string(safe ? "BonusIconSafe_" : "BonusIcon_") +
                                       std::to_string(kind));
    icon->main_texture = bonus_icon(kind, safe);
    icon->emission = glm::vec3(0.22f);
    return {box, icon};
}

}  // namespace

MeshPtr bonus_mesh(int kind, bool safe) {
    static const auto all = make_all<2 * bonus_slots>([](std::size_t i) {
        return make_bonus_mesh(static_cast<int>(i % bonus_slots), i >= bonus_slots);
    });
    return all[bonus_slot(kind, safe)];
}

std::vector<MaterialPtr> bonus_materials(int kind, bool safe) {
    static const auto all = make_all<2 * bonus_slots>([](std::size_t i) {
        return make_bonus_materials(static_cast<int>(i % bonus_slots), i >= bonus_slots);
    });
    return all[bonus_slot(kind, safe)];
}

MeshPtr bomber_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("Bomber");
        b.set_color(hex(0x5d6b4a));
        b.tube_z({0, 0, -1.0f}, 0.16f, 0.1f, 2.0f, 8);
        b.box({0, 0, 0.1f}, {2.4f, 0.06f, 0.45f});        // wings
        b.box({0, 0.05f, -0.85f}, {0.9f, 0.05f, 0.25f});  // tail plane
        b.box({0, 0.22f, -0.85f}, {0.05f, 0.4f, 0.25f});  // fin
        return b.build();
    }();
    return m;
}

MeshPtr propeller_mesh() {
    static const MeshPtr m = [] {
        constexpr int segments = 24;
        constexpr float hub = 0.06f, radius = 0.42f;
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "Propeller";
        mesh->submeshes.resize(1);
        const glm::vec3 n{0, 0, 1};
        auto corner = [](int i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
            return glm::vec2(std::cos(a), std::sin(a));
        };
        // Each wedge has its own vertices, so u runs 0..1 round the disc
        // without a seam folding back across it.
        for (int i = 0; i < segments; ++i) {
            float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
            glm::vec2 c0 = corner(i), c1 = corner(i + 1);
            auto a = mesh->add_vertex(glm::vec3(c0 * hub, 0), n, {u0, 0});
            auto b = mesh->add_vertex(glm::vec3(c0 * radius, 0), n, {u0, 1});
            auto c = mesh->add_vertex(glm::vec3(c1 * radius, 0), n, {u1, 1});
            auto d = mesh->add_vertex(glm::vec3(c1 * hub, 0), n, {u1, 0});
            mesh->submeshes[0].insert(mesh->submeshes[0].end(), {a, c, b, a, d, c});
        }
        return mesh;
    }();
    return m;
}

MaterialPtr propeller_material() {
    static const MaterialPtr m = [] {
        // Two blades half a turn apart, soft-edged, over a faint haze.
        auto blades = paint("propeller", 64, 4, [](int x, int) {
            float u = (static_cast<float>(x) + 0.5f) / 64.0f;
            float blade = std::pow(std::max(0.0f, std::cos(glm::two_pi<float>() * 2.0f * u)), 8.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.14f + 0.7f * blade);
        });
        auto mat = engine::Material::make("Propeller", hex(0x2f3228));
        mat->main_texture = blades;
        mat->blend = engine::BlendMode::Transparent;
        return mat;
    }();
    return m;
}

MeshPtr air_bomb_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("AirBomb");
        b.set_color(hex(0x3b3f38));
        b.frustum({0, -0.25f, 0}, 0.05f, 0.12f, 0.3f, 8);
        b.frustum({0, 0.05f, 0}, 0.12f, 0.08f, 0.15f, 8);
        b.set_color(hex(0xc23a2a));
        b.box({0, 0.25f, 0}, {0.28f, 0.08f, 0.03f});
        b.box({0, 0.25f, 0}, {0.03f, 0.08f, 0.28f});
        return b.build();
    }();
    return m;
}

MaterialPtr air_strike_material() {
    static const MaterialPtr m = engine::Material::make("AirStrike");
    return m;
}

}  // namespace treadfire::art
