// SPDX-License-Identifier: MIT
// Draws the application icon: the player's upgraded tank on forest grass,
// lit like a level, in a rounded tile, with the game's own meshes, materials
// and textures. Writes DIR/NxN/APP_ID.png for each size N.
//
//   treadfire_icon [--full-bleed] DIR APP_ID SIZE...
//
// --full-bleed fills the whole square, the tank smaller inside it: the shape
// a phone cuts it to (a circle, a squircle) is its own, so nothing of the
// tank may sit near the edges, and nothing may be transparent.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "IconRaster.hpp"
#include "art/Art.hpp"
#include "art/Paint.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/render/PngWriter.hpp"

namespace {

namespace art = treadfire::art;
using treadfire::Location;

constexpr int kSupersample = 4;
constexpr float kTankYaw = 10.0f;     // degrees: the hull turns a little off the viewer
constexpr float kTurretYaw = 30.0f;   // and the gun further, so both barrels show
constexpr float kFill = 0.80f;        // share of the tile the tank's outline spans
constexpr float kTileMargin = 0.03f;  // transparent border, share of the size
constexpr float kCornerRadius = 0.2f;
// Full bleed: a phone may keep only the centred circle of 80% of the size;
// the tank's outline stays well inside it.
constexpr float kFullBleedFill = 0.56f;

struct Part {
    engine::MeshPtr mesh;
    std::vector<engine::MaterialPtr> materials;
    glm::mat4 model;
};

std::vector<Part> tank_parts(const art::TankArt& t) {
    glm::mat4 root = glm::mat4_cast(engine::math::euler({0.0f, kTankYaw, 0.0f}));
    glm::mat4 turret = root * glm::translate(glm::mat4(1.0f), t.turret_position) *
                       glm::mat4_cast(engine::math::euler({0.0f, kTurretYaw, 0.0f}));
    glm::mat4 barrel = turret * glm::translate(glm::mat4(1.0f), t.barrel_position);
    return {{t.tracks, {t.track}, root},
            {t.hull, t.body_materials(), root},
            {t.turret, t.body_materials(), turret},
            {t.barrel, {t.metal}, barrel}};
}

// An orthographic three-quarter view from the front that frames the tank's
// outline, centred, at kFill of the tile.
glm::mat4 framing(const std::vector<Part>& parts, float fill) {
    glm::vec3 eye_dir = glm::normalize(glm::vec3(0.55f, 1.1f, 0.8f));
    glm::mat4 view = glm::lookAtLH(eye_dir * 10.0f, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Part& p : parts)
        for (const glm::vec3& v : p.mesh->positions) {
            glm::vec3 s = glm::vec3(view * p.model * glm::vec4(v, 1.0f));
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
        }
    glm::vec2 centre = (lo + hi) * 0.5f;
    float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f / fill;
    return glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half, 0.1f,
                           30.0f) *
           view;
}

IconRaster::Light forest_light() {
    const art::Palette& p = art::palette(Location::Forest);
    auto lin = [](glm::vec3 c) { return glm::pow(c, glm::vec3(2.2f)); };
    IconRaster::Light l;
    // The forest's sun and ambient colours; the sun comes from behind, upper
    // left, so the shadow falls toward the viewer's lower right.
    l.direction = glm::vec3(-0.5f, -1.0f, 0.35f);
    l.sun = lin(p.sun_color) * p.sun_intensity;
    l.ambient_sky = lin(p.ambient);
    l.ambient_ground = lin(p.ambient * 0.6f);
    return l;
}

std::vector<std::uint8_t> render(int size, bool full_bleed) {
    const art::TankArt& tank = art::player_tank(1);
    std::vector<Part> parts = tank_parts(tank);
    const int work = size * kSupersample;
    IconRaster r(work, framing(parts, full_bleed ? kFullBleedFill : kFill), forest_light());
    r.draw(*art::ground_mesh(40.0f), {art::ground_material(Location::Forest)}, glm::mat4(1.0f));
    for (const Part& p : parts) r.shadow(*p.mesh, p.model, work / 64, 0.45f);
    for (const Part& p : parts) r.draw(*p.mesh, p.materials, p.model);
    if (full_bleed) return r.downsample(kSupersample);

    // The rounded tile: a soft dark rim inside its edge, transparent outside.
    const float w = static_cast<float>(work);
    const glm::vec2 centre(w * 0.5f);
    const glm::vec2 half(w * (0.5f - kTileMargin));
    const float radius = w * kCornerRadius;
    for (int y = 0; y < work; ++y)
        for (int x = 0; x < work; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = art::sd_round_box(p, centre, half, radius);
            glm::vec4& c = r.pixel(x, y);
            float rim = glm::clamp(1.0f + d / (w * 0.05f), 0.0f, 1.0f);
            c = glm::vec4(glm::vec3(c) * (1.0f - 0.35f * rim * rim), c.a * art::coverage(d));
        }
    return r.downsample(kSupersample);
}

bool parse_size(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 16 && out <= 1024;
}

}  // namespace

int main(int argc, char** argv) {
    const bool full_bleed = argc > 1 && std::string(argv[1]) == "--full-bleed";
    const int first = full_bleed ? 2 : 1;
    if (argc < first + 3) {
        std::fprintf(stderr, "usage: treadfire_icon [--full-bleed] DIR APP_ID SIZE...\n");
        return 2;
    }
    const std::string dir = argv[first], id = argv[first + 1];
    for (int i = first + 2; i < argc; ++i) {
        int size = 0;
        if (!parse_size(argv[i], size)) {
            std::fprintf(stderr, "treadfire_icon: size %s: expected a whole number 16-1024\n",
                         argv[i]);
            return 2;
        }
        std::string name = std::to_string(size);
        std::string path = dir + "/" + name + "x" + name + "/" + id + ".png";
        std::string error;
        if (!engine::write_png(path, size, size, render(size, full_bleed), error)) {
            std::fprintf(stderr, "treadfire_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
