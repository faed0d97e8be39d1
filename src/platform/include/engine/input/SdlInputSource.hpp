// SPDX-License-Identifier: MIT
#pragma once
// SDL's device events turned into Input's: fingers (normalised, times the
// drawable size), the left and right mouse buttons and the cursor (window
// points scaled to drawable pixels; SDL's mouse-made-from-touch skipped),
// keys by scancode (key repeats dropped; a phone's back button is Escape)
// and game controllers through SDL's game-controller API.
//
// Pads: with pads on, the source opens SDL's game-controller subsystem,
// which knows SDL's built-in mappings and reads SDL_GAMECONTROLLERCONFIG.
// Every pad SDL reports (at start and when plugged in later) is opened and
// told to Input under its instance id; a pulled pad is closed and reported
// removed. Rumble requests made on Input go to every open pad that has it.
//
// Needs no window: tests hand it SDL_Events directly.
#include <map>

#include <glm/glm.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

class SdlInputSource {
public:
    // `pads`: open SDL's game controllers (off for headless runs, which must
    // not depend on the devices of the machine they run on).
    explicit SdlInputSource(bool pads);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Sizes that device coordinates are scaled by.
    struct Surface {
        glm::vec2 drawable{1.0f};  // pixels
        glm::vec2 window{1.0f};    // SDL window points (mouse coordinates)
    };
    // Hands one event to Input; events that are not input are ignored.
    void handle(const SDL_Event& e, Input& input, const Surface& surface);
    // Sends a pending rumble request to the open pads.
    void rumble(Input& input);

    bool pads_on() const { return pads_; }
    int open_pads() const { return static_cast<int>(controllers_.size()); }

private:
    int finger_slot(long long sdl_finger, bool create);
    void pad_added(int device_index, Input& input);
    void pad_removed(int instance_id, Input& input);

    bool pads_ = false;
    std::map<long long, int> fingers_;                 // SDL finger id -> touch id
    std::map<int, _SDL_GameController*> controllers_;  // instance id -> pad
};

}  // namespace engine
