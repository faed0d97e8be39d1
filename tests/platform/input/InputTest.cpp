// SPDX-License-Identifier: MIT
// Touch phases, order and press/release pairing of Input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"

using namespace engine;

namespace {

// Drives Input by hand through its push calls, with no SDL or window, and checks what each frame
// then shows. Pushes wait until begin_frame() takes them in, and a press and a release of the same
// finger, key or button are spread over successive frames, so that neither is lost when both
// arrive at once. The tests write each frame as a short string, which lets a whole run of frames
// be compared in one go. Phases and edges hold for the current frame, so they are read before the
// next begin_frame().
const char* phase_name(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "still";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// "id:phase" for every touch, in listed order, joined by spaces.
std::string frame_of(Input& in) {
    // Starting the frame here means that each call moves Input on by one frame, and two calls in a
    // row show two different frames.
    in.begin_frame();
    std::string out;
    for (const Touch& t : in.touches()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t.finger_id) + ":" + phase_name(t.phase);
    }
    return out;
}

}  // namespace

TEST(InputTest, TouchesKeepPressOrderThroughTheirLives) {
    Input in;
    in.push_touch_down(3, {10, 10});
    // The left button enters the list as a touch with id 10. It stands between fingers 3 and 1
    // because the list goes by time of press and not by id.
    in.push_mouse_button(true, {50, 50});
    in.push_touch_down(1, {90, 90});
    EXPECT_EQ(frame_of(in), "3:began 10:began 1:began");
    in.push_touch_move(1, {95, 90});
    EXPECT_EQ(frame_of(in), "3:still 10:still 1:moved");
    // The argument of touch() is a place in the list: finger 1 is third, so it is touch(2). Its
    // delta is 95 - 90 = 5 across and nothing down.
    EXPECT_EQ(in.touch(2).delta, glm::vec2(5, 0));
    in.push_mouse_button(false, {50, 50});
    EXPECT_EQ(frame_of(in), "3:still 10:ended 1:still");
    // Touch 10 was listed as ended for one frame and is gone in the next. The new finger 0 goes to
    // the end although its id is the lowest.
    in.push_touch_down(0, {1, 1});
    EXPECT_EQ(frame_of(in), "3:still 1:still 0:began");
}

TEST(InputTest, EveryPressGetsOneBeganAndOneEndInOrder) {
    struct Case {
        const char* name;
        std::function<void(Input&)> feed;  // all queued before the first frame
        // One string per frame; their number also sets how many frames are run. A last empty
        // string checks that the touch has left the list and nothing is still queued.
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"tap in one frame",
         [](Input& in) {
             in.push_touch_down(0, {1, 1}), in.push_touch_up(0);
         },
         {"0:began", "0:ended", ""}},
        {"two taps in one frame",
         [](Input& in) {
             // Four events of one finger need four frames. If a frame took two of them, the game
             // could miss a tap or see the two taps as one.
             in.push_touch_down(0, {1, 1});
             in.push_touch_up(0);
             in.push_touch_down(0, {2, 2});
             in.push_touch_up(0);
         },
         {"0:began", "0:ended", "0:began", "0:ended", ""}},
        {"repeated press of a held finger is the same touch",
         [](Input& in) {
             // The second press comes without a release between, so it starts no new touch, and
             // the second frame shows the finger at rest.
             in.push_touch_down(4, {1, 1}), in.push_touch_down(4, {3, 1});
         },
         {"4:began", "4:still"}},
        {"mouse click in one frame",
         [](Input& in) {
             in.push_mouse_button(true, {5, 5}), in.push_mouse_button(false, {5, 5});
         },
         {"10:began", "10:ended", ""}},
        {"cancel",
         [](Input& in) {
             // The second argument turns the release into a cancel, which takes a frame of its own
             // just as an ordinary end does.
             in.push_touch_down(2, {1, 1}), in.push_touch_up(2, true);
         },
         {"2:began", "2:cancelled", ""}},
        {"release of nothing is dropped", [](Input& in) { in.push_touch_up(7); }, {"", ""}},
        {"other fingers are not held back by one waiting finger",
         [](Input& in) {
             // Finger 0's release has to wait for the second frame, yet finger 1, pushed after it,
             // begins in the first. The order of events is kept per finger, not across all of
             // them.
             in.push_touch_down(0, {1, 1});
             in.push_touch_up(0);
             in.push_touch_down(1, {2, 2});
         },
         {"0:began 1:began", "0:ended 1:still", "1:still"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        c.feed(in);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) seen.push_back(frame_of(in));
        EXPECT_EQ(seen, c.frames);
    }
}

TEST(InputTest, MoveInThePressFrameStaysBeganWithTheNewPosition) {
    Input in;
    in.push_touch_down(0, {10, 10});
    // The move is merged into the frame of the press. The phase must stay began, or code that
    // waits for that phase would never see the touch start.
    in.push_touch_move(0, {20, 30});
    EXPECT_EQ(frame_of(in), "0:began");
    EXPECT_EQ(in.touch(0).position, glm::vec2(20, 30));
}

TEST(InputTest, KeyPressAndReleaseEachGetTheirFrame) {
    Input in;
    in.push_key(Key::Escape, true);
    in.push_key(Key::Escape, false);
    in.push_key(Key::Escape, true);
    std::vector<std::string> seen;
    // "+" stands for held and "-" for not held, after the edge if there is one. The three events
    // fill three frames; the fourth shows the key still held with no new edge.
    for (int f = 0; f < 4; ++f) {
        in.begin_frame();
        seen.push_back(std::string(in.key_down(Key::Escape) ? "down" : "") +
                       (in.key_up(Key::Escape) ? "up" : "") + (in.key(Key::Escape) ? "+" : "-"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down+", "up-", "down+", "+"}));
}

TEST(InputTest, MouseButtonDownOnlyInThePressFrame) {
    Input in;
    in.push_mouse_button(true, {3, 4});
    in.begin_frame();
    EXPECT_TRUE(in.mouse_button_down());
    EXPECT_TRUE(in.mouse_button());
    // While the left button is held, moving the cursor also moves the mouse's touch, so both the
    // touch and the cursor are checked.
    in.push_mouse_move({8, 4});
    in.begin_frame();
    EXPECT_FALSE(in.mouse_button_down());
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.mouse_position(), glm::vec2(8, 4));
}

TEST(InputTest, PadAndMouseButtonsGetTheirFramesLikeKeys) {
    Input in;
    in.push_pad_button(7, PadButton::A, true);  // no pad 7 yet: dropped
    in.push_pad_added(7);
    in.push_pad_button(7, PadButton::A, true);
    in.push_pad_button(7, PadButton::A, false);
    in.push_pad_button(7, PadButton::A, true);
    in.push_mouse_button(MouseButton::Right, true);
    in.push_mouse_button(MouseButton::Right, false);
    std::vector<std::string> seen;
    // The pad button's three events take frames one to three while the right button's two take
    // frames one and two: the two controls do not wait for each other.
    for (int f = 0; f < 4; ++f) {
        in.begin_frame();
        seen.push_back(std::string(in.pad_button_down(PadButton::A) ? "down" : "") +
                       (in.pad_button_up(PadButton::A) ? "up" : "") +
                       (in.pad_button(PadButton::A) ? "+" : "-") +
                       (in.mouse_button_down(1) ? " rdown" : "") +
                       (in.mouse_button_up(1) ? " rup" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down+ rdown", "up- rup", "down+", "+"}));
    EXPECT_EQ(in.touch_count(), 0u) << "the right button is no touch";

    // Axes clamp to their range; a pulled pad lets go of what it held.
    in.push_pad_axis(7, PadAxis::LeftX, -3.0f);
    // A stick goes from -1 to 1 and a trigger from 0 to 1, so -3 becomes -1 on the stick while
    // -0.5 becomes 0 on the trigger.
    in.push_pad_axis(7, PadAxis::TriggerRight, -0.5f);
    in.begin_frame();
    EXPECT_FLOAT_EQ(in.pad_axis(PadAxis::LeftX), -1.0f);
    EXPECT_FLOAT_EQ(in.pad_axis(PadAxis::TriggerRight), 0.0f);
    // Button A is still held from the loop above and no release is ever pushed for it. The removal
    // itself has to produce the release edge and bring the axes back to zero.
    in.push_pad_removed(7);
    in.begin_frame();
    EXPECT_TRUE(in.pad_button_up(PadButton::A));
    EXPECT_FALSE(in.pad_button(PadButton::A));
    EXPECT_FLOAT_EQ(in.pad_axis(PadAxis::LeftX), 0.0f);
    EXPECT_TRUE(in.focus_lost());
}

TEST(InputTest, MouseClickWithoutAPositionLandsWhereTheCursorIs) {
    Input in;
    in.push_mouse_move({40, 30});
    // No position is given, so the press takes the cursor's, which the move queued just before it
    // has set to (40, 30).
    in.push_mouse_button(MouseButton::Left, true);
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1u);
    EXPECT_EQ(in.touch(0).position, glm::vec2(40, 30));
    EXPECT_TRUE(in.mouse_moved());
    in.begin_frame();
    EXPECT_FALSE(in.mouse_moved());
}

// Each row feeds one frame of events after a touch; the device it leaves
// as the last used, and the family of the pad it names.
TEST(InputTest, LastDeviceFollowsWhatThePlayerUsed) {
    struct Row {
        const char* what;
        std::function<void(Input&)> feed;
        InputDevice device;
        PadFamily family;
    };
    const std::vector<Row> rows = {
        {"a key press", [](Input& in) { in.push_key(Key::Space, true); }, InputDevice::Keys,
         PadFamily::Generic},
        {"a key release alone", [](Input& in) { in.push_key(Key::Space, false); },
         InputDevice::Touch, PadFamily::Generic},
        {"the cursor moving",
         [](Input& in) {
             in.push_mouse_move({50, 60});
         },
         InputDevice::Mouse, PadFamily::Generic},
        {"the cursor reported where it was",
         [](Input& in) {
             // A new Input has its cursor at (0, 0), so this report changes nothing and must not
             // take over from the touch.
             in.push_mouse_move({0, 0});
         },
         InputDevice::Touch, PadFamily::Generic},
        {"a right click",
         [](Input& in) { in.push_mouse_button(MouseButton::Right, true, glm::vec2(5, 5)); },
         InputDevice::Mouse, PadFamily::Generic},
        {"a pad plugged in, untouched",
         [](Input& in) { in.push_pad_added(3, PadFamily::PlayStation); }, InputDevice::Touch,
         PadFamily::PlayStation},
        {"a pad button",
         [](Input& in) {
             in.push_pad_added(3, PadFamily::Nintendo);
             in.push_pad_button(3, PadButton::B, true);
         },
         InputDevice::Pad, PadFamily::Nintendo},
        {"a resting stick's drift",
         [](Input& in) {
             in.push_pad_added(3, PadFamily::Xbox);
             // A deflection of 0.1 does not make the pad the last device, while 0.8 in a later row
             // does, whatever its sign. The family is reported either way, as it comes from the
             // pad being plugged in.
             in.push_pad_axis(3, PadAxis::LeftX, 0.1f);
         },
         InputDevice::Touch, PadFamily::Xbox},
        {"a stick pushed",
         [](Input& in) {
             in.push_pad_added(3, PadFamily::Xbox);
             in.push_pad_axis(3, PadAxis::RightY, -0.8f);
         },
         InputDevice::Pad, PadFamily::Xbox},
        {"a key, then a finger in the same frame",
         [](Input& in) {
             in.push_key(Key::W, true);
             in.push_touch_down(2, {10, 10});
         },
         InputDevice::Touch, PadFamily::Generic},
    };
    for (const Row& r : rows) {
        Input in;
        // Starting each row from a touch gives a known device, so a row that expects Touch after
        // other events shows that they left it alone.
        in.push_touch_down(0, {1, 1});
        in.begin_frame();
        ASSERT_EQ(in.last_device(), InputDevice::Touch);
        r.feed(in);
        in.begin_frame();
        EXPECT_EQ(in.last_device(), r.device) << r.what;
        EXPECT_EQ(in.pad_family(), r.family) << r.what;
    }
}
