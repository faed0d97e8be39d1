// SPDX-License-Identifier: MIT
// The player's tank: damage through armor and life, touches and firing,
// the movement stick, and the state machine's None.
#include <gtest/gtest.h>

#include <ostream>

#include "../level/ScopedSettings.hpp"
#include "../weapons/ArenaFixture.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "player/Joystick.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "templates/WeaponTemplates.hpp"
#include "weapons/Cannon.hpp"

using namespace treadfire;

namespace {

struct DamageCase {
    const char* name;
    float armor, life;
    bool shield;
    int power;
    float armor_after, life_after;
    bool shield_after, destroyed;
};
// Test listings name a case by its name; the default prints its bytes, a
// pointer among them, which differ from run to run.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class TankDamageTest : public arena::ArenaFixture,
                       public ::testing::WithParamInterface<DamageCase> {};

struct TankTest : arena::ArenaFixture {
    engine::GameObject* root = nullptr;
    TankController* tank = nullptr;
    Cannon* gun = nullptr;

    void spawn(int control_type = 1) {
        store.set_int(keys::control_type, control_type);
        root = &world.spawn(content::player_tank_basic(), {0, content::player_tank_root_height, 0});
        tank = root->get_component<TankController>();
        gun = tank->cannon.get();
        frame();  // start hooks
    }
    // Holds the movement stick at `deflection` of its radius, as a finger would.
    void hold(Joystick& j, glm::vec2 deflection) {
        j.isMoving = true;
        j.thumb->anchored_position = deflection * j.radius;
    }
    glm::vec3 velocity() { return root->get_component<engine::RigidBody>()->velocity(); }
    float hull_yaw() { return tank->body->transform().euler_angles().y; }
    float turret_yaw() { return gun->transform().euler_angles().y; }
    // Screen pixel above a ground point (camera straight down over the origin).
    glm::vec2 screen_of(glm::vec3 world_point) {
        return glm::vec2(engine::Camera::main(world)->world_to_screen_point(world_point));
    }
};

}  // namespace

TEST_P(TankDamageTest, ArmorFirstThenLifeWithoutClamping) {
    const DamageCase& c = GetParam();
    player_state().ALL_ARMOR_BAR = c.armor;
    player_state().ALL_LIFE_BAR = c.life;
    player_state().IsArmorTank = c.shield;
    auto& tank =
        *world.spawn(content::player_tank_basic(), {0, content::player_tank_root_height, 0})
             .get_component<TankController>();
    frame();
    tank.AddDamage(c.power);
    EXPECT_FLOAT_EQ(player_state().ALL_ARMOR_BAR, c.armor_after);
    EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, c.life_after);
    EXPECT_EQ(player_state().IsArmorTank, c.shield_after);
    EXPECT_EQ(!tank.alive(), c.destroyed);
    EXPECT_EQ(gameplay->getGameState() == GameState::GameOver, c.destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TankDamageTest,
    ::testing::Values(
        DamageCase{"ArmorStopsPowerOne", 10, 30, true, 1, 10, 30, true, false},
        DamageCase{"ArmorTakesHalfOfTwo", 10, 30, true, 2, 9, 30, true, false},
        DamageCase{"ArmorOddPowerTruncates", 10, 30, true, 3, 9, 30, true, false},
        DamageCase{"LastArmorLetsTheHitThrough", 1, 30, true, 4, -1, 26, false, false},
        DamageCase{"NoArmorTakesLife", 0, 5, false, 3, 0, 2, false, false},
        DamageCase{"LifeToExactlyZeroEndsTheLevel", 0, 4, false, 4, 0, 0, false, true},
        DamageCase{"LifeGoesNegative", 0, 2, false, 5, 0, -3, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the damage scales with the difficulty: armor still takes power / 2
// in whole points before the scale.
TEST_F(TankTest, TheDifficultyScalesTheDamageTaken) {
    struct Case {
        Difficulty d;
        float armor;
        int power;
        float armor_after, life_after;
    };
    const Case cases[] = {
        {Difficulty::Easy, 0, 4, 0, 28},     {Difficulty::Hard, 0, 4, 0, 24.6f},
        {Difficulty::Easy, 10, 3, 9.5f, 30}, {Difficulty::Hard, 10, 3, 8.65f, 30},
        {Difficulty::Normal, 10, 3, 9, 30},
    };
    treadfire::testing::ScopedSettings settings;
    spawn();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(difficulty_word(c.d)) + " power " + std::to_string(c.power));
        settings->difficulty = c.d;
        player_state().ALL_ARMOR_BAR = c.armor;
        player_state().IsArmorTank = c.armor > 0;
        player_state().ALL_LIFE_BAR = 30;
        tank->AddDamage(c.power);
        EXPECT_FLOAT_EQ(player_state().ALL_ARMOR_BAR, c.armor_after);
        EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, c.life_after);
    }
}

// Held, each fire request is one shot; toggled, one request keeps the gun
// firing at every reload until the next one.
TEST_F(TankTest, ToggledFireRunsFromOnePressToTheNext) {
    treadfire::testing::ScopedSettings settings;
    spawn();
    // Shots over `s` seconds, read from the gun's burst count.
    auto shots_over = [this](double s) {
        int shots = 0, left = gun->shots_left();
        bool reloading = gun->reloading();
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            frame();
            if (gun->shots_left() < left || (gun->reloading() && !reloading)) ++shots;
            left = gun->shots_left();
            reloading = gun->reloading();
        }
        return shots;
    };
    tank->actions.fire = true;
    EXPECT_EQ(shots_over(2.0), 1) << "held: one press, one shot";

    settings->toggle_fire = true;
    tank->actions.fire = true;
    EXPECT_GE(shots_over(2.0), 6) << "toggled on: bursts at every reload";
    tank->actions.fire = true;
    shots_over(0.1);
    EXPECT_EQ(shots_over(2.0), 0) << "toggled off";
}

TEST_F(TankTest, DestructionLeavesAWreckScorchAndBookkeeping) {
    spawn();
    level_state().Rshowint = 1;
    player_state().ALL_LIFE_BAR = 1;
    tank->AddDamage(1);
    tank->AddDamage(1);  // after destruction: bars drop, nothing plays twice
    EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, -1.0f);
    EXPECT_EQ(level_state().Rshowint, 2);
    EXPECT_EQ(store.get_int(keys::ReShow, -1), 2);
    EXPECT_FALSE(tank->body->get_component<engine::Collider>()->enabled());
    EXPECT_FALSE(tank->Body_Cannon->enabled());
    EXPECT_EQ(tank->Body_A->shared_material(), tank->TankDistrucT);
    EXPECT_EQ(count_named("ScorchMark"), 1);
    EXPECT_EQ(count_named("LargeExplosion"), 1);

    engine::Ref<engine::GameObject> ref = root, controls = tank->ControlUI;
    seconds(2.1);
    EXPECT_FALSE(controls);
    EXPECT_TRUE(ref);
    EXPECT_EQ(velocity(), glm::vec3(0.0f));  // the wreck holds still
    // The game-over panel has frozen time; the wreck goes once time runs.
    EXPECT_EQ(world.time().time_scale, 0.0f);
    world.time().time_scale = 1.0f;
    seconds(1.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(count_named("ScorchMark"), 1);  // stays 12 s
}

TEST_F(TankTest, HalfDeflectionHalfSpeedAndReleaseStopsNextStep) {
    spawn();
    hold(*tank->leftJoystick, {0.5f, 0.0f});
    step(2);
    // 0.5 of the stick x 250 per step x 0.02 s.
    EXPECT_NEAR(velocity().x, 2.5f, 1e-4f);
    EXPECT_NEAR(velocity().z, 0.0f, 1e-4f);
    EXPECT_GT(root->transform().position().x, 0.0f);
    step(30);
    EXPECT_NEAR(hull_yaw(), 90.0f, 1.0f);  // the hull turned toward +X

    tank->leftJoystick->isMoving = false;  // released; the knob is still out
    step(2);
    EXPECT_EQ(velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(hull_yaw(), 90.0f, 1.0f);
}

TEST_F(TankTest, StateNoneIgnoresSticksAndTouches) {
    spawn();
    gameplay->SetGameState(GameState::None);
    hold(*tank->leftJoystick, {1.0f, 0.0f});
    input.push_touch_down(0, screen_of({5, 0, 5}));
    frame(3);
    EXPECT_FLOAT_EQ(hull_yaw(), 0.0f);
    EXPECT_FLOAT_EQ(turret_yaw(), 0.0f);
    EXPECT_EQ(gun->shots_left(), 3);
    EXPECT_EQ(velocity(), glm::vec3(0.0f));
}

TEST_F(TankTest, TouchAimsAndFiresOnlyWhenItBeginsOffTheSticks) {
    spawn(1);
    // On the movement stick: no shot.
    glm::vec2 stick = tank->leftJoystick->thumb->screen_position();
    input.push_touch_down(0, stick);
    frame();
    EXPECT_EQ(gun->shots_left(), 3);
    // Landing on the stick and leaving it within the same frame: still no shot.
    input.push_touch_down(3, stick);
    input.push_touch_move(3, screen_of({5, 0, 5}));
    frame();
    EXPECT_EQ(gun->shots_left(), 3);

    // Two touches beginning together: the turret snaps toward the first, one shot.
    input.push_touch_down(1, screen_of({5, 0, 0}));
    input.push_touch_down(2, screen_of({0, 0, -5}));
    frame();
    EXPECT_EQ(gun->shots_left(), 2);
    EXPECT_NEAR(turret_yaw(), 90.0f, 0.5f);
    EXPECT_EQ(count_named("BounceBullet"), 1);

    // Held from an earlier frame: never fires again.
    input.push_touch_move(1, screen_of({5, 0, 1}));
    frame(5);
    EXPECT_EQ(gun->shots_left(), 2);
}

TEST_F(TankTest, TouchOnAUiElementNeitherAimsNorFires) {
    // A HUD with a button and a switch in the top corners, clear of the sticks.
    auto& canvas = engine::ui::make_canvas(world, "Hud");
    using engine::ui::RectPlacement;
    auto& button = engine::ui::make_button(canvas.game_object(), "PauseButton",
                                           RectPlacement::at({1, 1}, {-80, -80}, {100, 100}), "");
    auto& toggle = engine::ui::make_toggle(canvas.game_object(), "Switch",
                                           RectPlacement::at({0, 1}, {80, -80}, {60, 60}), "");
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });
    struct Case {
        int control_type;
        engine::GameObject* element;
    };
    const Case cases[] = {{1, &button.game_object()},
                          {2, &button.game_object()},
                          {1, &toggle.game_object()},
                          {2, &toggle.game_object()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->name() + " in control type " + std::to_string(c.control_type));
        if (root) world.destroy(root);
        frame();
        spawn(c.control_type);
        const glm::vec2 at = c.element->get_component<engine::RectTransform>()->screen_position();
        const int clicks_before = clicks;
        input.push_touch_down(0, at);
        frame();
        input.push_touch_up(0);
        frame();
        // The mouse's left button is a touch too.
        input.push_mouse_button(true, at);
        frame();
        input.push_mouse_button(false, at);
        frame();
        EXPECT_EQ(gun->shots_left(), 3);
        EXPECT_FLOAT_EQ(turret_yaw(), 0.0f);
        if (c.element == &button.game_object()) {
            EXPECT_EQ(clicks, clicks_before + 2);
        }
        // Off the element the same tap aims and fires.
        input.push_touch_down(0, screen_of({5, 0, 0}));
        frame();
        input.push_touch_up(0);
        frame();
        EXPECT_EQ(gun->shots_left(), 2);
    }
}

TEST_F(TankTest, ControlTypeTwoTapFiresWithoutTurning) {
    spawn(2);
    EXPECT_TRUE(tank->rightJoystick->game_object().active_self());
    input.push_touch_down(0, screen_of({5, 0, 0}));
    frame();
    EXPECT_EQ(gun->shots_left(), 2);
    EXPECT_FLOAT_EQ(turret_yaw(), 0.0f);

    // The aiming stick turns the turret smoothly; idle, it keeps its heading.
    hold(*tank->rightJoystick, {-1.0f, 0.0f});
    frame(120);
    EXPECT_NEAR(turret_yaw(), 270.0f, 1.0f);
    tank->rightJoystick->isMoving = false;
    frame(10);
    EXPECT_NEAR(turret_yaw(), 270.0f, 1.0f);
}

TEST_F(TankTest, ControlTypeOneHidesTheAimingStick) {
    spawn(1);
    EXPECT_FALSE(tank->rightJoystick->game_object().active_self());
}

TEST_F(TankTest, MortarFiresAtTheTouchedGroundPointInBothControlTypes) {
    for (int type : {1, 2}) {
        spawn(type);
        gun->bulletType = BulletType::MortarBomb;
        gun->bulletPrefab = content::mortar_bomb_template(1, Target::Enemy);
        input.push_touch_down(0, screen_of({6, 0, 0}));
        frame();
        engine::GameObject* shell = world.find("MortarBomb");
        ASSERT_NE(shell, nullptr) << "type " << type;
        glm::vec3 v = shell->get_component<engine::RigidBody>()->velocity();
        EXPECT_GT(v.x, 1.0f) << "type " << type;  // toward the point, 45 degrees up
        EXPECT_NEAR(v.y, glm::length(glm::vec2(v.x, v.z)), 0.05f) << "type " << type;
        EXPECT_NEAR(turret_yaw(), type == 1 ? 90.0f : 0.0f, 1.0f) << "type " << type;
        input.push_touch_up(0);
        world.destroy(shell);
        world.destroy(root);
        frame(2);
    }
}
