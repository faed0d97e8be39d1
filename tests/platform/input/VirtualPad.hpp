// SPDX-License-Identifier: MIT
#pragma once
// A game controller that SDL takes for plugged in (SDL's virtual joystick
// driver, with a standard pad's buttons and axes), so tests can follow a pad
// from SDL's own device events on. Rumble it receives is recorded.
#include <SDL.h>

#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/SdlInputSource.hpp"

namespace treadfire::testing {

struct VirtualPad {
    struct Rumble {
        Uint16 low, high;
    };
    static inline std::vector<Rumble> rumbles;

    int device = -1;
    SDL_JoystickID instance = -1;

    // Needs SDL's joystick subsystem (an SdlInputSource with pads on).
    bool attach() {
        SDL_VirtualJoystickDesc d;
        SDL_zero(d);
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        d.name = "test pad";
        d.Rumble = [](void*, Uint16 low, Uint16 high) {
            rumbles.push_back({low, high});
            return 0;
        };
        device = SDL_JoystickAttachVirtualEx(&d);
        if (device < 0) return false;
        instance = SDL_JoystickGetDeviceInstanceID(device);
        return true;
    }
    void detach() {
        if (instance >= 0)
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        instance = -1;
    }
    ~VirtualPad() { detach(); }

    // SDL's queued events through the source into Input.
    static void pump(engine::SdlInputSource& source, engine::Input& input,
                     const engine::SdlInputSource::Surface& surface = {}) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) source.handle(e, input, surface);
    }

    // Hand-made controller events, as SDL delivers them for this pad.
    SDL_Event axis(SDL_GameControllerAxis a, float value) const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = instance;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = static_cast<Sint16>(value * 32767.0f);
        return e;
    }
    SDL_Event button(SDL_GameControllerButton b, bool down) const {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = instance;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
};

}  // namespace treadfire::testing
