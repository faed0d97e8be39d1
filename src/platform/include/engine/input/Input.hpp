#pragma once
// Touches, mouse and keys as game code reads them in a frame. Device events
// (SDL) and the scenario runner's injected input enter through the same
// queue, applied at the start of each frame.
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
#include <cstdint>
#include <deque>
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

enum class Key : int {
    Unknown = 0,
    Escape,
    Space,
    Enter,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    F3,
    F11,
    F12,
    Tab,
    Shift,  // either shift key
    Count
};
// "escape", "space", "enter", "w", ... ; Key::Unknown for other names.
Key key_from_name(std::string_view name);

class Input : public Subsystem {
public:
    // The left mouse button is reported as this touch id.
    static constexpr int mouse_finger_id = 10;

    // ---- reading (game code) ----
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touch_count() const { return touches_.size(); }
    const Touch& touch(std::size_t i) const { return touches_.at(i); }
    bool key(Key k) const { return held_[index(k)]; }
    bool key_down(Key k) const { return down_[index(k)]; }
    bool key_up(Key k) const { return up_[index(k)]; }
    bool mouse_button(int button = 0) const { return button == 0 && mouse_held_; }
    bool mouse_button_down(int button = 0) const { return button == 0 && mouse_down_; }
    glm::vec2 mouse_position() const { return mouse_position_; }

    // ---- feeding (device layer, scenario runner) ----
    // Queued and applied in order at the next begin_frame. Finger ids are
    // small non-negative ints chosen by the caller (the scenario runner uses
    // 0-9; the device layer maps SDL finger ids to ids other than 10).
    void push_touch_down(int finger, glm::vec2 pixels);
    void push_touch_move(int finger, glm::vec2 pixels);
    void push_touch_up(int finger, bool cancelled = false);
    void push_key(Key k, bool down);
    void push_mouse_button(bool down, glm::vec2 pixels);
    void push_mouse_move(glm::vec2 pixels);
    // Focus loss or the app going to the background (a game pauses then).
    void push_focus_lost() { focus_lost_pending_ = true; }
    bool focus_lost() const { return focus_lost_; }

    void begin_frame() override;

private:
    struct Event {
        enum Type {
            TouchDown,
            TouchMove,
            TouchUp,
            TouchCancel,
            KeyDown,
            KeyUp,
            MouseDown,
            MouseUp,
            MouseMove
        } type;
        int finger = 0;
        glm::vec2 pos{0.0f};
        Key key = Key::Unknown;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    Touch* find(int finger);
    static int stream_of(const Event& e);
    bool apply(const Event& e);

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    bool held_[static_cast<int>(Key::Count)] = {};
    bool down_[static_cast<int>(Key::Count)] = {};
    bool up_[static_cast<int>(Key::Count)] = {};
    bool mouse_held_ = false;
    bool mouse_down_ = false;
    glm::vec2 mouse_position_{0.0f};
    bool focus_lost_pending_ = false;
    bool focus_lost_ = false;
};

}  // namespace engine
