// SPDX-License-Identifier: MIT
#pragma once
// Touches, mouse, keys and game pads as game code reads them in a frame.
// Device events (SDL) and the scenario runner's injected input enter through
// the same queue, applied at the start of each frame.
//
// Screen positions are pixels with the origin at the top-left corner.
//
// Touches are listed in the order their presses arrived; that order holds
// for the life of each touch. A touch is Began in its first frame (a press
// and release in one frame still gets its Began frame; the release follows
// in the next), Moved or Stationary while held, and Ended or Cancelled in
// its last frame. The left mouse button is one more touch with the id
// mouse_finger_id. The device layer feeds each physical press once: it
// switches off SDL's synthetic mouse-from-touch and touch-from-mouse events
// (or skips them), so one press never shows up as two touches.
//
// Keys, mouse buttons and pad buttons follow the same rule as touches: a
// press is seen down for one frame and its release in a later one, however
// quickly they came.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int finger_id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Physical keys, numbered by their USB keyboard usage (which SDL's scancodes
// are), so a key is the same place on every layout.
// clang-format off
enum class Key : int {
    Unknown = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Enter = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket,
    Backslash,
    Semicolon = 51, Apostrophe, Grave, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    Right = 79, Left, Down, Up,
    NumLock = 83, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
    KeypadPeriod,
    LeftCtrl = 224, LeftShift, LeftAlt, LeftGui, RightCtrl, RightShift, RightAlt, RightGui,
    Count
};
// clang-format on
// SDL's scancode names in lower case with '_' for spaces: "a", "return",
// "escape", "space", "left_shift", "keypad_8", "f3", "up" ... ("enter" is
// taken for "return"). Key::Unknown for other names.
Key key_from_name(std::string_view name);
// The name above, or "" for a key without one.
std::string_view key_name(Key k);
// Every key that has a name, in number order.
const std::vector<Key>& named_keys();

// Pad buttons and axes in SDL's game-controller order and names.
// clang-format off
enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
    Count
};
// clang-format on
// "a", "b", "start", "dpup", "leftshoulder" ...; PadButton::Count for others.
PadButton pad_button_from_name(std::string_view name);
std::string_view pad_button_name(PadButton b);

// Sticks -1..1 (x right, y down, as the pad reports them); triggers 0..1.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
// "leftx", "lefty", "rightx", "righty", "lefttrigger" / "triggerleft",
// "righttrigger" / "triggerright"; PadAxis::Count for others.
PadAxis pad_axis_from_name(std::string_view name);

enum class MouseButton : int { Left, Right, Count };

// The kind of device the player used last, for prompts and on-screen
// controls that should match what is in the player's hands.
enum class InputDevice : int { Touch, Mouse, Keys, Pad };
// A pad's maker family, from SDL's controller type: it decides how the
// buttons are labelled (A or a cross, LB or L1).
enum class PadFamily : int { Generic, Xbox, PlayStation, Nintendo };

// One event as the device layer or the runner queued it. Kept whole so a
// replay can queue the very same events again.
struct InputEvent {
    enum Type : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        PadAdded,
        PadRemoved,
        PadButtonDown,
        PadButtonUp,
        PadAxisMove,
        Count
    } type;
    int finger = 0;  // or the pad
    glm::vec2 pos{0.0f};
    Key key = Key::Unknown;
    int button = 0;  // mouse or pad button, pad axis
    float value = 0.0f;
    bool has_pos = true;
    PadFamily family = PadFamily::Generic;
};

// What reached Input between two frames: the events queued (in order), the
// wheel notches and a focus loss. Queued again before the same frame, it
// leaves Input exactly as it was in the frame it was taken from.
struct InputFrame {
    std::vector<InputEvent> events;
    float wheel = 0.0f;
    bool focus_lost = false;
    bool empty() const { return events.empty() && wheel == 0.0f && !focus_lost; }
};

class Input : public Subsystem {
public:
    // The left mouse button is reported as this touch id.
    static constexpr int mouse_finger_id = 10;

    // ---- reading (game code) ----
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touch_count() const { return touches_.size(); }
    const Touch& touch(std::size_t i) const { return touches_.at(i); }
    bool key(Key k) const { return keys_.held(index(k)); }
    bool key_down(Key k) const { return keys_.down(index(k)); }
    bool key_up(Key k) const { return keys_.up(index(k)); }
    // button 0 is the left button, 1 the right one.
    bool mouse_button(int button = 0) const { return ok(button) && mouse_.held(button); }
    bool mouse_button_down(int button = 0) const { return ok(button) && mouse_.down(button); }
    bool mouse_button_up(int button = 0) const { return ok(button) && mouse_.up(button); }
    glm::vec2 mouse_position() const { return mouse_position_; }
    // The cursor moved in this frame (a press or release alone does not count).
    bool mouse_moved() const { return mouse_moved_; }
    // Wheel notches turned this frame: positive away from the player (up).
    float mouse_wheel() const { return wheel_; }

    // Game pads: held, down and up are true when they are so on any pad;
    // an axis reads the pad that deflects it furthest.
    int pad_count() const { return static_cast<int>(pads_.size()); }
    // The pads plugged in, in the order they came.
    std::vector<int> pad_ids() const;
    bool pad_button(PadButton b) const;
    bool pad_button_down(PadButton b) const;
    bool pad_button_up(PadButton b) const;
    float pad_axis(PadAxis a) const;
    // One pad alone, by its place in pad_ids() (0: the first plugged in),
    // for two players with a pad each; a place with no pad reads as rest.
    bool pad_button_on(int slot, PadButton b) const;
    bool pad_button_down_on(int slot, PadButton b) const;
    float pad_axis_on(int slot, PadAxis a) const;

    // The device behind the last press, touch, cursor move or pad stick
    // past half; Touch until something else is used (a touch screen's game
    // reads as it always did). Reading it changes nothing else.
    InputDevice last_device() const { return last_device_; }
    // The family of the pad used last (or plugged in last when none was used).
    PadFamily pad_family() const { return pad_family_; }
    // The device a run starts with (a desktop window starts on the keys).
    void set_last_device(InputDevice d) { last_device_ = d; }

    // Asks every pad that can to rumble: strength 0..1 for `seconds`. The
    // device layer takes the request at its next poll.
    void rumble(float strength, double seconds);
    struct Rumble {
        float strength = 0.0f;
        double seconds = 0.0;
    };
    std::optional<Rumble> take_rumble();
    // The last request made, taken or not (for tests and the state dump).
    std::optional<Rumble> last_rumble() const { return last_rumble_; }

    // ---- feeding (device layer, scenario runner) ----
    // Queued and applied in order at the next begin_frame. Finger ids are
    // small non-negative ints chosen by the caller (the scenario runner uses
    // 0-9; the device layer maps SDL finger ids to ids other than 10).
    void push_touch_down(int finger, glm::vec2 pixels);
    void push_touch_move(int finger, glm::vec2 pixels);
    void push_touch_up(int finger, bool cancelled = false);
    void push_key(Key k, bool down);
    // The left button (a touch too).
    void push_mouse_button(bool down, glm::vec2 pixels);
    // Either button; without a position, where the cursor is when it applies.
    void push_mouse_button(MouseButton b, bool down, std::optional<glm::vec2> pixels = {});
    void push_mouse_move(glm::vec2 pixels);
    // Notches add up until the next begin_frame.
    void push_mouse_wheel(float notches) {
        if (!muted_) wheel_pending_ += notches;
    }
    // Pads by an id the caller chooses (SDL's instance id; the runner uses
    // its own). A removed pad releases what it held; like focus loss, it
    // makes focus_lost() true for that frame, so a level pauses.
    void push_pad_added(int pad, PadFamily family = PadFamily::Generic);
    void push_pad_removed(int pad);
    void push_pad_button(int pad, PadButton b, bool down);
    void push_pad_axis(int pad, PadAxis a, float value);
    // Focus loss or the app going to the background (a game pauses then).
    void push_focus_lost() {
        if (!muted_) focus_lost_pending_ = true;
    }
    bool focus_lost() const { return focus_lost_; }

    // ---- taking and giving back whole frames (replays) ----
    // While taping, each begin_frame keeps what arrived since the last one
    // (taped()); off, it costs nothing.
    void set_taping(bool on) { taping_ = on; }
    const InputFrame& taped() const { return taped_; }
    // While muted the push_ calls are dropped: a replay's frames are the
    // only input, whatever the devices do.
    void set_muted(bool on) { muted_ = on; }
    bool muted() const { return muted_; }
    // Queues a taped frame for the next begin_frame (muted or not).
    void give(const InputFrame& frame);

    void begin_frame() override;

private:
    using Event = InputEvent;
    // Held, went down and went up this frame, for n buttons.
    class Buttons {
    public:
        explicit Buttons(std::size_t n) : held_(n), down_(n), up_(n) {}
        bool held(std::size_t i) const { return i < held_.size() && held_[i]; }
        bool down(std::size_t i) const { return i < down_.size() && down_[i]; }
        bool up(std::size_t i) const { return i < up_.size() && up_[i]; }
        // False when the change must wait for the next frame.
        bool press(std::size_t i);
        bool release(std::size_t i);
        void release_all();
        void new_frame();

    private:
        std::vector<bool> held_, down_, up_;
    };
    struct Pad {
        int id = 0;
        PadFamily family = PadFamily::Generic;
        Buttons buttons{static_cast<std::size_t>(PadButton::Count)};
        float axes[static_cast<int>(PadAxis::Count)] = {};
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static bool ok(int mouse_button) {
        return mouse_button >= 0 && mouse_button < static_cast<int>(MouseButton::Count);
    }
    Touch* find(int finger);
    Pad* find_pad(int pad);
    static int stream_of(const Event& e);
    bool apply(const Event& e);
    bool apply_pad(const Event& e);
    void note_device(const Event& e);

    void queue(const Event& e) {
        if (!muted_) queue_.push_back(e);
    }

    std::deque<Event> queue_;
    std::size_t carried_ = 0;  // events deferred from the frame before, at the queue's front
    bool taping_ = false;
    bool muted_ = false;
    InputFrame taped_;
    std::vector<Touch> touches_;
    Buttons keys_{static_cast<std::size_t>(Key::Count)};
    Buttons mouse_{static_cast<std::size_t>(MouseButton::Count)};
    glm::vec2 mouse_position_{0.0f};
    bool mouse_moved_ = false;
    float wheel_ = 0.0f, wheel_pending_ = 0.0f;
    std::vector<Pad> pads_;
    std::vector<Pad> gone_;  // removed this frame: their releases still show
    std::optional<Rumble> rumble_, last_rumble_;
    bool focus_lost_pending_ = false;
    bool focus_lost_ = false;
    InputDevice last_device_ = InputDevice::Touch;
    PadFamily pad_family_ = PadFamily::Generic;
};

}  // namespace engine
