// SPDX-License-Identifier: MIT
// SDL's events as the desktop input source hands them to Input, without a
// window: fingers and the mouse in drawable pixels with no synthetic
// duplicates, keys by scancode, focus loss, and pads plugged in and pulled
// out, with rumble going back to the pad.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <string>

#include "VirtualPad.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/SdlInputSource.hpp"

using namespace engine;
using treadfire::testing::VirtualPad;

namespace {

// Checks how SdlInputSource turns SDL events into pushes on Input. Most tests build an event by
// hand and give it straight to the source with feed(), which passes the fixture's Input and
// surface along; begin_frame() then makes the result readable. The pad test also uses SDL's own
// queue, since plugging in and pulling out are reported there by the virtual pad. The name test
// needs neither, as it compares the engine's key and pad names with SDL's. Pads are switched by
// the flag given to the source's constructor.
struct SdlInputSourceTest : ::testing::Test {
    Input input;
    // A high-DPI window: 200 x 100 points, 400 x 200 pixels.
    SdlInputSource::Surface surface{{400, 200}, {200, 100}};

    void feed(SDL_Event e, SdlInputSource& source) { source.handle(e, input, surface); }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The which field tells a real mouse from the one SDL makes up out of touches, which carries
    // SDL_TOUCH_MOUSEID.
    static SDL_Event mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL_Event is a union, so a motion has to be filled in through its own member, the one its
    // type selects.
    static SDL_Event motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Scancode and keycode are set separately, so that a test can make the physical key and the
    // letter typed there differ.
    static SDL_Event key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

}  // namespace

TEST_F(SdlInputSourceTest, FingersAndMouseBecomeTouchesOnceInDrawablePixels) {
    SdlInputSource source(false);
    feed(finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f), source);
    feed(finger(SDL_FINGERDOWN, 999, 0.1f, 0.9f), source);
    // SDL's mouse made from a touch must not add a third touch.
    feed(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), source);
    feed(motion(10, 10, SDL_TOUCH_MOUSEID), source);
    input.begin_frame();
    ASSERT_EQ(input.touch_count(), 2u);
    // SDL's finger ids can be any number; here 777 and 999 become 0 and 1, in the order they came
    // down.
    EXPECT_EQ(input.touch(0).finger_id, 0);
    // Fingers come normalised, so they scale by the pixel size alone: 0.5 x 400 = 200 and 0.25 x
    // 200 = 50.
    EXPECT_EQ(input.touch(0).position, glm::vec2(200, 50));
    EXPECT_EQ(input.touch(1).finger_id, 1);
    EXPECT_FALSE(input.mouse_moved());

    feed(finger(SDL_FINGERUP, 777, 0.5f, 0.25f), source);
    feed(motion(50, 25), source);  // window points: twice that in pixels
    feed(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 25), source);
    input.begin_frame();
    // The lifted finger stays in the list for this frame as ended, which is why the count below is
    // still 2.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.mouse_moved());
    // 50 points x 400 / 200 = 100 pixels, and 25 x 200 / 100 = 50.
    EXPECT_EQ(input.mouse_position(), glm::vec2(100, 50));
    EXPECT_TRUE(input.mouse_button_down(1));
    EXPECT_EQ(input.touch_count(), 2u) << "the right button is no touch";

    feed(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 50), source);
    feed(finger(SDL_FINGERDOWN, 555, 0.0f, 0.0f), source);
    input.begin_frame();
    ASSERT_EQ(input.touch_count(), 3u);
    // The ended finger has left the list, so 999 is now first, the mouse second and the new finger
    // third.
    EXPECT_EQ(input.touch(1).finger_id, Input::mouse_finger_id);
    EXPECT_EQ(input.touch(1).position, glm::vec2(300, 100));
    EXPECT_EQ(input.touch(2).finger_id, 0) << "a new finger takes the lowest free id again";
    EXPECT_FALSE(input.mouse_moved()) << "a click alone is no motion";
}

TEST_F(SdlInputSourceTest, WheelNotchesAddUpForOneFrameFlippedOnesTurnedBack) {
    SdlInputSource source(false);
    auto wheel = [](int y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = y;
        e.wheel.direction = direction;
        return e;
    };
    // The first two events add up to 1 - 2 = -1. The third would make it 4, but it carries the
    // touch mouse's id and is dropped.
    feed(wheel(1, SDL_MOUSEWHEEL_NORMAL), source);
    feed(wheel(2, SDL_MOUSEWHEEL_FLIPPED), source);                    // -2 as the player turned it
    feed(wheel(5, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), source);  // made from a touch
    input.begin_frame();
    EXPECT_EQ(input.mouse_wheel(), -1.0f);
    // The wheel is an amount per frame and not a position, so a frame without events reads zero.
    input.begin_frame();
    EXPECT_EQ(input.mouse_wheel(), 0.0f);
}

TEST_F(SdlInputSourceTest, KeysArePhysicalRepeatsDropAndFocusLossReported) {
    SdlInputSource source(false);
    // The key where QWERTY has A, on a layout that types 'q' there.
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q), source);
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), source);
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_MUTE, SDLK_MUTE), source);  // no game key: ignored
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(focus, source);
    input.begin_frame();
    EXPECT_TRUE(input.key_down(Key::A));
    EXPECT_FALSE(input.key(Key::Q));
    EXPECT_TRUE(input.key_down(Key::Escape)) << "a phone's back button";
    EXPECT_TRUE(input.focus_lost());

    feed(key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_q), source);
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q, true), source);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    feed(bg, source);
    input.begin_frame();
    EXPECT_FALSE(input.key(Key::A)) << "a key repeat is no new press";
    EXPECT_TRUE(input.focus_lost()) << "going to the background counts as focus loss";
    // Focus loss is a signal for one frame: with nothing fed in between, it is gone again.
    input.begin_frame();
    EXPECT_FALSE(input.focus_lost());
}

TEST(KeyNames, AreSdlScancodeNamesInLowerCase) {
    // The cast works only while Key has the same numbers as SDL's scancodes. Names must survive
    // the way there and back; "Left Shift", for one, becomes "left_shift".
    for (Key k : named_keys()) {
        std::string sdl = SDL_GetScancodeName(static_cast<SDL_Scancode>(k));
        for (char& c : sdl) c = c == ' ' ? '_' : static_cast<char>(std::tolower(c));
        EXPECT_EQ(key_name(k), sdl) << static_cast<int>(k);
        EXPECT_EQ(key_from_name(sdl), k) << sdl;
    }
    // An extra spelling: SDL's own name for this key is "Return", so the loop above does not cover
    // it.
    EXPECT_EQ(key_from_name("enter"), Key::Enter);
    EXPECT_EQ(key_from_name("left shift"), Key::Unknown) << "scripts split at spaces";
    // Both loops run to SDL's own limits and cast the index, so PadButton and PadAxis must keep
    // SDL's numbering.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        EXPECT_EQ(pad_button_name(static_cast<PadButton>(b)),
                  SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)));
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        EXPECT_EQ(pad_axis_from_name(
                      SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a))),
                  static_cast<PadAxis>(a));
}

TEST_F(SdlInputSourceTest, APadPluggedInDrivesInputAndPullingItOutCountsAsFocusLoss) {
    SdlInputSource source(true);
    if (!source.pads_on()) GTEST_SKIP() << "no SDL game controller subsystem";
    // The source has to come first, as attaching needs the joystick subsystem it starts. Being
    // declared later, the pad is also destroyed first, and detaches while the source still exists.
    VirtualPad pad;
    ASSERT_TRUE(pad.attach()) << SDL_GetError();
    // The source learns of the pad from the device event that SDL has queued, so the pad is not
    // there for Input until the queue is pumped.
    VirtualPad::pump(source, input, surface);
    input.begin_frame();
    ASSERT_EQ(input.pad_count(), 1) << "plugged in mid-game: there at once";
    EXPECT_EQ(source.open_pads(), 1);
    EXPECT_FALSE(input.focus_lost());

    feed(pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f), source);
    feed(pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -0.5f), source);
    feed(pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f), source);
    feed(pad.button(SDL_CONTROLLER_BUTTON_A, true), source);
    feed(pad.button(SDL_CONTROLLER_BUTTON_A, false), source);
    input.begin_frame();
    EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::LeftX), 1.0f);
    // The pad helper cuts -0.5 x 32767 down to the whole number -16383, so the value comes back
    // slightly off one half.
    EXPECT_NEAR(input.pad_axis(PadAxis::LeftY), -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::TriggerRight), 1.0f);
    EXPECT_TRUE(input.pad_button_down(PadButton::A));
    input.begin_frame();
    EXPECT_TRUE(input.pad_button_up(PadButton::A)) << "the release gets a frame of its own";

    // The record is static and shared by all virtual pads, so it is emptied to count only what
    // follows.
    VirtualPad::rumbles.clear();
    input.rumble(0.5f, 0.2);
    // Input only takes the request; this call is what carries it to the open pad. Half strength is
    // about 32767 of the 16-bit range, with 1 allowed for rounding.
    source.rumble(input);
    ASSERT_EQ(VirtualPad::rumbles.size(), 1u);
    EXPECT_NEAR(VirtualPad::rumbles[0].low, 32767, 1);

    // Start is pressed and given its frame before the pad goes, so that it is held at that moment.
    // No release is fed afterwards.
    feed(pad.button(SDL_CONTROLLER_BUTTON_START, true), source);
    input.begin_frame();
    pad.detach();
    VirtualPad::pump(source, input, surface);
    input.begin_frame();
    EXPECT_EQ(input.pad_count(), 0);
    EXPECT_EQ(source.open_pads(), 0);
    EXPECT_TRUE(input.focus_lost()) << "a pulled pad pauses like focus loss";
    EXPECT_TRUE(input.pad_button_up(PadButton::Start)) << "what it held is let go";
    // The stick was last reported at 1.0 and no event has moved it back, so the removal must have
    // reset it.
    EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::LeftX), 0.0f);
}

TEST_F(SdlInputSourceTest, WindowEventsThatPutTheGameAwayCountAsFocusLoss) {
    SdlInputSource source(false);
    const struct {
        Uint8 event;
        bool lost;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                 {SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_HIDDEN, true},  // a browser tab put away
                 {SDL_WINDOWEVENT_SHOWN, false},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, false}};
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        feed(e, source);
        // One Input serves all the rows. Each row starts a new frame, so the rows that expect
        // false also show that the loss reported before them has not stuck.
        input.begin_frame();
        EXPECT_EQ(input.focus_lost(), c.lost) << "window event " << int(c.event);
    }
}
