// SPDX-License-Identifier: MIT
// Desktop devices playing the player's tank: SDL events go through the
// desktop input source into Input, and the test checks what the movement
// stick and the cannon receive. Pad alone, mouse, keyboard, rebinding,
// pausing by pad, rumble on hits; the press that starts a level.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "../level/LevelFixture.hpp"
#include "../weapons/ArenaFixture.hpp"
#include "engine/input/SdlInputSource.hpp"
#include "engine/physics/RigidBody.hpp"
#include "level/PrefKeys.hpp"
#include "platform/input/VirtualPad.hpp"
#include "player/DesktopInput.hpp"
#include "player/InputBindings.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "weapons/Cannon.hpp"

using namespace treadfire;
using treadfire::testing::VirtualPad;

namespace {

struct DesktopTest : arena::ArenaFixture {
    engine::SdlInputSource source{true};
    engine::SdlInputSource::Surface surface{{1280, 720}, {1280, 720}};
    engine::GameObject* root = nullptr;
    TankController* tank = nullptr;
    Cannon* gun = nullptr;
    DesktopInput* desk = nullptr;

    explicit DesktopTest() {
        store.set_int(keys::control_type, 1);
        root = &world.spawn(content::player_tank_basic(), {0, content::player_tank_root_height, 0});
        tank = root->get_component<TankController>();
        gun = tank->cannon.get();
        desk = world.find_object_of_type<DesktopInput>();
        frame();
    }
    ~DesktopTest() override { InputBindings::current() = InputBindings(); }

    void feed(const SDL_Event& e) { source.handle(e, input, surface); }
    static SDL_Event key(bool down, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        return e;
    }
    void tap_key(SDL_Scancode sc) {
        feed(key(true, sc));
        feed(key(false, sc));
    }
    static SDL_Event mouse_motion(glm::vec2 px) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(px.x);
        e.motion.y = static_cast<int>(px.y);
        return e;
    }
    static SDL_Event mouse_button(bool down, glm::vec2 px) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(px.x);
        e.button.y = static_cast<int>(px.y);
        return e;
    }
    glm::vec2 screen_of(glm::vec3 p) {
        return glm::vec2(engine::Camera::main(world)->world_to_screen_point(p));
    }
    float turret_yaw() { return gun->transform().euler_angles().y; }
    // The turret looks at the ground point (from wherever the tank is now).
    bool aims_at(glm::vec3 p) {
        glm::vec3 to = p - root->transform().position(), f = gun->transform().forward();
        to.y = f.y = 0.0f;
        return glm::dot(glm::normalize(to), glm::normalize(f)) > 0.9999f;
    }
    float hull_yaw() { return tank->body->transform().euler_angles().y; }
    glm::vec3 velocity() { return root->get_component<engine::RigidBody>()->velocity(); }
    Joystick& stick() { return *tank->leftJoystick; }
    // A plugged-in pad, as SDL reports it.
    bool plug(VirtualPad& pad) {
        if (!source.pads_on() || !pad.attach()) return false;
        VirtualPad::pump(source, input, surface);
        frame();
        return input.pad_count() == 1;
    }
};

}  // namespace

TEST_F(DesktopTest, PadAloneDrivesAimsFiresAndPauses) {
    VirtualPad pad;
    if (!plug(pad)) GTEST_SKIP() << "no virtual game controller: " << SDL_GetError();

    // Left stick at 0.6: past the 0.2 dead zone, half the stick's reach.
    // The knob shows it without holding the stick, which a finger may take.
    feed(pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f));
    step(3);
    EXPECT_FALSE(stick().isMoving);
    EXPECT_NEAR(stick().offset().x, 0.5f, 1e-3f);
    EXPECT_NEAR(velocity().x, 0.5f * 250.0f * 0.02f, 1e-3f);
    feed(pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f));  // inside the dead zone: let go
    step(3);
    EXPECT_EQ(velocity(), glm::vec3(0.0f));

    // Right stick left: the turret turns there smoothly, and stays when idle,
    // even in control type 1 where the aiming stick is hidden.
    feed(pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, -1.0f));
    frame(2);
    EXPECT_GT(turret_yaw(), 270.0f + 1.0f) << "not there at once";
    frame(120);
    EXPECT_NEAR(turret_yaw(), 270.0f, 1.0f);
    feed(pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f));
    frame(10);
    EXPECT_NEAR(turret_yaw(), 270.0f, 1.0f);

    // The right trigger fires once per pull; A fires too.
    feed(pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f));
    frame(3);
    EXPECT_EQ(gun->shots_left(), 2);
    feed(pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f));
    feed(pad.button(SDL_CONTROLLER_BUTTON_A, true));
    feed(pad.button(SDL_CONTROLLER_BUTTON_A, false));
    frame(3);
    EXPECT_EQ(gun->shots_left(), 1);
    EXPECT_NEAR(turret_yaw(), 270.0f, 1.0f) << "fired along the turret";

    // Start pauses and resumes; pulling the pad out pauses.
    feed(pad.button(SDL_CONTROLLER_BUTTON_START, true));
    feed(pad.button(SDL_CONTROLLER_BUTTON_START, false));
    frame();
    EXPECT_EQ(gameplay->getGameState(), GameState::Paused);
    frame();
    feed(pad.button(SDL_CONTROLLER_BUTTON_START, true));
    feed(pad.button(SDL_CONTROLLER_BUTTON_START, false));
    frame();
    EXPECT_EQ(gameplay->getGameState(), GameState::Playing);
    pad.detach();
    VirtualPad::pump(source, input, surface);
    frame();
    EXPECT_EQ(gameplay->getGameState(), GameState::Paused);
}

TEST_F(DesktopTest, PadRumblesOnHitsTakenUnlessSwitchedOff) {
    VirtualPad pad;
    if (!plug(pad)) GTEST_SKIP() << "no virtual game controller: " << SDL_GetError();
    VirtualPad::rumbles.clear();
    tank->AddDamage(2);
    VirtualPad::pump(source, input, surface);
    source.rumble(input);
    ASSERT_EQ(VirtualPad::rumbles.size(), 1u);
    EXPECT_GT(VirtualPad::rumbles[0].low, 0);

    world.destroy(root);
    frame();
    store.set_int(keys::rumble_enabled, 0);
    auto& quiet =
        *world.spawn(content::player_tank_basic(), {0, content::player_tank_root_height, 0})
             .get_component<TankController>();
    frame();
    quiet.AddDamage(2);
    source.rumble(input);
    EXPECT_EQ(VirtualPad::rumbles.size(), 1u);
}

TEST_F(DesktopTest, MouseAimsWithoutAButtonAndAClickFiresAtTheCursor) {
    feed(mouse_motion(screen_of({5, 0, 0})));
    frame(2);
    EXPECT_NEAR(turret_yaw(), 90.0f, 1.0f) << "at once, like a tap";
    EXPECT_EQ(gun->shots_left(), 3);
    feed(mouse_motion(screen_of({0, 0, -5})));
    frame(2);
    EXPECT_NEAR(turret_yaw(), 180.0f, 1.0f);

    feed(mouse_button(true, screen_of({-5, 0, 0})));
    feed(mouse_button(false, screen_of({-5, 0, 0})));
    frame(2);
    EXPECT_EQ(gun->shots_left(), 2);
    EXPECT_NEAR(turret_yaw(), 270.0f, 1.0f);

    // Dragging the movement stick with the mouse is a finger there: the
    // turret does not follow that cursor.
    glm::vec2 knob = stick().thumb->screen_position();
    feed(mouse_button(true, knob));
    frame();
    feed(mouse_motion(knob + glm::vec2(60, 0)));
    frame(2);
    EXPECT_TRUE(stick().isMoving);
    EXPECT_NEAR(turret_yaw(), 270.0f, 1.0f);
    feed(mouse_button(false, knob + glm::vec2(60, 0)));
    frame(2);

    // A finger takes the aim back: the resting cursor no longer steers.
    input.push_touch_down(0, screen_of({0, 0, 5}));
    input.push_touch_up(0);
    frame(3);
    EXPECT_EQ(desk->aim(), DesktopInput::Aim::Touch);
    EXPECT_TRUE(aims_at({0, 0, 5}));
    frame(10);
    EXPECT_TRUE(aims_at({0, 0, 5}));
}

// The keys and the pad drive at their own direction and deflection; the
// movement stick only shows it. A stick drawn small, far off or scaled to
// nothing (a layout that hides it) changes nothing.
TEST_F(DesktopTest, KeysDriveTheSameWhereverTheStickIsDrawn) {
    struct Case {
        const char* what;
        glm::vec2 scale, offset;
    };
    const Case cases[] = {
        {"as built", {1, 1}, {0, 0}},
        {"tiny", {0.013f, 0.013f}, {0, 0}},
        {"off the screen", {1, 1}, {-3000, 5000}},
        {"scaled to nothing", {0, 0}, {0, 0}},
    };
    engine::GameObject& drawn = stick().game_object();
    auto* rect = drawn.get_component<engine::RectTransform>();
    const float full = 250.0f * 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawn.transform().set_local_scale({c.scale, 1.0f});
        rect->anchored_position += c.offset;
        feed(key(true, SDL_SCANCODE_D));
        feed(key(true, SDL_SCANCODE_W));
        step(3);
        EXPECT_FLOAT_EQ(velocity().x, full * std::sqrt(0.5f));
        EXPECT_FLOAT_EQ(velocity().z, full * std::sqrt(0.5f));
        feed(key(false, SDL_SCANCODE_W));
        step(3);
        EXPECT_FLOAT_EQ(velocity().x, full);
        EXPECT_FLOAT_EQ(velocity().z, 0.0f);
        feed(key(false, SDL_SCANCODE_D));
        step(3);
        EXPECT_EQ(velocity(), glm::vec3(0.0f));
        drawn.transform().set_local_scale(glm::vec3(1.0f));
        rect->anchored_position -= c.offset;
    }
}

TEST_F(DesktopTest, KeysFireAlongTheTurretTurnItAndLetItFollowTheHull) {
    tap_key(SDL_SCANCODE_SPACE);
    frame(2);
    EXPECT_EQ(gun->shots_left(), 2);
    EXPECT_FLOAT_EQ(turret_yaw(), 0.0f);

    // E turns clockwise seen from above at 120 degrees a second.
    feed(key(true, SDL_SCANCODE_E));
    frame(31);
    feed(key(false, SDL_SCANCODE_E));
    frame(2);
    EXPECT_NEAR(turret_yaw(), 60.0f, 3.0f);
    frame(10);
    EXPECT_NEAR(turret_yaw(), 60.0f, 3.0f) << "no driving: it stays";

    // Driving left (A, the physical key): the hull turns to 270 and the
    // turret follows it.
    feed(key(true, SDL_SCANCODE_A));
    frame(120);
    EXPECT_NEAR(hull_yaw(), 270.0f, 1.0f);
    EXPECT_NEAR(turret_yaw(), 270.0f, 2.0f);
    feed(key(false, SDL_SCANCODE_A));
    frame(2);
}

TEST_F(DesktopTest, ARebindingMovesTheActionToTheNewKey) {
    ASSERT_TRUE(InputBindings::current().set_key(Action::Fire, engine::Key::F).ok());
    ASSERT_TRUE(InputBindings::current().set_key(Action::DriveUp, engine::Key::I).ok());
    tap_key(SDL_SCANCODE_SPACE);
    frame(3);
    EXPECT_EQ(gun->shots_left(), 3) << "space no longer fires";
    tap_key(SDL_SCANCODE_F);
    frame(3);
    EXPECT_EQ(gun->shots_left(), 2);

    feed(key(true, SDL_SCANCODE_I));
    step(3);
    EXPECT_GT(velocity().z, 0.0f);
    feed(key(false, SDL_SCANCODE_I));
    feed(key(true, SDL_SCANCODE_W));
    step(3);
    EXPECT_EQ(velocity(), glm::vec3(0.0f)) << "W is free now";
}

namespace {

// The sandbox level with the game's own player tank and start screen.
struct StartPressTest : treadfire::testing::LevelFixture {
    StartPressTest() { level.tank = content::player_tank_template(); }
    Cannon& gun() { return *world.find_object_of_type<TankController>()->cannon; }
    glm::vec2 centre() { return glm::vec2(world.screen_size()) * 0.5f; }
};

}  // namespace

TEST_F(StartPressTest, APressThatStartsTheLevelNeverFires) {
    struct Case {
        const char* name;
        std::function<void(StartPressTest&)> press;
    };
    const Case cases[] = {
        {"space", [](StartPressTest& t) { t.key(engine::Key::Space); }},
        {"enter", [](StartPressTest& t) { t.key(engine::Key::Enter); }},
        {"pad a",
         [](StartPressTest& t) {
             t.input().push_pad_button(1, engine::PadButton::A, true);
             t.frames(1);
             t.input().push_pad_button(1, engine::PadButton::A, false);
             t.frames(1);
         }},
        {"tap", [](StartPressTest& t) { t.tap("ButtonStartGame"); }},
        {"click",
         [](StartPressTest& t) {
             t.input().push_mouse_button(true, t.centre());
             t.frames(1);
             t.input().push_mouse_button(false, t.centre());
             t.frames(1);
         }},
    };
    start_level();
    input().push_pad_added(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reload();
        seconds(1.5);  // past the black cover
        ASSERT_FALSE(gameplay().isPlaying());
        const int full = gun().maxShootsInRow;
        c.press(*this);
        frames(4);
        ASSERT_TRUE(gameplay().isPlaying());
        EXPECT_EQ(gun().shots_left(), full);
        // The same keys fire once the level runs.
        key(engine::Key::Space);
        frames(2);
        EXPECT_EQ(gun().shots_left(), full - 1);
    }
}
