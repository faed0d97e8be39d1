// SPDX-License-Identifier: MIT
#include "engine/input/SdlInputSource.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {

namespace {

// Turns SDL events into pushes on an Input, with positions converted to drawable pixels and stick
// axes to -1..1. handle() filters and maps events; pads go through pad_added and pad_removed,
// which keep the open SDL handles in controllers_, and fingers go through finger_slot, which keeps
// their small ids in fingers_. Rumble runs the other way: rumble() takes a request out of the
// Input and plays it on the open pads. Pads take part only once the constructor has started SDL's
// controller subsystem, which pads_ records.
Key key_of(SDL_Scancode sc) {
    if (sc == SDL_SCANCODE_AC_BACK) return Key::Escape;  // a phone's back button
    Key k = static_cast<Key>(sc);
    // Key shares its numbers with SDL's scancodes, so the cast is the whole mapping. A scancode
    // for which key_name has no name becomes Unknown, which handle() drops.
    return key_name(k).empty() ? Key::Unknown : k;
}

float axis_value(Sint16 v) {
    // Sint16 runs from -32768 to 32767, so the division gives exactly 1 at one end but about
    // -1.00003 at the other; the clamp brings that back to -1.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

PadFamily family_of(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return PadFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return PadFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return PadFamily::Nintendo;
        default:
            return PadFamily::Generic;
    }
}

}  // namespace

SdlInputSource::SdlInputSource(bool pads) {
    if (!pads) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_warning(std::string("game pads: ") + SDL_GetError() + "; playing without them");
        return;
    }
    // Set only after the init succeeded, because the destructor uses it to match that init with
    // one SDL_QuitSubSystem.
    pads_ = true;
}

SdlInputSource::~SdlInputSource() {
    // The pads have to be closed while the controller subsystem is still up.
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    if (pads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Gives an SDL finger a small id that stays the same until the finger lifts. With create false an
// unknown finger gives -1, so handle() drops a move or lift whose touch down it did not see.
int SdlInputSource::finger_slot(long long sdl_finger, bool create) {
    auto it = fingers_.find(sdl_finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not in use, leaving out the mouse's own id.
    for (int id = 0;; ++id) {
        if (id == Input::mouse_finger_id) continue;
        bool used = false;
        for (auto& [k, v] : fingers_) used = used || v == id;
        // With 0 and 2 taken, and 1 not the mouse's id, the next finger gets 1. The loop ends
        // because fingers_ is finite and id keeps rising.
        if (!used) return fingers_[sdl_finger] = id;
    }
}

void SdlInputSource::pad_added(int device_index, Input& input) {
    if (!pads_) return;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) {
        log_warning(std::string("game pad ") + std::to_string(device_index) + ": " +
                    SDL_GetError());
        return;
    }
    // device_index is only a position in SDL's current device list. The instance id stays with the
    // pad while it is connected and is what button, axis and removal events carry, so it is the
    // map key.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.count(id)) {  // SDL may report a pad twice at start
        // SDL counts the opens of a pad, so this close gives back only the second open and the
        // stored handle stays valid.
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    log_info(std::string("game pad connected: ") + (name ? name : "(no name)"));
    input.push_pad_added(id, family_of(pad));
}

void SdlInputSource::pad_removed(int instance_id, Input& input) {
    auto it = controllers_.find(instance_id);
    // A pad that could not be opened is not in the map, so its removal is not passed on either.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    log_info("game pad disconnected");
    input.push_pad_removed(instance_id);
}

void SdlInputSource::rumble(Input& input) {
    auto r = input.take_rumble();
    if (!r) return;
    // Scales 0..1 to SDL's 16-bit motor range: 0.5 gives 32767. The cast needs strength to be
    // within 0..1 already.
    const auto level = static_cast<Uint16>(r->strength * 65535.0f);
    // Held to ten seconds, then turned into milliseconds: 0.25 gives 250 and 60 gives 10000.
    const auto ms = static_cast<Uint32>(std::clamp(r->seconds, 0.0, 10.0) * 1000.0);
    for (auto& [id, pad] : controllers_)
        if (SDL_GameControllerHasRumble(pad)) SDL_GameControllerRumble(pad, level, level, ms);
}

void SdlInputSource::handle(const SDL_Event& e, Input& input, const Surface& s) {
    // Mouse events come in window points; on high-DPI screens the drawable
    // has more pixels than that.
    auto window_to_pixels = [&](int x, int y) {
        // With an 800x600 window and a 1600x1200 drawable, point (100, 50) becomes (200, 100). The
        // max keeps a window size of zero from being a divisor.
        return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * s.drawable /
               glm::max(s.window, glm::vec2(1.0f));
    };
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            input.push_focus_lost();
            break;
        case SDL_WINDOWEVENT:
            // A page in a browser tab that is put away only hears "hidden".
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                input.push_focus_lost();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so the drawable size alone
            // scales them.
            glm::vec2 px = glm::vec2(e.tfinger.x, e.tfinger.y) * s.drawable;
            long long finger = static_cast<long long>(e.tfinger.fingerId);
            int id = finger_slot(finger, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input.push_touch_down(id, px);
            } else if (e.type == SDL_FINGERMOTION) {
                input.push_touch_move(id, px);
            } else {
                input.push_touch_up(id);
                // Frees the id only after the lift is pushed; the next touch down may get the same
                // id again.
                fingers_.erase(finger);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches. They are dropped here and below, since
            // the finger cases already report the touch.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Count stands for "no button" here, so middle and side buttons are dropped.
            MouseButton b = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                            : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                  : MouseButton::Count;
            if (b == MouseButton::Count) break;
            input.push_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN,
                                    window_to_pixels(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.push_mouse_move(window_to_pixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so it is negated to keep one meaning for
            // positive values. A purely sideways scroll has y 0 and pushes nothing.
            if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0)
                input.push_mouse_wheel(static_cast<float>(
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (Key k = key_of(e.key.keysym.scancode); k != Key::Unknown)
                input.push_key(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the removal, button and axis events it is an
            // instance id.
            pad_added(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pad_removed(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The cast relies on PadButton using SDL's numbers; buttons from Count upwards are
            // dropped. Axes are treated the same way below.
            if (e.cbutton.button < static_cast<int>(PadButton::Count))
                input.push_pad_button(e.cbutton.which, static_cast<PadButton>(e.cbutton.button),
                                      e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < static_cast<int>(PadAxis::Count))
                input.push_pad_axis(e.caxis.which, static_cast<PadAxis>(e.caxis.axis),
                                    axis_value(e.caxis.value));
            break;
        default:
            break;
    }
}

}  // namespace engine
