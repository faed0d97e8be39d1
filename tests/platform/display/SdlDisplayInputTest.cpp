// Device events as the display hands them to Input: fingers in drawable
// pixels, the left mouse as one touch, no synthetic duplicates, keys, focus
// loss and quitting.
#include <gtest/gtest.h>

#include <SDL.h>

#include "TestDirs.hpp"
#include "engine/input/Input.hpp"
#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

namespace {

struct DisplayInput : ::testing::Test {
    treadfire::testing::TestDir dir{"display_input"};
    std::unique_ptr<GlWorld> g;
    Input* input = nullptr;
    void SetUp() override {
        g = std::make_unique<GlWorld>(glm::ivec2(400, 200), dir.string());
        if (!g->display) GTEST_SKIP() << "no offscreen GL: " << g->error;
        input = &g->world->add_system<Input>();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Pumps the queued SDL events into Input and runs a frame.
    bool pump() {
        bool open = g->display->poll(*g->world);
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
    static void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
};

}  // namespace

TEST_F(DisplayInput, FingersAndMouseBecomeTouchesOnce) {
    finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 999, 0.1f, 0.9f);
    // SDL's mouse made from a touch must not add a third touch.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    ASSERT_TRUE(pump());
    ASSERT_EQ(input->touch_count(), 2u);
    EXPECT_EQ(input->touch(0).finger_id, 0);
    EXPECT_EQ(input->touch(0).position, glm::vec2(200, 50)) << "normalised times the drawable";
    EXPECT_EQ(input->touch(1).finger_id, 1);
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Began);

    finger(SDL_FINGERUP, 777, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, 999, 0.2f, 0.9f);
    mouse(SDL_MOUSEBUTTONDOWN, 300, 150);
    pump();
    ASSERT_EQ(input->touch_count(), 3u);
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input->touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input->touch(2).finger_id, Input::mouse_finger_id);
    EXPECT_EQ(input->touch(2).position, glm::vec2(300, 150));

    // A new finger takes the lowest free id again.
    finger(SDL_FINGERDOWN, 555, 0.0f, 0.0f);
    pump();
    bool found = false;
    for (const Touch& t : input->touches())
        found = found || (t.finger_id == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(found);
}

TEST_F(DisplayInput, KeysFocusLossAndQuit) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_F1);  // not a game key: ignored
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    ASSERT_TRUE(pump());
    EXPECT_TRUE(input->key_down(Key::Escape));
    EXPECT_TRUE(input->key(Key::A));
    EXPECT_TRUE(input->focus_lost());

    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&bg);
    pump();
    EXPECT_TRUE(input->focus_lost()) << "going to the background counts as focus loss";
    pump();
    EXPECT_FALSE(input->focus_lost());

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
    key(SDL_KEYDOWN, SDLK_F12);
    pump();
    std::size_t pngs = 0;
    for (auto& e : fs::directory_iterator(shots)) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 1u);
    EXPECT_TRUE(input->key_down(Key::F12));
}
