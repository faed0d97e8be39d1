// Writes the sample scenes to PNG files for looking at them:
//   ./treadfire_tests --gtest_also_run_disabled_tests --gtest_filter='RenderSample.*'
// Output goes to $TREADFIRE_SAMPLE_DIR or /tmp.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/PngWriter.hpp"
#include "platform/render/TextMesh.hpp"
#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

namespace {
std::string sample_path(const std::string& name) {
    const char* dir = std::getenv("TREADFIRE_SAMPLE_DIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// ASSERT_TRUE returns only from this helper, and gtest allows it only in functions returning void.
// After a failed screenshot the test is marked failed, but its caller goes on to the next picture.
void write(GlWorld& g, const std::string& name) {
    std::string err;
    ASSERT_TRUE(g.display->screenshot(sample_path(name), err)) << err;
}
}  // namespace

TEST(RenderSample, DISABLED_WriteSampleScenes) {
    GlWorld g({1280, 720});
    // Leaves the test here, since write() goes through g.display and would dereference null.
    if (!g.display) GTEST_SKIP() << g.error;
    ArenaOptions o;
    o.walls = 220;
    arena(*g.world, o);
    GameObject& label = g.world->create("BonusText");
    label.transform().set_position({0, 2.5f, -3});
    auto& t = label.add_component<TextMesh>();
    // Cyrillic and Latin letters in one label, so the picture shows both scripts.
    t.text = "[ ЩИТ ] +SHIELD";
    t.size = 0.8f;
    t.color = {1, 0.95f, 0.3f, 1};
    for (int i = 0; i < 60; ++i) g.frame();
    write(g, "treadfire_sample_arena.png");
    g.rs().settings().shadows = false;
    g.frame();
    write(g, "treadfire_sample_arena_noshadow.png");
    // Shadows go back on first, so this picture differs from the first in render scale, not in
    // shadows too.
    g.rs().settings().shadows = true;
    g.rs().settings().render_scale = 0.5f;
    g.frame();
    write(g, "treadfire_sample_arena_half.png");
}

TEST(RenderSample, DISABLED_WriteGroundBoxSun) {
    // Same 16:9 shape as the arena scene, with a sixteenth of its pixels.
    GlWorld g({320, 180});
    if (!g.display) GTEST_SKIP() << g.error;
    ground_box_sun(*g.world);
    g.frame();
    write(g, "treadfire_sample_box.png");
}
