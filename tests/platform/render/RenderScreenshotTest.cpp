// SPDX-License-Identifier: MIT
// Frames drawn with OpenGL on SDL's offscreen driver and read back: colours,
// the sun's shadow, render scale, batching, the UI overlay and PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "TestDirs.hpp"
#include "engine/core/FrameNotes.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

namespace {

// One frame read back from the display, four bytes per pixel. Points may be fractional: the casts
// drop the fraction, so 60.9 reads column 60.
struct Frame {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    glm::u8vec4 at(glm::vec2 p) const {
        return pixel_at(rgba, size, static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// A 320x180 world per test. The folder is declared before the world, so it is destroyed after it,
// once the world that was given its path has gone. The skip in SetUp keeps a test body from
// running without a display, which is why the tests use it unchecked.
struct GlScene : ::testing::Test {
    treadfire::testing::TestDir dir{"gl_scene"};
    std::unique_ptr<GlWorld> g;
    void SetUp() override {
        g = std::make_unique<GlWorld>(glm::ivec2(320, 180), dir.string());
        if (!g->display) GTEST_SKIP() << "no offscreen GL: " << g->error;
    }
    World& world() { return *g->world; }
    Frame draw() {
        g->frame();
        Frame f;
        f.rgba = g->pixels(f.size);
        return f;
    }
    // Screen pixel of a world point under the main camera.
    glm::vec2 screen(glm::vec3 p) {
        // Needs a main camera in the world, so a test builds its scene before it asks for a point.
        return glm::vec2(Camera::main(world())->world_to_screen_point(p));
    }
};

// Light adds up in linear values while pixels hold display values; a plain 2.2 power converts, so
// 0.5 becomes about 0.218.
glm::vec3 display_to_linear(glm::vec3 c) {
    return glm::pow(c, glm::vec3(2.2f));
}

}  // namespace

TEST_F(GlScene, GroundHasItsLitColourAndBoxCastsShadowOnlyWhenSwitchedOn) {
    ground_box_sun(world());
    RenderSettings& s = g->rs().settings();
    // With sky and ground equal, the expected colour needs one ambient term, whichever way a
    // surface faces.
    s.ambient_sky = s.ambient_ground = {0.5f, 0.5f, 0.5f};
    Light& sun = *g->rs().sun();
    sun.color = {1, 1, 1};
    sun.intensity = 0.8f;

    // Sun 45 degrees high: ground lit by ambient plus cos(45) of the sun.
    const float ndl = std::sqrt(0.5f);
    // The light factor comes to 0.218 + 0.8 * 0.707, about 0.78, and scales the ground's linear
    // colour.
    glm::vec3 lin = display_to_linear(glm::vec3(kGroundColor)) *
                    (display_to_linear(glm::vec3(0.5f)) + glm::vec3(0.8f * ndl));
    // Clamped before going back to display values, as a pixel cannot be brighter than full. A
    // white ground would give about 0.895 * 255 = 228.
    glm::vec3 want = glm::pow(glm::min(lin, glm::vec3(1.0f)), glm::vec3(1 / 2.2f)) * 255.0f;

    const glm::vec3 open_ground{-6, 0, 3}, beside{2.2f, 0, 0}, box_top{0, 2, 0};
    struct Case {
        bool global, light;
    };
    // Shadows need both the global setting and the light's own; the last two cases turn off one at
    // a time.
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        s.shadows = c.global;
        sun.shadows = c.light ? LightShadows::Hard : LightShadows::None;
        Frame f = draw();
        glm::u8vec4 ground = f.at(screen(open_ground));
        EXPECT_NEAR(ground.r, want.r, 4);
        EXPECT_NEAR(ground.g, want.g, 4);
        EXPECT_NEAR(ground.b, want.b, 4);
        glm::u8vec4 box = f.at(screen(box_top));
        EXPECT_GT(box.r, box.g + 60) << "the box keeps its red";

        // Dividing by open ground of the same frame leaves only the shadow's effect. With the sun
        // blocked only ambient is left: 0.218 of 0.78 is about 0.56 in display values, under the
        // 0.7 limit.
        float shade = brightness(f.at(screen(beside))) / brightness(ground);
        if (c.global && c.light)
            EXPECT_LT(shade, 0.7f) << "shadow beside the box";
        else
            EXPECT_NEAR(shade, 1.0f, 0.03f)
                << "no shadow: global " << c.global << " light " << c.light;
        // The side away from the sun stays lit.
        EXPECT_NEAR(brightness(f.at(screen({-2.2f, 0, 0}))) / brightness(ground), 1.0f, 0.03f);
    }
}

TEST_F(GlScene, HalfRenderScaleKeepsTheLayoutAndFullSizeFrame) {
    ground_box_sun(world());
    Frame full = draw();
    g->rs().settings().render_scale = 0.5f;
    Frame half = draw();
    // Stops here on a mismatch, because the loop compares the same pixel of both frames.
    ASSERT_EQ(half.size, full.size);
    // The box, open ground and the shadow: a shifted layout would put another colour under at
    // least one of them.
    for (glm::vec3 p : {glm::vec3(0, 2, 0), glm::vec3(-6, 0, 3), glm::vec3(2.2f, 0, 0)}) {
        glm::u8vec4 a = full.at(screen(p)), b = half.at(screen(p));
        EXPECT_NEAR(a.r, b.r, 6);
        EXPECT_NEAR(a.g, b.g, 6);
        EXPECT_NEAR(a.b, b.b, 6);
    }
}

TEST_F(GlScene, EqualObjectsShareOneDraw) {
    // No ground here: the exact counts below leave room for the boxes alone.
    add_sun(world());
    add_game_camera(world());
    MeshPtr box = Mesh::box();
    // Adds to the boxes already there, so the second run ends with 1 + 299 = 300 in the world.
    auto run = [&](int n) {
        // Colours and texture offsets differ per object; that does not split
        // a batch, only another mesh, texture or blend mode does.
        for (int i = 0; i < n; ++i) {
            auto m =
                Material::make("Box", {0.2f + 0.01f * static_cast<float>(i % 50), 0.5f, 0.5f, 1});
            m->main_texture_offset = {0.1f * static_cast<float>(i % 7), 0};
            // Rows of 20: i = 298 lands at x = 18 - 10 = 8, z = 14 - 5 = 9. The second run's first
            // box sits exactly on the first run's and still counts.
            add_mesh(world(), "Box", box, m,
                     {static_cast<float>(i % 20) - 10, 0.5f, static_cast<float>(i / 20) - 5});
        }
        draw();
        return g->rs().stats();
    };
    RenderStats one = run(1);
    RenderStats many = run(299);
    EXPECT_EQ(many.draw_calls, one.draw_calls);
    EXPECT_EQ(many.instances, 300 * 2) << "each box in the view and the shadow pass";
    EXPECT_EQ(many.triangles, 300 * 12 * 2);
    EXPECT_EQ(many.shadow_draw_calls, 1);
}

TEST_F(GlScene, TransparentParticlesAndTrailsBlendOverTheGround) {
    ground_box_sun(world());
    // Otherwise a shadow could change the ground between the frames being compared.
    g->rs().settings().shadows = false;
    Frame before = draw();
    glm::vec2 spot = screen({-5, 0, -2});

    GameObject& fx = world().create("Fx");
    fx.transform().set_position({-5, 1, -2});
    auto& ps = fx.add_component<ParticleSystem>();
    // Only the one emitted particle may exist. Equal ends in each range leave nothing to chance,
    // zero speed keeps it over the spot, and five seconds outlast the test's few frames.
    ps.play_on_awake = false;
    ps.start_speed = {0, 0};
    ps.start_size = {3, 3};
    ps.start_lifetime = {5, 5};
    ps.start_color_min = ps.start_color_max = {1, 1, 1, 0.5f};
    ps.emit(1);
    Frame with = draw();
    glm::u8vec4 a = before.at(spot), b = with.at(spot);
    EXPECT_GT(b.b, a.b + 40) << "white at half alpha over green";
    EXPECT_LT(b.b, 250) << "but not opaque";

    // A glass pane: half of its colour, half of what is behind.
    auto glass = Material::make("Glass", {0, 0, 1, 0.5f});
    glass->blend = BlendMode::Transparent;
    // Keeps the sun out of the pane's colour, so the blue it adds is its own.
    glass->unlit = true;
    add_mesh(world(), "Glass", Mesh::plane({2, 2}), glass, {5, 0.5f, -2});
    Frame pane = draw();
    // The frame with the particle serves as the picture before the pane.
    glm::u8vec4 behind = with.at(screen({5, 0, -2})), over = pane.at(screen({5, 0.5f, -2}));
    EXPECT_LT(over.g, behind.g - 30);
    EXPECT_GT(over.b, behind.b + 30);
    EXPECT_GT(over.g, 30) << "the ground shows through";
}

TEST_F(GlScene, UiQuadsDrawOnTopAtFullSize) {
    ground_box_sun(world());
    // The scene shrinks to half, so quads that followed it would miss the exact pixels checked
    // below.
    g->rs().settings().render_scale = 0.5f;
    UiDrawList& ui = g->rs().ui_draw_list();
    UiQuad solid{
        {{10, 10}, {110, 10}, {110, 60}, {10, 60}}, {0, 0, 1, 1}, {1, 0, 1, 1}, nullptr, false};
    UiQuad half = solid;
    // Moves the copy to x 160 to 260, leaving bare ground between the quads for the samples at 111
    // and 140.
    for (auto& c : half.corners) c += glm::vec2(150, 0);
    half.color = {0, 0, 0, 0.5f};
    // A coverage mask: its red channel says where the colour goes.
    auto mask = std::make_shared<Texture>(2, 1, glm::u8vec4(0, 0, 0, 0));
    mask->set_pixel(0, 0, {255, 0, 0, 255});
    // Smoothing would blur the two texels together; without it the mask switches sharply at x =
    // 60, between the samples at 30 and 90.
    mask->linear_filter = false;
    mask->mipmaps = false;
    UiQuad glyph{
        {{10, 100}, {110, 100}, {110, 150}, {10, 150}}, {0, 0, 1, 1}, {1, 1, 1, 1}, mask, true};
    ui.quads = {solid, half, glyph};
    Frame f = draw();
    EXPECT_EQ(f.at({60, 35}), glm::u8vec4(255, 0, 255, 255));
    EXPECT_EQ(f.at({111, 35}), f.at({140, 35})) << "edges land on whole pixels";
    glm::u8vec4 ground = f.at({140, 35}), dimmed = f.at({200, 35});
    // Half-transparent black halves the stored display value, 120 to 60. Blending in linear values
    // would leave about 73 percent instead.
    EXPECT_NEAR(dimmed.g, ground.g / 2, 3);
    EXPECT_EQ(f.at({30, 125}), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(f.at({90, 125}), f.at({140, 125})) << "no coverage, no colour";
}

TEST_F(GlScene, ScreenshotWritesAPngAndExplainsFailures) {
    std::string err;
    const std::string folder = g->data_dir;
    // Nothing has been drawn yet, so there is no picture to save.
    EXPECT_FALSE(g->display->screenshot(folder + "/early.png", err));
    EXPECT_NE(err.find("no frame"), std::string::npos) << err;

    ground_box_sun(world());
    draw();
    // The test does not create the shots folder; the screenshot call has to.
    const std::string path = folder + "/shots/box.png";
    ASSERT_TRUE(g->display->screenshot(path, err)) << err;
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    // The IHDR chunk carries the frame's size.
    char ihdr[16];
    // After the 8-byte signature come the chunk's length and type, 4 bytes each, then width at
    // offset 8 and height at 12.
    in.read(ihdr, 16);
    // PNG numbers start with the highest byte: 320 is 0, 0, 1, 64. The unsigned casts keep bytes
    // above 127 from turning negative.
    auto be32 = [](const char* p) {
        return (static_cast<unsigned char>(p[0]) << 24) | (static_cast<unsigned char>(p[1]) << 16) |
               (static_cast<unsigned char>(p[2]) << 8) | static_cast<unsigned char>(p[3]);
    };
    EXPECT_EQ(be32(ihdr + 8), 320u);
    EXPECT_EQ(be32(ihdr + 12), 180u);

    // Folders cannot be created under /proc, so this fails even for a privileged user.
    EXPECT_FALSE(g->display->screenshot("/proc/no-such-dir/x.png", err));
    EXPECT_NE(err.find("/proc/no-such-dir/x.png"), std::string::npos) << err;
}

TEST_F(GlScene, AFrameFirstCoveredWhollyLeavesTheSceneOutAndLooksTheSame) {
    ground_box_sun(world());
    // Shadow draws are the sign, further down, of whether the scene was drawn, so the scene must
    // have some.
    g->rs().settings().shadows = true;
    g->rs().sun()->shadows = LightShadows::Hard;
    const UiQuad full{{{0, 0}, {320, 0}, {320, 180}, {0, 180}},
                      {0, 0, 1, 1},
                      {0.2f, 0.4f, 0.6f, 1},
                      nullptr,
                      false};
    struct Case {
        const char* what;
        UiQuad cover;
        bool hides;
    };
    // Each near miss differs from the full cover in one respect, and that alone must keep the
    // scene drawn. The white texture does so even though it leaves the colour unchanged.
    UiQuad seen_through = full, short_of_edge = full, textured = full;
    seen_through.color.a = 0.99f;
    short_of_edge.corners[1].x = short_of_edge.corners[2].x = 319;
    textured.texture = Texture::white();
    UiDrawList& ui = g->rs().ui_draw_list();
    for (const Case& c :
         {Case{"opaque over all", full, true}, Case{"not quite opaque", seen_through, false},
          Case{"a pixel short", short_of_edge, false}, Case{"textured", textured, false}}) {
        SCOPED_TRACE(c.what);
        // Quads stay in the list from frame to frame, which the second covered draw relies on, so
        // the last case's cover has to go first.
        ui.quads.clear();
        draw();  // uncovered
        // Without this, a count of zero under the cover would prove nothing.
        ASSERT_GT(g->rs().stats().shadow_draw_calls, 0);
        ui.quads = {c.cover};
        // Listens around the first covered frame only, so notes from the uncovered one are not
        // counted.
        FrameNotes::listen(true);
        const Frame first = draw();
        const std::vector<std::string> notes = FrameNotes::take();
        FrameNotes::listen(false);
        EXPECT_EQ(g->rs().stats().shadow_draw_calls == 0, c.hides);
        // --stats names the frames a cover hid, which nobody saw stutter.
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "drawn under a cover"), c.hides ? 1 : 0);
        if (!c.hides) continue;
        // The cover's colour times 255: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153.
        const glm::u8vec4 colour(51, 102, 153, 255);
        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(160, 90), glm::vec2(319, 179)})
            EXPECT_EQ(first.at(p), colour);
        // Still covered: the scene is drawn unseen, so its first uses are
        // done before the cover lifts, and the frame looks the same.
        const Frame second = draw();
        EXPECT_GT(g->rs().stats().shadow_draw_calls, 0);
        EXPECT_EQ(second.rgba, first.rgba);
    }
}
