// SPDX-License-Identifier: MIT
#include "art/LifeBarArt.hpp"

#include <algorithm>
#include <array>

#include "art/MeshBuilder.hpp"
#include "art/Paint.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace treadfire::art {

// Provides one shared quad and the unlit materials that go on it, a dark back and a fill for each
// of three life levels. The quad starts at x = 0, so scaling it in x shortens the bar towards its
// left end and leaves that end in place. Fills are either a flat colour or a small painted stripe
// texture built on top of a flat material. Meshes and materials are made on first request and then
// handed out again, so changing one changes it for each holder.
MeshPtr life_bar_quad() {
    static const MeshPtr m = [] {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "LifeBarQuad";
        mesh->submeshes.resize(1);
        const glm::vec3 n{0, 0, -1};
        auto a = mesh->add_vertex({0, 0.5f, 0}, n, {0, 0});
        auto b = mesh->add_vertex({1, 0.5f, 0}, n, {1, 0});
        auto c = mesh->add_vertex({1, -0.5f, 0}, n, {1, 1});
        auto d = mesh->add_vertex({0, -0.5f, 0}, n, {0, 1});
        // Wound so that the faces point to -Z, like the normal given to the corners.
        mesh->submeshes[0] = {a, b, c, a, c, d};
        return mesh;
    }();
    return m;
}

namespace {

MaterialPtr flat(const char* name, glm::vec4 color) {
    auto m = engine::Material::make(name, color);
    m->unlit = true;
    return m;
}

}  // namespace

MaterialPtr life_bar_back_material() {
    static const MaterialPtr m = flat("LifeBarBack", hex(0x14161c));
    return m;
}

namespace {

// A fill of `color` whose darker part is `dark(x, y)` of a 64 x 8 texture
// stretched along the bar.
MaterialPtr patterned(const char* name, glm::vec4 color, bool (*dark)(int x, int y)) {
    // The base colour is white because the texture already holds `color`. `dark` is a plain
    // function pointer, so the painter can keep a copy of it until the pixels are needed.
    MaterialPtr m = flat(name, glm::vec4(1.0f));
    m->main_texture = paint(name, 64, 8, [color, dark](int x, int y) {
        return dark(x, y) ? glm::vec4(glm::vec3(color) * 0.3f, 1.0f) : color;
    });
    return m;
}

}  // namespace

// Levels outside 0..2 are clamped: -1 gives the lowest fill and 5 the highest. The two sets are
// separate statics, so asking for one does not build the other.
MaterialPtr life_bar_fill_material(int level, bool safe) {
    const std::size_t i = static_cast<std::size_t>(std::clamp(level, 0, 2));
    if (safe) {
        // Low is hatched: (x + y) / 3 flips between even and odd every three pixels along the
        // diagonal. Mid has dashes: of each 16 columns the last 4 are dark, which makes four over
        // the 64-pixel width.
        static const std::array<MaterialPtr, 3> fills = {
            patterned("LifeBarLowSafe", hex(0xd55e00),
                      [](int x, int y) { return (x + y) / 3 % 2 == 1; }),
            patterned("LifeBarMidSafe", hex(0xf0e442), [](int x, int) { return x % 16 >= 12; }),
            flat("LifeBarHighSafe", hex(0x56b4e9))};
        return fills[i];
    }
    static const std::array<MaterialPtr, 3> fills = {flat("LifeBarLow", hex(0xf0402e)),
                                                     flat("LifeBarMid", hex(0xf2c230)),
                                                     flat("LifeBarHigh", hex(0x5ee05a))};
    return fills[i];
}

}  // namespace treadfire::art
