// SPDX-License-Identifier: MIT
// Effects: the scorch mark, particle sprites and the shield bubble.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "art/Art.hpp"
#include "art/MakeAll.hpp"
#include "art/MeshBuilder.hpp"
#include "art/Paint.hpp"

namespace treadfire::art {

namespace {

// A square texture painted from polar coordinates about its centre.
TexturePtr radial(std::string name, int n,
                  const std::function<glm::vec4(float r, float a, float fx, float fy)>& f) {
    // The half-pixel shift samples each pixel at its centre: for n = 64, x = 0 gives -0.984 and x
    // = 63 gives 0.984. r therefore grows past 1 towards the corners (about 1.39 at the
    // outermost), so a painter has to bring its alpha down by itself. `f` is captured by value
    // because paint() runs it after this function has returned.
    return paint(std::move(name), n, n, [n, f](int x, int y) {
        float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
        float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
        return f(std::sqrt(fx * fx + fy * fy), std::atan2(fy, fx), fx, fy);
    });
}

}  // namespace

// A flat square 1.6 units wide at y = 0, built on the first call; later calls return the same
// shared mesh.
MeshPtr scorch_mesh() {
    static const MeshPtr m = [] {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "scorch";
        const float h = 0.8f;
        glm::vec3 up(0, 1, 0);
        mesh->add_vertex({-h, 0, -h}, up, {0, 1});
        mesh->add_vertex({h, 0, -h}, up, {1, 1});
        mesh->add_vertex({h, 0, h}, up, {1, 0});
        mesh->add_vertex({-h, 0, h}, up, {0, 0});
        // Both triangles wind so that their cross product points to +Y, in agreement with the
        // stored normals. Swapping two indices would turn that face downwards.
        mesh->submeshes = {{0, 3, 2, 0, 2, 1}};
        return mesh;
    }();
    return m;
}

MaterialPtr scorch_material() {
    static const MaterialPtr m = [] {
        auto t = radial("scorch", 128, [](float r, float a, float fx, float fy) {
            // The offset moves fx * 3 from -3..3 to 0..6, well inside the period of 64, so the
            // noise does not repeat within the mark.
            float n = tile_fbm(fx * 3 + 3, fy * 3 + 3, 64, 4, 13);
            // Radius at which the mark ends in this direction, between about 0.46 and 1.04. The
            // factor of a must stay a whole number: atan2 jumps from pi to -pi, and sin(7a) has
            // the same value on both sides, so no seam shows.
            float edge = 0.75f + (n - 0.5f) * 0.5f + std::sin(a * 7.0f) * 0.04f;
            // Fades over a third of the radius: with edge = 0.75 the alpha factor is 1 up to r =
            // 0.417 and 0 from r = 0.75.
            float alpha = std::clamp((edge - r) * 3.0f, 0.0f, 1.0f);
            float core = std::clamp(1.0f - r * 1.3f, 0.0f, 1.0f);
            glm::vec3 c = glm::mix(glm::vec3(0.16f, 0.13f, 0.11f), glm::vec3(0.05f), core);
            return glm::vec4(c, alpha * (0.55f + core * 0.4f));
        });
        auto mat = engine::Material::make("scorch", glm::vec4(1.0f));
        mat->main_texture = t;
        mat->blend = engine::BlendMode::Transparent;
        t->repeat = false;
        return mat;
    }();
    return m;
}

namespace {

// Sizes both tables below, whose slots are ParticleKind values; it has to match the cases of the
// switch and the list of names.
constexpr std::size_t kParticleKinds = 5;

// Paints the sprite for one kind. `t` is null until a case assigns it and is dereferenced after
// the switch, so `k` must be one of the five kinds handled here.
TexturePtr make_particle_texture(ParticleKind k) {
    TexturePtr t;
    switch (k) {
        case ParticleKind::MuzzleFlash:
            t = radial("fx_flash", 64, [](float r, float a, float, float) {
                // |cos(3a)| peaks every 60 degrees, which gives six rays. The sixth power narrows
                // them: 15 degrees off a peak it is already down to 0.125.
                float rays = std::pow(std::abs(std::cos(a * 3.0f)), 6.0f);
                // The round core ends at r = 0.625 while the rays run on to r = 1. On a ray near
                // the centre the sum comes to 1.8, hence the clamp on the returned alpha.
                float v = std::clamp(1.0f - r * 1.6f, 0.0f, 1.0f) +
                          rays * std::clamp(1.0f - r, 0.0f, 1.0f) * 0.8f;
                glm::vec3 c = glm::mix(glm::vec3(1.0f, 0.6f, 0.15f), glm::vec3(1.0f, 0.97f, 0.8f),
                                       std::clamp(1.0f - r * 2.0f, 0.0f, 1.0f));
                return glm::vec4(c, std::clamp(v, 0.0f, 1.0f));
            });
            break;
        case ParticleKind::Explosion:
            t = radial("fx_fire", 64, [](float r, float, float fx, float fy) {
                float n = tile_fbm(fx * 2 + 2, fy * 2 + 2, 64, 3, 44);
                float edge = 0.8f + (n - 0.5f) * 0.4f;
                float v = std::clamp((edge - r) * 3.0f, 0.0f, 1.0f);
                // The colour is plain white; the ragged outline and the mottling inside are
                // carried by alpha alone.
                return glm::vec4(glm::vec3(1.0f), v * (0.6f + 0.4f * n));
            });
            break;
        case ParticleKind::Smoke:
            t = radial("fx_smoke", 64, [](float r, float, float fx, float fy) {
                float n = tile_fbm(fx * 2 + 5, fy * 2 + 5, 64, 3, 55);
                float v = std::clamp((0.85f + (n - 0.5f) * 0.5f - r) * 2.2f, 0.0f, 1.0f);
                // Rows above the middle have negative fy, so the shade rises from 0.8 at
                // mid-height to nearly 1 at row 0 and stays 0.8 below.
                float shade = 0.8f + 0.2f * std::clamp(-fy, 0.0f, 1.0f);
                return glm::vec4(glm::vec3(shade), v * 0.85f);
            });
            break;
        case ParticleKind::Spark:
            t = radial("fx_spark", 32, [](float r, float, float, float) {
                float v = std::clamp(1.0f - r, 0.0f, 1.0f);
                return glm::vec4(1.0f, 1.0f, 1.0f, v * v);
            });
            break;
        case ParticleKind::Debris:
            t = radial("fx_debris", 32, [](float, float, float fx, float fy) {
                glm::vec2 pts[5] = {
                    {-0.7f, -0.4f}, {0.1f, -0.8f}, {0.8f, -0.1f}, {0.4f, 0.7f}, {-0.5f, 0.6f}};
                // The outline is in -1..1 units, and 32 pixels span 2 of them, so 16 turns the
                // distance into the pixels that coverage() expects. A different texture size needs
                // a different factor.
                float d = sd_convex({fx, fy}, pts, 5) * 16.0f;
                return glm::vec4(glm::vec3(0.9f - 0.2f * fy), coverage(d));
            });
            break;
    }
    // With repeat off, samples at a sprite's border don't bring in the opposite border.
    t->repeat = false;
    return t;
}

// `names` is indexed by the kind, so its order must follow the enum. The texture comes from
// particle_texture(), whose own table is filled on demand, so neither table has to be asked for
// first.
MaterialPtr make_particle_material(ParticleKind k) {
    static const char* const names[] = {"fx_flash", "fx_fire", "fx_smoke", "fx_spark", "fx_debris"};
    MaterialPtr m = engine::Material::make(names[static_cast<int>(k)], glm::vec4(1.0f));
    m->main_texture = particle_texture(k);
    m->unlit = true;
    // Smoke and debris cover what lies behind them; the flash, fire and sparks add their light to
    // it.
    m->blend = (k == ParticleKind::Smoke || k == ParticleKind::Debris)
                   ? engine::BlendMode::Transparent
                   : engine::BlendMode::Additive;
    return m;
}

}  // namespace

// The first call paints no single kind but sets up the whole table, with slot i holding kind i.
// The index is not checked, so `k` must be below kParticleKinds.
TexturePtr particle_texture(ParticleKind k) {
    static const auto all = make_all<kParticleKinds>(
        [](std::size_t i) { return make_particle_texture(static_cast<ParticleKind>(i)); });
    return all[static_cast<std::size_t>(k)];
}

MaterialPtr particle_material(ParticleKind k) {
    static const auto all = make_all<kParticleKinds>(
        [](std::size_t i) { return make_particle_material(static_cast<ParticleKind>(i)); });
    return all[static_cast<std::size_t>(k)];
}

MeshPtr shield_mesh() {
    static const MeshPtr m = [] {
        MeshBuilder b("shield");
        // With rough = 0 the corners are not pushed and the seed has no effect. Size 2 is a
        // diameter, so this is a ball of radius 1; one subdivision turns the 20 faces into 80.
        b.lump({0, 0, 0}, {2, 2, 2}, 0.0f, 1, 1);
        return b.build();
    }();
    return m;
}

MaterialPtr shield_material() {
    static const MaterialPtr m = [] {
        auto mat = engine::Material::make("shield", glm::vec4(0.3f, 0.65f, 1.0f, 0.45f));
        mat->blend = engine::BlendMode::Additive;
        mat->unlit = true;
        return mat;
    }();
    return m;
}

}  // namespace treadfire::art
