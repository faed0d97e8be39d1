// SPDX-License-Identifier: MIT
#include "player/DesktopInput.hpp"

#include <cmath>
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "level/GameState.hpp"
#include "level/Gameplay.hpp"
#include "player/InputBindings.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

// Reads the devices once a frame and writes move, aim and fire requests into the tank's actions.
// on_frame() sets the order: driving first, then the start button, and only in a running level the
// choice of aiming device, the aim itself and the shot. The small readers (held, pressed, axis,
// pad_down) hide whether one player owns all devices or two share them. aim_ carries the chosen
// device from frame to frame, and last_trigger_ turns the analog trigger into single pulls.
glm::vec2 DesktopInput::dead_zone(glm::vec2 s) {
    s.y = -s.y;
    float m = glm::length(s);
    if (m <= pad_dead_zone) return glm::vec2(0.0f);
    // Rescaling makes the output start at 0 at the edge of the dead zone instead of jumping:
    // length 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The min() caps corner readings longer than 1, and
    // the early return above also rules out a division by zero.
    return s / m * std::min((m - pad_dead_zone) / (1.0f - pad_dead_zone), 1.0f);
}

const InputBindings& DesktopInput::bindings() const {
    return InputBindings::current(split ? player : 0);
}

bool DesktopInput::held(Input& in, Action a) const {
    const InputBindings& b = bindings();
    return split ? in.key(b.key(a)) || in.pad_button_on(player, b.pad(a)) : b.held(a, in);
}

bool DesktopInput::pressed(Input& in, Action a) const {
    const InputBindings& b = bindings();
    return split ? in.key_down(b.key(a)) || in.pad_button_down_on(player, b.pad(a))
                 : b.pressed(a, in);
}

float DesktopInput::axis(Input& in, PadAxis a) const {
    return split ? in.pad_axis_on(player, a) : in.pad_axis(a);
}

bool DesktopInput::pad_down(Input& in, PadButton b) const {
    return split ? in.pad_button_down_on(player, b) : in.pad_button_down(b);
}

glm::vec2 DesktopInput::key_direction() const {
    auto* input = world().system<Input>();
    if (!input) return glm::vec2(0.0f);
    // The arrows are fixed keys outside the bindings, so they are added here, and only without a
    // split.
    auto on = [&](Action a, Key arrow) { return held(*input, a) || (!split && input->key(arrow)); };
    glm::vec2 d{0.0f};
    if (on(Action::DriveRight, Key::Right)) d.x += 1.0f;
    if (on(Action::DriveLeft, Key::Left)) d.x -= 1.0f;
    if (on(Action::DriveUp, Key::Up)) d.y += 1.0f;
    if (on(Action::DriveDown, Key::Down)) d.y -= 1.0f;
    return d;
}

glm::vec2 DesktopInput::pad_direction() const {
    auto* input = world().system<Input>();
    if (!input) return glm::vec2(0.0f);
    return dead_zone({axis(*input, PadAxis::LeftX), axis(*input, PadAxis::LeftY)});
}

void DesktopInput::on_start() {
    gameplay_ = world().find_object_of_type<Gameplay>();
}

void DesktopInput::on_frame() {
    auto* input = world().system<Input>();
    if (!input) return;
    const glm::vec2 keys = key_direction();
    // Any net key direction beats the stick. The zero test also guards normalize(), which has no
    // valid result for a zero vector; keys (1, 1) become about (0.71, 0.71).
    drive(keys != glm::vec2(0.0f) ? glm::normalize(keys) : pad_direction());

    // Leaving here keeps the press that clicked the start button from also reaching the fire test
    // below.
    if (start_level()) return;
    Gameplay* g = gameplay_.get();
    TankController* t = tank.get();
    // choose_aim() and request_aim() rely on this check and the input check above; request_aim()
    // uses the tank without testing it again.
    if (!t || !g || g->getGameState() == GameState::None) return;
    choose_aim();
    request_aim(keys);

    const float trigger = axis(*input, PadAxis::TriggerRight);
    // Only the crossing counts: 0.3 to 0.6 is a pull, while 0.6 to 0.9 is the same pull still
    // held. For this last_trigger_ must be updated after the comparison.
    const bool pulled = trigger >= trigger_fire_level && last_trigger_ < trigger_fire_level;
    last_trigger_ = trigger;
    // A press that went to a button (the start screen's, a panel's) is not a shot.
    auto* ui = world().system<engine::UiSystem>();
    const bool took = ui && ui->took_press();
    const InputBindings& b = bindings();
    if ((pressed(*input, Action::Fire) && !took) || pulled) t->actions.fire = true;
    // A fire key held or pressed now must not press a panel that comes up
    // in a moment (the win panel under a player still firing).
    if (!ui || took) return;
    if (input->key(b.key(Action::Fire)) || input->key_down(b.key(Action::Fire)))
        ui->note_game_press(engine::UiSystem::PressDevice::Keyboard);
    if (input->pad_button(b.pad(Action::Fire)) || input->pad_button_down(b.pad(Action::Fire)))
        ui->note_game_press(engine::UiSystem::PressDevice::Pad);
}

// Returns true only when the press reached the start button, which ends the frame's work in
// on_frame(). Every other outcome, such as a hidden or covered button, returns false and clicks
// nothing.
bool DesktopInput::start_level() {
    Gameplay* g = gameplay_.get();
    auto* input = world().system<Input>();
    if (!g || g->getGameState() != GameState::None) return false;
    const bool press = pressed(*input, Action::Fire) || input->key_down(Key::Enter) ||
                       pad_down(*input, PadButton::A);
    engine::GameObject* button = g->ButtonStartGame.get();
    if (!press || !button || !button->active_in_hierarchy()) return false;
    // Only when a tap there would reach it (the level's black cover blocks
    // taps while it fades).
    auto* ui = world().system<engine::UiSystem>();
    auto* rect = button->get_component<engine::RectTransform>();
    if (!ui || !rect) return false;
    std::vector<engine::GameObject*> hits = ui->hit_test(rect->screen_position());
    if (hits.empty()) return false;
    bool reached = false;
    // The front hit may be a child of the button, such as its label, so the walk goes up the
    // parents until it meets the button or runs out. Hits behind the front one don't count, as
    // they are covered.
    for (engine::Transform* t = &hits.front()->transform(); t && !reached; t = t->parent())
        reached = t == &button->transform();
    if (!reached) return false;
    if (auto* b = button->get_component<engine::Button>()) b->click();
    return true;
}

// The tests run from touch through pad and mouse to keys, and a later one overwrites an earlier
// one, so their order is the priority when several devices act in one frame. With no new activity
// aim_ keeps its value.
void DesktopInput::choose_aim() {
    auto* input = world().system<Input>();
    const InputBindings& b = bindings();
    for (const engine::Touch& touch : input->touches())
        if (touch.finger_id != Input::mouse_finger_id && touch.phase == engine::TouchPhase::Began)
            aim_ = Aim::Touch;

    auto deflected = [&](PadAxis x, PadAxis y) {
        return dead_zone({axis(*input, x), axis(*input, y)}) != glm::vec2(0.0f);
    };
    bool pad = deflected(PadAxis::LeftX, PadAxis::LeftY) ||
               deflected(PadAxis::RightX, PadAxis::RightY) ||
               axis(*input, PadAxis::TriggerRight) >= trigger_fire_level;
    // A press of any pad button selects the pad, even one bound to nothing.
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
        pad = pad || pad_down(*input, static_cast<PadButton>(i));
    if (pad) aim_ = Aim::Pad;

    const bool mouse_is_ours = !split || player == 0;
    // Movement with the left button down is left out because it is a drag, which belongs to the
    // touch controls.
    if (mouse_is_ours && input->mouse_moved() && !input->mouse_button(0)) aim_ = Aim::Mouse;

    // A new press of a drive or fire key; the arrows drive too.
    bool key_press = input->key_down(b.key(Action::Fire));
    for (Action a : {Action::DriveUp, Action::DriveDown, Action::DriveLeft, Action::DriveRight})
        key_press = key_press || input->key_down(b.key(a));
    if (!split)
        for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right})
            key_press = key_press || input->key_down(k);
    // Turret keys take the aim from any device for as long as they are held. A drive or fire press
    // does so only if the mouse isn't aiming: moving the mouse and pressing a drive key in one
    // frame leaves Aim::Mouse.
    if (input->key(b.key(Action::TurretLeft)) || input->key(b.key(Action::TurretRight)))
        aim_ = Aim::Keys;
    else if (key_press && aim_ != Aim::Mouse)
        aim_ = Aim::Keys;
}

void DesktopInput::request_aim(glm::vec2 drive_keys) {
    auto* input = world().system<Input>();
    TankController* t = tank.get();
    Cannon* gun = t->cannon.get();
    if (!gun) return;
    // The second argument tells whether the turret should take the direction at once or turn
    // toward it. Paths that don't call this leave the aim request untouched.
    auto aim = [t](glm::vec3 d, bool at_once) { t->actions.aim = PlayerActions::Aim{d, at_once}; };
    const InputBindings& b = bindings();
    switch (aim_) {
        case Aim::Touch:
            return;
        case Aim::Mouse: {
            // The mouse holding a stick is a finger there, not an aim.
            const glm::vec3 cursor(input->mouse_position(), 0.0f);
            if (input->mouse_button(0) || t->isJoystickTouched(cursor)) return;
            aim(t->getCannonDirection(cursor), true);
            return;
        }
        case Aim::Keys: {
            // Both turret keys together cancel to 0 and fall through to the hull rule below.
            float turn = 0.0f;
            if (input->key(b.key(Action::TurretRight))) turn += 1.0f;
            if (input->key(b.key(Action::TurretLeft))) turn -= 1.0f;
            if (turn != 0.0f) {
                // Positive yaw turns +Z toward +X: clockwise seen from above.
                float a = glm::radians(turn * turret_key_speed * time().delta_time);
                glm::vec3 f = gun->transform().forward();
                // Rotates the gun's present heading by this frame's step, 2.4 degrees at 120
                // degrees per second and 0.02 s. As a check, f = (0, 0, 1) and a = 90 degrees give
                // (1, 0, 0). Starting from the gun itself each frame means no angle has to be
                // stored.
                glm::vec3 d(f.x * std::cos(a) + f.z * std::sin(a), 0.0f,
                            f.z * std::cos(a) - f.x * std::sin(a));
                aim(d, true);
            } else if (drive_keys != glm::vec2(0.0f)) {
                if (engine::GameObject* hull = t->body.get())
                    aim(hull->transform().forward(), false);
            }
            return;
        }
        case Aim::Pad: {
            glm::vec2 r = dead_zone({axis(*input, PadAxis::RightX), axis(*input, PadAxis::RightY)});
            // Stick up maps to world +Z and right to +X. Normalizing drops the deflection, so it
            // sets only the direction and not the turning speed.
            if (r != glm::vec2(0.0f)) aim(glm::normalize(glm::vec3(r.x, 0.0f, r.y)), false);
            return;
        }
    }
}

void DesktopInput::drive(glm::vec2 d) {
    Joystick* j = stick.get();
    TankController* t = tank.get();
    // A finger or the mouse on the stick drives; these wait until it lets go.
    holding_ = d != glm::vec2(0.0f) && !(j && j->isMoving);
    if (!holding_) return;
    // Written only while driving, so at rest or with the stick held by hand the move set by others
    // is left alone.
    if (t) t->actions.move = d;
    if (j) j->show(d);
}

void DesktopInput::inspect(engine::Inspector& in) {
    // The names are indexed by the value of aim_, so they must stay in the order of the Aim enum
    // and grow with it.
    static const char* aims[] = {"touch", "mouse", "keys", "pad"};
    in.field("holding", holding_);
    in.field("key_direction", key_direction());
    in.field("aim", std::string(aims[static_cast<int>(aim_)]));
}

}  // namespace treadfire
