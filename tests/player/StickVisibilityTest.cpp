// SPDX-License-Identifier: MIT
// The level's start screen and sticks follow the device in hand: keys and
// pads get their own prompt and controls strip and no drawn stick, yet still
// drive the tank; a finger (or the mouse holding a stick) brings
// the sticks back. The level's own touch screen look is the start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../level/LevelFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"
#include "templates/PlayerTankTemplates.hpp"

using namespace treadfire;

namespace {

struct StickVisibilityTest : treadfire::testing::LevelFixture {
    StickVisibilityTest() { level.tank = content::player_tank_template(); }

    Joystick& stick() { return *find("LeftJoystick")->get_component<Joystick>(); }
    // Base and knob alpha: both drawn, or neither.
    float drawn() {
        const float base = find("LeftJoystick")->get_component<engine::Image>()->color.a;
        const float knob = stick().thumb->game_object().get_component<engine::Image>()->color.a;
        EXPECT_EQ(base > 0.0f, knob > 0.0f);
        return base;
    }
    engine::Text& hint() { return *find("ControlsHint")->get_component<engine::Text>(); }
    std::string prompt() { return gameplay().startText->text; }
    glm::vec2 stick_centre() {
        return find("LeftJoystick")->get_component<engine::RectTransform>()->screen_position();
    }
    glm::vec3 tank_position() {
        return world.find_object_of_type<TankController>()->transform().position();
    }
};

}  // namespace

TEST_F(StickVisibilityTest, StartScreenAndSticksFollowTheDeviceInHand) {
    start_level();
    seconds(1.5);  // past the black cover
    EXPECT_EQ(prompt(), "TAP ON THE SCREEN");
    EXPECT_FALSE(hint().enabled());
    const float shown = drawn();
    EXPECT_GT(shown, 0.0f);

    struct Row {
        const char* device;
        std::function<void(StickVisibilityTest&)> use;
        const char* prompt;
        const char* strip_part;  // "" for no strip
        bool sticks;
    };
    const Row rows[] = {
        {"keys", [](StickVisibilityTest& t) { t.key(engine::Key::W); }, "PRESS SPACE", "WASD",
         false},
        {"pad",
         [](StickVisibilityTest& t) {
             t.input().push_pad_added(4, engine::PadFamily::PlayStation);
             t.input().push_pad_button(4, engine::PadButton::X, true);
             t.frames(1);
             t.input().push_pad_button(4, engine::PadButton::X, false);
             t.frames(1);
         },
         "PRESS ✕", "LEFT STICK", false},
        {"mouse",
         [](StickVisibilityTest& t) {
             t.input().push_mouse_move({300, 200});
             t.frames(1);
         },
         "CLICK ON THE SCREEN", "MOUSE", false},
        {"a finger down (held)",
         [](StickVisibilityTest& t) {
             t.input().push_touch_down(0, t.stick_centre());
             t.frames(1);
         },
         "TAP ON THE SCREEN", "", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.device);
        r.use(*this);
        frames(1);
        EXPECT_FALSE(gameplay().isPlaying());
        EXPECT_EQ(prompt(), r.prompt);
        EXPECT_EQ(hint().enabled(), *r.strip_part != '\0');
        if (*r.strip_part) {
            EXPECT_NE(hint().text.find(r.strip_part), std::string::npos) << hint().text;
        }
        EXPECT_EQ(drawn(), r.sticks ? shown : 0.0f);
    }

    // The finger's tap starts the level; the strip goes with the prompt,
    // and keys drive the tank while the stick is not drawn.
    input().push_touch_up(0);
    frames(2);
    ASSERT_TRUE(gameplay().isPlaying());
    EXPECT_FALSE(hint().enabled());
    const glm::vec3 before = tank_position();
    input().push_key(engine::Key::D, true);
    seconds(0.5);
    EXPECT_EQ(drawn(), 0.0f);
    EXPECT_GT(tank_position().x - before.x, 0.5f);
    input().push_key(engine::Key::D, false);
    frames(2);

    // The mouse holding the stick is a finger there: drawn while it holds.
    input().push_mouse_move(stick_centre());
    input().push_mouse_button(true, stick_centre());
    frames(2);
    EXPECT_TRUE(stick().isMoving);
    EXPECT_EQ(drawn(), shown);
    input().push_mouse_button(false, stick_centre());
    frames(2);
    EXPECT_EQ(drawn(), 0.0f);
}
