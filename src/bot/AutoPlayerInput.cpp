// SPDX-License-Identifier: MIT
// The bot's hands: the touches, pad, keys and mouse by which it plays.
#include <algorithm>
#include <cmath>

#include "bot/AutoPlayer.hpp"
#include "bot/BotShared.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "player/Joystick.hpp"
#include "player/TankController.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire::bot {

namespace {
// Half an enemy hull's width, less a margin.
constexpr float kHullHalfWidth = 0.25f;
}  // namespace

// ---- input ----

void AutoPlayer::tap(engine::World& w, glm::vec2 px) {
    // One finger does all the taps, so a second tap is dropped while the first still waits to be
    // lifted.
    if (tap_pending_up_) return;
    w.system<engine::Input>()->push_touch_down(kTapFinger, px);
    tap_pending_up_ = true;
}

// True means the button was found and can be pressed, even if tap() dropped the touch because
// another was pending. The rect is in fractions of the screen: x 0.4 and width 0.2 on a screen
// 1000 pixels wide give a tap at 500.
bool AutoPlayer::tap_visible(engine::World& w, const char* name) {
    auto* probe = w.ui_probe();
    if (!probe) return false;
    auto info = probe->find_visible(name);
    if (!info || !info->interactable) return false;
    glm::vec2 size(w.screen_size());
    tap(w, glm::vec2(info->rect.x + info->rect.z / 2, info->rect.y + info->rect.w / 2) * size);
    return true;
}

// Takes at least two calls to steer by touch: the first only puts the finger down on the stick's
// centre, and later ones drag it. Any early return before the press leaves stick_held_ false, so
// the next call tries again.
void AutoPlayer::hold_stick(engine::World& w, glm::vec3 d) {
    if (config_.input != BotInput::Touch) return drive_desktop(w, d);
    auto* input = w.system<engine::Input>();
    if (!stick_held_) {
        auto* tank = w.find_object_of_type<TankController>();
        if (!tank || !tank->leftJoystick) return;
        auto* rect = tank->leftJoystick->game_object().get_component<engine::RectTransform>();
        if (!rect) return;
        glm::vec4 r = rect->screen_rect();
        if (r.z <= 0 || r.w <= 0) return;
        // Remembered so that a later call can tell when the tank, and its stick with it, has been
        // replaced.
        stick_tank_ = &tank->game_object();
        stick_centre_ = rect->screen_position();
        // Far past the rim: the stick reads the full unit direction there.
        stick_reach_ = std::max(r.z, r.w) * 0.9f + 20.0f;
        input->push_touch_down(kStickFinger, stick_centre_);
        stick_held_ = true;
        return;
    }
    // With no tank in the scene this is skipped and the finger stays down.
    if (auto* tank = w.find_object_of_type<TankController>();
        tank && &tank->game_object() != stick_tank_.get()) {
        // The held stick went with the old tank: lift the finger, press anew.
        input->push_touch_up(kStickFinger);
        stick_held_ = false;
        return;
    }
    // Stick x is screen right = world +X, stick y is screen up = world +Z.
    glm::vec2 screen = stick_centre_ + glm::vec2(d.x, -d.z) * stick_reach_;
    // Screen y grows downward, hence the minus on z. With the centre at (200, 600) and a stick 200
    // pixels wide the reach is 200, so a direction of +Z puts the finger at (200, 400).
    input->push_touch_move(kStickFinger, screen);
}

// For the other devices a zero direction does the release: it centres the left stick or lets go of
// all four drive keys.
void AutoPlayer::release_stick(engine::World& w) {
    if (config_.input != BotInput::Touch) return drive_desktop(w, glm::vec3(0.0f));
    if (!stick_held_) return;
    w.system<engine::Input>()->push_touch_up(kStickFinger);
    stick_held_ = false;
}

std::optional<glm::vec2> AutoPlayer::screen_spot(engine::World& w, glm::vec3 pos,
                                                 glm::vec3 aim) const {
    auto* cam = engine::Camera::main(w);
    if (!cam) return std::nullopt;
    auto* ui = w.system<engine::UiSystem>();
    glm::vec2 screen(w.screen_size());
    for (float f : {1.0f, 0.7f, 1.4f, 0.5f, 2.0f}) {
        glm::vec3 s = cam->world_to_screen_point(pos + (aim - pos) * f);
        if (s.z <= 0 || s.x < 2 || s.y < 2 || s.x > screen.x - 2 || s.y > screen.y - 2) continue;
        if (ui && !ui->hit_test({s.x, s.y}).empty()) continue;
        return glm::vec2(s.x, s.y);
    }
    return std::nullopt;
}

// ---- pad, keys and mouse ----

int AutoPlayer::pad(engine::World& w) {
    auto* input = w.system<engine::Input>();
    std::vector<int> ids = input->pad_ids();
    // Stay with the same pad while it is plugged in; pad_ starts at -1 and changes only when its
    // id is not in the list.
    if (std::find(ids.begin(), ids.end(), pad_) != ids.end()) return pad_;
    if (!ids.empty()) return pad_ = ids.front();
    // None plugged in: the bot brings its own.
    pad_ = kOwnPad;
    input->push_pad_added(pad_);
    return pad_;
}

// Queues an event only when the key's state changes, so callers may repeat the same request every
// frame. held_keys_ must match what was sent, or a key would stay down or a press be skipped.
void AutoPlayer::hold_key(engine::World& w, engine::Key k, bool held) {
    auto at = std::find(held_keys_.begin(), held_keys_.end(), k);
    if (held == (at != held_keys_.end())) return;
    w.system<engine::Input>()->push_key(k, held);
    if (held)
        held_keys_.push_back(k);
    else
        held_keys_.erase(at);
}

void AutoPlayer::press_start(engine::World& w) {
    auto* input = w.system<engine::Input>();
    switch (config_.input) {
        case BotInput::Pad:
            input->push_pad_button(pad(w), engine::PadButton::A, true);
            input->push_pad_button(pad(w), engine::PadButton::A, false);
            break;
        case BotInput::Keys:
            input->push_key(engine::Key::Enter, true);
            input->push_key(engine::Key::Enter, false);
            break;
        default:
            // The move goes first so that the click lands in the middle of the screen.
            input->push_mouse_move(glm::vec2(w.screen_size()) * 0.5f);
            input->push_mouse_button(engine::MouseButton::Left, true);
            input->push_mouse_button(engine::MouseButton::Left, false);
            break;
    }
}

void AutoPlayer::resume(engine::World& w) {
    auto* input = w.system<engine::Input>();
    if (config_.input == BotInput::Pad) {
        input->push_pad_button(pad(w), engine::PadButton::Start, true);
        input->push_pad_button(pad(w), engine::PadButton::Start, false);
    } else {
        input->push_key(engine::Key::Escape, true);
        input->push_key(engine::Key::Escape, false);
    }
}

// Expects a flat direction of length one or zero; each call sets the whole state, so keys of the
// previous direction are let go.
void AutoPlayer::drive_desktop(engine::World& w, glm::vec3 d) {
    if (config_.input == BotInput::Pad) {
        // Stick y points down the screen, world +Z up it.
        auto* input = w.system<engine::Input>();
        input->push_pad_axis(pad(w), engine::PadAxis::LeftX, d.x);
        input->push_pad_axis(pad(w), engine::PadAxis::LeftY, -d.z);
        return;
    }
    // Eight ways: a key for each part of the direction past 22.5 degrees.
    constexpr float kPart = 0.3827f;
    // 0.3827 is the sine of 22.5 degrees. A direction 30 degrees right of +Z has x 0.5 and z 0.87,
    // so D and W are both held; at 20 degrees x is 0.34 and only W is.
    hold_key(w, engine::Key::D, d.x > kPart);
    hold_key(w, engine::Key::A, d.x < -kPart);
    hold_key(w, engine::Key::W, d.z > kPart);
    hold_key(w, engine::Key::S, d.z < -kPart);
}

void AutoPlayer::aim_and_fire_desktop(engine::World& w, glm::vec3 pos, std::optional<glm::vec3> aim,
                                      std::optional<glm::vec3> ready) {
    auto* input = w.system<engine::Input>();
    auto* tank = w.find_object_of_type<TankController>();
    engine::GameObject* turret = tank && tank->cannon ? &tank->cannon->game_object() : nullptr;
    const bool keys = config_.input == BotInput::Keys;
    // The turret keys and the pad's stick turn the turret over time: out of
    // sight it already faces the target, so it is on it when the target shows.
    const bool turns = keys || config_.input == BotInput::Pad;
    const bool ready_only = turns && !aim && ready;
    if (ready_only) aim = ready;
    if (!aim || !turret) {
        if (keys) hold_key(w, engine::Key::Q, false), hold_key(w, engine::Key::E, false);
        if (config_.input == BotInput::Pad) {
            input->push_pad_axis(pad(w), engine::PadAxis::RightX, 0.0f);
            input->push_pad_axis(pad(w), engine::PadAxis::RightY, 0.0f);
        }
        return;
    }
    const glm::vec3 want = flat_dir(*aim - pos), ahead = flat_dir(turret->transform().forward());
    // Positive: the turret must turn clockwise seen from above (toward +X from +Z).
    const float off =
        glm::degrees(std::atan2(ahead.z * want.x - ahead.x * want.z, glm::dot(ahead, want)));
    const bool on_target = std::abs(off) < 4.0f;
    const bool may_fire = frame_ - last_fire_ >= kFireGap;
    switch (config_.input) {
        case BotInput::Pad: {
            input->push_pad_axis(pad(w), engine::PadAxis::RightX, want.x);
            input->push_pad_axis(pad(w), engine::PadAxis::RightY, -want.z);
            // Near, a shell a little off still hits the hull: firing sooner
            // matters more there, where the enemy's shells come quickly.
            const float hull_angle =
                glm::degrees(std::atan2(kHullHalfWidth, glm::length(flat(*aim - pos))));
            if (std::abs(off) < std::max(4.0f, hull_angle) && may_fire && !ready_only) {
                input->push_pad_button(pad(w), engine::PadButton::A, true);
                input->push_pad_button(pad(w), engine::PadButton::A, false);
                last_fire_ = frame_;
            }
            return;
        }
        case BotInput::Keys: {
            // With no turret key held, driving swings the turret round to the
            // hull's heading: while driving one stays held toward the aim.
            const bool driving =
                std::any_of(held_keys_.begin(), held_keys_.end(), [](engine::Key k) {
                    return k == engine::Key::W || k == engine::Key::A || k == engine::Key::S ||
                           k == engine::Key::D;
                });
            const float slack = driving ? 0.0f : 2.5f;
            hold_key(w, engine::Key::E, off > slack);
            hold_key(w, engine::Key::Q, off < -slack);
            if (on_target && may_fire && !ready_only) {
                input->push_key(engine::Key::Space, true);
                input->push_key(engine::Key::Space, false);
                last_fire_ = frame_;
            }
            return;
        }
        default: {
            // The cursor rests on the aim point, or on the line to it when
            // the point is off the screen or on a button; a click fires.
            std::optional<glm::vec2> spot = screen_spot(w, pos, *aim);
            if (!spot) return;
            input->push_mouse_move(*spot);
            // The turret follows the cursor only while the button is up, so
            // a click in the frame the cursor moves would fire the old way:
            // fire once the turret is on the aim.
            if (on_target && may_fire) {
                input->push_mouse_button(engine::MouseButton::Left, true);
                input->push_mouse_button(engine::MouseButton::Left, false);
                last_fire_ = frame_;
            }
            return;
        }
    }
}

}  // namespace treadfire::bot
