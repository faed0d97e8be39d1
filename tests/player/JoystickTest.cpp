// SPDX-License-Identifier: MIT
// The on-screen stick: one pointer at a time, the knob clamped to the rim,
// the return after release, and the knob showing the keys' direction.
#include <gtest/gtest.h>

#include "GameWorld.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiSystem.hpp"
#include "player/DesktopInput.hpp"
#include "player/Joystick.hpp"
#include "screens/ControlCanvas.hpp"

using namespace treadfire;

namespace {

struct JoystickTest : ::testing::Test, treadfire::testing::GameWorld {
    engine::Input& input = *world.system<engine::Input>();
    engine::UiSystem& ui = *world.system<engine::UiSystem>();
    content::ControlCanvas controls = content::build_control_canvas(world, nullptr);
    Joystick& stick = *controls.left;
    // The left stick's centre on a 1280 x 720 screen (screen y points down).
    glm::vec2 centre{175.0f, 720.0f - 175.0f};

    JoystickTest() { frame(); }
    glm::vec2 knob() const { return stick.thumb->anchored_position; }
};

}  // namespace

TEST_F(JoystickTest, KnobFollowsTheFingerAndStopsOnTheRim) {
    input.push_touch_down(0, centre + glm::vec2(37.5f, 0.0f));  // half the radius of 75
    frame();
    EXPECT_TRUE(stick.isMoving);
    EXPECT_FALSE(stick.isReturned);
    EXPECT_NEAR(stick.offset().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick.offset().y, 0.0f, 1e-4f);

    // Far outside the circle, up and to the left: on the rim, unit offset.
    input.push_touch_move(0, centre + glm::vec2(-300.0f, -300.0f));
    frame();
    EXPECT_NEAR(glm::length(knob()), stick.radius, 1e-3f);
    EXPECT_NEAR(glm::length(stick.offset()), 1.0f, 1e-5f);
    EXPECT_NEAR(stick.offset().x, -0.70711f, 1e-4f);
    EXPECT_NEAR(stick.offset().y, 0.70711f, 1e-4f);  // screen up is +y
}

TEST_F(JoystickTest, SecondFingerOnAHeldStickIsIgnored) {
    input.push_touch_down(0, centre + glm::vec2(30.0f, 0.0f));
    frame();
    input.push_touch_down(1, centre + glm::vec2(-30.0f, 10.0f));
    frame();
    input.push_touch_move(1, centre + glm::vec2(-60.0f, 10.0f));
    frame();
    input.push_touch_up(1);
    frame(2);
    EXPECT_TRUE(stick.isMoving);
    EXPECT_EQ(stick.pointer_id(), 0);
    EXPECT_NEAR(knob().x, 30.0f, 1e-3f);
    EXPECT_NEAR(knob().y, 0.0f, 1e-3f);
}

TEST_F(JoystickTest, ReleasedKnobDecaysHoldsInPauseAndStopsNearTheCentre) {
    input.push_touch_down(0, centre + glm::vec2(30.0f, 0.0f));
    frame();
    input.push_touch_up(0);
    frame();  // the release
    EXPECT_FALSE(stick.isMoving);
    float before = knob().x;
    frame();
    EXPECT_NEAR(knob().x, before * (1.0f - 4.0f / 60.0f), 1e-3f);

    world.time().time_scale = 0.0f;
    before = knob().x;
    frame(30);
    EXPECT_FLOAT_EQ(knob().x, before);
    world.time().time_scale = 1.0f;

    frame(300);
    EXPECT_TRUE(stick.isReturned);
    EXPECT_LT(glm::length(knob()), 0.05f);
    before = knob().x;
    frame(10);
    EXPECT_FLOAT_EQ(knob().x, before);  // returned: no more creeping
}

TEST_F(JoystickTest, KnobReturnsAfterEveryReleaseEvenOneThatPassedTheCentre) {
    // A press right on the knob (as a mouse in a window lands) or a drag
    // through the centre, then out and let go: the knob comes home.
    struct Case {
        const char* name;
        bool mouse;
        glm::vec2 press;  // from the centre, screen pixels
    };
    const Case cases[] = {
        {"finger on the centre", false, {0.0f, 0.0f}},
        {"finger through the centre", false, {20.0f, 0.0f}},
        {"mouse on the centre", true, {0.0f, 0.0f}},
        {"mouse through the centre", true, {20.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto to = [&](glm::vec2 p, bool down_or_move) {
            if (c.mouse) {
                input.push_mouse_move(centre + p);
                if (down_or_move) input.push_mouse_button(true, centre + p);
            } else if (down_or_move) {
                input.push_touch_down(0, centre + p);
            } else {
                input.push_touch_move(0, centre + p);
            }
            frame();
        };
        to(c.press, true);
        to({0.0f, 0.0f}, false);
        to({0.0f, -40.0f}, false);  // screen down = 40 up
        ASSERT_TRUE(stick.isMoving);
        if (c.mouse)
            input.push_mouse_button(false, centre + glm::vec2(0.0f, -40.0f));
        else
            input.push_touch_up(0);
        frame(300);
        EXPECT_FALSE(stick.isMoving);
        EXPECT_TRUE(stick.isReturned);
        EXPECT_LT(glm::length(knob()), 0.05f);
    }
}

// The keys drive the tank themselves; the knob shows their direction on the
// rim, and the stick stays free for a finger.
TEST_F(JoystickTest, KeysShowTheirDirectionOnTheRimWithoutHoldingTheStick) {
    input.push_key(engine::Key::D, true);
    frame(2);
    EXPECT_FALSE(stick.isMoving);
    EXPECT_NEAR(stick.offset().x, 1.0f, 1e-4f);

    input.push_key(engine::Key::Up, true);  // arrows count as WASD
    frame(2);
    EXPECT_NEAR(stick.offset().x, 0.70711f, 1e-4f);
    EXPECT_NEAR(stick.offset().y, 0.70711f, 1e-4f);

    input.push_key(engine::Key::D, false);
    input.push_key(engine::Key::Up, false);
    frame(300);
    EXPECT_LT(glm::length(knob()), 0.05f) << "springs back";
}

TEST_F(JoystickTest, KeysWaitWhileAFingerHoldsTheStick) {
    input.push_touch_down(0, centre + glm::vec2(0.0f, 30.0f));
    frame();
    input.push_key(engine::Key::A, true);
    frame(3);
    EXPECT_EQ(stick.pointer_id(), 0);
    EXPECT_NEAR(knob().y, -30.0f, 1e-3f);

    // Once the finger lets go, the held key shows on the stick.
    input.push_touch_up(0);
    frame(3);
    EXPECT_FALSE(stick.isMoving);
    EXPECT_NEAR(stick.offset().x, -1.0f, 1e-4f);
}

TEST_F(JoystickTest, FingerLeavingTheAreaInItsFirstFrameStillHoldsTheStick) {
    // Lands inside, is already past the stick's area (125 from the centre)
    // when the frame reads it.
    input.push_touch_down(0, centre + glm::vec2(10.0f, 0.0f));
    input.push_touch_move(0, centre + glm::vec2(300.0f, 0.0f));
    frame();
    EXPECT_TRUE(stick.isMoving);
    EXPECT_EQ(stick.pointer_id(), 0);
    EXPECT_NEAR(stick.offset().x, 1.0f, 1e-4f) << "the knob follows to the rim";

    input.push_touch_move(0, centre + glm::vec2(0.0f, 300.0f));
    frame();
    EXPECT_NEAR(stick.offset().y, -1.0f, 1e-4f) << "later moves still steer";
    input.push_touch_up(0);
    frame();
    EXPECT_FALSE(stick.isMoving);
}
