// SPDX-License-Identifier: MIT
// The window's own part of device events: its poll hands them to Input
// (the translation itself is SdlInputSourceTest's), quitting, F12, and the
// full-screen keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include "TestDirs.hpp"
#include "engine/input/Input.hpp"
#include "platform/display/SdlDisplay.hpp"
#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

namespace {

// Checks what SdlDisplay itself does with SDL events, against an offscreen GL world that holds one
// Input system. A test pushes hand-made events into SDL's queue, then calls pump(): the display's
// poll drains the queue, the world frame follows, and only then is the state of Input read. The
// input pointer is borrowed from the world, so it is good only as long as g lives. Where no GL can
// be had, SetUp skips the test before input is set.
struct DisplayInput : ::testing::Test {
    treadfire::testing::TestDir dir{"display_input"};
    std::unique_ptr<GlWorld> g;
    Input* input = nullptr;
    void SetUp() override {
        g = std::make_unique<GlWorld>(glm::ivec2(400, 200), dir.string());
        if (!g->display) GTEST_SKIP() << "no offscreen GL: " << g->error;
        input = &g->world->add_system<Input>();
        // SDL's queue belongs to the whole process, so whatever was queued before the test body
        // starts would otherwise come out in the first pump().
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Pumps the queued SDL events into Input and runs a frame.
    bool pump() {
        bool open = g->display->poll(*g->world);
        // The frame runs even when the poll saw a quit; the poll's answer is kept until after it.
        g->world->frame(1.0 / 60.0);
        return open;
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Scancode k, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = k;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
};

}  // namespace

TEST_F(DisplayInput, PollHandsFingersAndKeysToInputAndQuitCloses) {
    finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f);
    key(SDL_KEYDOWN, SDL_SCANCODE_A);
    ASSERT_TRUE(pump());
    ASSERT_EQ(input->touch_count(), 1u);
    // 0.5 of the width 400 is 200, and 0.25 of the height 200 is 50.
    EXPECT_EQ(input->touch(0).position, glm::vec2(200, 50)) << "normalised times the drawable";
    EXPECT_TRUE(input->key_down(Key::A));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(pump());
}

TEST_F(DisplayInput, F12SavesAScreenshotIntoTheDataDirectory) {
    namespace fs = std::filesystem;
    const fs::path shots = fs::path(g->data_dir) / "screenshots";
    ground_box_sun(*g->world);
    g->frame();
    key(SDL_KEYDOWN, SDL_SCANCODE_F12);
    pump();
    std::size_t pngs = 0;
    // The comparison adds 1 or 0 per file. The iterator throws if the directory does not exist,
    // which also fails the test.
    for (auto& e : fs::directory_iterator(shots)) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 1u);
    EXPECT_TRUE(input->key_down(Key::F12));
}

TEST(DisplayKeys, F11AndAltEnterToggleFullScreen) {
    struct Row {
        SDL_Scancode key;
        int mod;
        bool toggles;
    };
    const Row rows[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, true},      {SDL_SCANCODE_F11, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, KMOD_LALT, true},   {SDL_SCANCODE_RETURN, KMOD_RALT, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_LALT, true}, {SDL_SCANCODE_RETURN, KMOD_NONE, false},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, false}, {SDL_SCANCODE_SPACE, KMOD_LALT, false},
        {SDL_SCANCODE_F10, KMOD_NONE, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SdlDisplay::toggles_fullscreen(r.key, r.mod), r.toggles)
            << SDL_GetScancodeName(r.key) << " mod " << r.mod;
}

TEST_F(DisplayInput, AltEnterIsTheWindowsAndPressesNothingInTheGame) {
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    pump();
    EXPECT_FALSE(input->key_down(Key::Enter));
    // Had the Alt+Enter press reached Input, this release would take the next frame and the plain
    // press would wait for the one after.
    key(SDL_KEYUP, SDL_SCANCODE_RETURN);
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    pump();
    EXPECT_TRUE(input->key_down(Key::Enter)) << "Enter alone is the game's";
}
