// SPDX-License-Identifier: MIT
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Turns raw touch, mouse, keyboard and pad events into per-frame input state, and maps keys, pad
// buttons and pad axes to and from text names. The push functions and give only queue events;
// nothing a reader sees changes until begin_frame clears last frame's edges and runs the queue
// through apply. An event that apply refuses stays queued for the next frame together with the
// later events of its stream, so a press and release that arrive together are seen in two
// successive frames. Events that were applied also go to note_device, which tracks the device in
// use. The left mouse button drives both a mouse button and a touch with mouse_finger_id, so code
// that reads touches sees the mouse as well.
struct KeyName {
    Key key;
    std::string_view name;
};

// SDL_GetScancodeName's words, lower case, '_' for spaces (a script splits
// its lines at spaces). "#" (the key beside Enter on some layouts) is left
// out: it starts a comment in a script.
constexpr KeyName kKeyNames[] = {
    {Key::A, "a"},
    {Key::B, "b"},
    {Key::C, "c"},
    {Key::D, "d"},
    {Key::E, "e"},
    {Key::F, "f"},
    {Key::G, "g"},
    {Key::H, "h"},
    {Key::I, "i"},
    {Key::J, "j"},
    {Key::K, "k"},
    {Key::L, "l"},
    {Key::M, "m"},
    {Key::N, "n"},
    {Key::O, "o"},
    {Key::P, "p"},
    {Key::Q, "q"},
    {Key::R, "r"},
    {Key::S, "s"},
    {Key::T, "t"},
    {Key::U, "u"},
    {Key::V, "v"},
    {Key::W, "w"},
    {Key::X, "x"},
    {Key::Y, "y"},
    {Key::Z, "z"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::Num0, "0"},
    {Key::Enter, "return"},
    {Key::Escape, "escape"},
    {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},
    {Key::Space, "space"},
    {Key::Minus, "-"},
    {Key::Equals, "="},
    {Key::LeftBracket, "["},
    {Key::RightBracket, "]"},
    {Key::Backslash, "\\"},
    {Key::Semicolon, ";"},
    {Key::Apostrophe, "'"},
    {Key::Grave, "`"},
    {Key::Comma, ","},
    {Key::Period, "."},
    {Key::Slash, "/"},
    {Key::CapsLock, "capslock"},
    {Key::F1, "f1"},
    {Key::F2, "f2"},
    {Key::F3, "f3"},
    {Key::F4, "f4"},
    {Key::F5, "f5"},
    {Key::F6, "f6"},
    {Key::F7, "f7"},
    {Key::F8, "f8"},
    {Key::F9, "f9"},
    {Key::F10, "f10"},
    {Key::F11, "f11"},
    {Key::F12, "f12"},
    {Key::PrintScreen, "printscreen"},
    {Key::ScrollLock, "scrolllock"},
    {Key::Pause, "pause"},
    {Key::Insert, "insert"},
    {Key::Home, "home"},
    {Key::PageUp, "pageup"},
    {Key::Delete, "delete"},
    {Key::End, "end"},
    {Key::PageDown, "pagedown"},
    {Key::Right, "right"},
    {Key::Left, "left"},
    {Key::Down, "down"},
    {Key::Up, "up"},
    {Key::NumLock, "numlock"},
    {Key::KeypadDivide, "keypad_/"},
    {Key::KeypadMultiply, "keypad_*"},
    {Key::KeypadMinus, "keypad_-"},
    {Key::KeypadPlus, "keypad_+"},
    {Key::KeypadEnter, "keypad_enter"},
    {Key::Keypad1, "keypad_1"},
    {Key::Keypad2, "keypad_2"},
    {Key::Keypad3, "keypad_3"},
    {Key::Keypad4, "keypad_4"},
    {Key::Keypad5, "keypad_5"},
    {Key::Keypad6, "keypad_6"},
    {Key::Keypad7, "keypad_7"},
    {Key::Keypad8, "keypad_8"},
    {Key::Keypad9, "keypad_9"},
    {Key::Keypad0, "keypad_0"},
    {Key::KeypadPeriod, "keypad_."},
    {Key::LeftCtrl, "left_ctrl"},
    {Key::LeftShift, "left_shift"},
    {Key::LeftAlt, "left_alt"},
    {Key::LeftGui, "left_gui"},
    {Key::RightCtrl, "right_ctrl"},
    {Key::RightShift, "right_shift"},
    {Key::RightAlt, "right_alt"},
    {Key::RightGui, "right_gui"},
};

// clang-format off
constexpr std::string_view kPadButtonNames[] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
    "paddle3", "paddle4", "touchpad",
};
// clang-format on
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(PadButton::Count));

// Pad stream ids sit below every key's (-1 - key), one block per pad.
constexpr int kPadStreams = -1000;

}  // namespace

// Matching is exact and case-sensitive, so callers pass lower-case names. A name that matches
// nothing gives Key::Unknown.
Key key_from_name(std::string_view n) {
    // Two extra spellings that the table doesn't hold. key_name never returns them: Key::Enter
    // reads back as "return" and Key::LeftShift as "left_shift".
    if (n == "enter") return Key::Enter;
    if (n == "shift") return Key::LeftShift;
    for (const KeyName& k : kKeyNames)
        if (k.name == n) return k.key;
    return Key::Unknown;
}

// The view points at a string literal, so it stays valid for the whole run. It is empty for a key
// that has no row in the table.
std::string_view key_name(Key key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return {};
}

const std::vector<Key>& named_keys() {
    // Built on the first call and kept, in table order, so the returned reference stays valid and
    // later calls cost nothing.
    static const std::vector<Key> keys = [] {
        std::vector<Key> out;
        for (const KeyName& k : kKeyNames) out.push_back(k.key);
        return out;
    }();
    return keys;
}

// A name's position in the table is the enum's value, so the table must keep PadButton's order.
// The static_assert checks only the length and would not notice two swapped names.
// PadButton::Count means no match.
PadButton pad_button_from_name(std::string_view n) {
    for (std::size_t i = 0; i < std::size(kPadButtonNames); ++i)
        if (kPadButtonNames[i] == n) return static_cast<PadButton>(i);
    return PadButton::Count;
}

std::string_view pad_button_name(PadButton b) {
    auto i = static_cast<std::size_t>(b);
    // The bound also covers PadButton::Count, the not-found result of pad_button_from_name, which
    // gives an empty name.
    return i < std::size(kPadButtonNames) ? kPadButtonNames[i] : std::string_view{};
}

PadAxis pad_axis_from_name(std::string_view n) {
    // Both word orders are accepted for the triggers, so "lefttrigger" and "triggerleft" give the
    // same axis.
    static constexpr std::pair<std::string_view, PadAxis> names[] = {
        {"leftx", PadAxis::LeftX},
        {"lefty", PadAxis::LeftY},
        {"rightx", PadAxis::RightX},
        {"righty", PadAxis::RightY},
        {"lefttrigger", PadAxis::TriggerLeft},
        {"triggerleft", PadAxis::TriggerLeft},
        {"righttrigger", PadAxis::TriggerRight},
        {"triggerright", PadAxis::TriggerRight},
    };
    for (auto& [name, axis] : names)
        if (name == n) return axis;
    return PadAxis::Count;
}

// ---- buttons ----

bool Input::Buttons::press(std::size_t i) {
    // An index out of range counts as handled. Returning false would put the event back in the
    // queue every frame, as it could never succeed.
    if (i >= held_.size()) return true;
    // One edge per frame: a second press, or a press after a release in this frame, has to wait.
    // With release then press in one frame, the reader sees up in this frame and down in the next.
    if (down_[i] || up_[i]) return false;
    // A repeated press of a button that is already held gives no new down edge.
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
    return true;
}

bool Input::Buttons::release(std::size_t i) {
    if (i >= held_.size()) return true;
    if (down_[i]) return false;  // let the press be seen for one frame
    // A release of a button that isn't held is accepted without an up edge.
    if (held_[i]) up_[i] = true;
    held_[i] = false;
    return true;
}

// Unlike release, this can't be deferred: it also lets go of a button pressed in this same frame.
// apply_pad uses it for a pad that is going away and has no next frame.
void Input::Buttons::release_all() {
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) up_[i] = true;
        held_[i] = false;
    }
}

// Clears only the edges; held_ carries over until a release.
void Input::Buttons::new_frame() {
    std::fill(down_.begin(), down_.end(), false);
    std::fill(up_.begin(), up_.end(), false);
}

// ---- feeding ----

void Input::push_touch_down(int f, glm::vec2 p) {
    queue({Event::TouchDown, f, p});
}
void Input::push_touch_move(int f, glm::vec2 p) {
    queue({Event::TouchMove, f, p});
}
void Input::push_touch_up(int f, bool cancelled) {
    queue({cancelled ? Event::TouchCancel : Event::TouchUp, f, {}});
}
void Input::push_key(Key k, bool down) {
    queue({down ? Event::KeyDown : Event::KeyUp, 0, {}, k});
}
void Input::push_mouse_button(bool down, glm::vec2 p) {
    push_mouse_button(MouseButton::Left, down, p);
}
void Input::push_mouse_button(MouseButton b, bool down, std::optional<glm::vec2> p) {
    // The zero position is only a filler when the caller gave none. has_pos tells it apart from a
    // real press at (0, 0), and apply then uses the mouse position known when the event is
    // applied.
    Event e{down ? Event::MouseDown : Event::MouseUp, 0, p.value_or(glm::vec2(0.0f))};
    e.button = static_cast<int>(b);
    e.has_pos = p.has_value();
    queue(e);
}
void Input::push_mouse_move(glm::vec2 p) {
    queue({Event::MouseMove, 0, p});
}
void Input::push_pad_added(int pad, PadFamily family) {
    Event e{Event::PadAdded, pad};
    e.family = family;
    queue(e);
}
void Input::push_pad_removed(int pad) {
    queue({Event::PadRemoved, pad});
}
void Input::push_pad_button(int pad, PadButton b, bool down) {
    Event e{down ? Event::PadButtonDown : Event::PadButtonUp, pad};
    e.button = static_cast<int>(b);
    queue(e);
}
void Input::push_pad_axis(int pad, PadAxis a, float value) {
    Event e{Event::PadAxisMove, pad};
    e.button = static_cast<int>(a);
    // Sticks -1..1, triggers 0..1; anything else (NaN) reads as rest.
    const bool trigger = a == PadAxis::TriggerLeft || a == PadAxis::TriggerRight;
    // The finite test has to come before the clamp, since std::clamp passes NaN through. A trigger
    // at -0.2 becomes 0, a stick at -1.3 becomes -1, and an infinite value becomes 0 rather than
    // the end of the range.
    e.value = std::isfinite(value) ? std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f) : 0.0f;
    queue(e);
}

// Adds to what is already pending instead of replacing it: the events go behind those carried
// over, wheel amounts sum up, and a lost focus stays set until begin_frame takes it.
void Input::give(const InputFrame& frame) {
    queue_.insert(queue_.end(), frame.events.begin(), frame.events.end());
    wheel_pending_ += frame.wheel;
    focus_lost_pending_ = focus_lost_pending_ || frame.focus_lost;
}

// ---- reading ----

std::vector<int> Input::pad_ids() const {
    std::vector<int> ids;
    for (const Pad& p : pads_) ids.push_back(p.id);
    return ids;
}

bool Input::pad_button(PadButton b) const {
    for (const Pad& p : pads_)
        if (p.buttons.held(static_cast<std::size_t>(b))) return true;
    return false;
}

bool Input::pad_button_down(PadButton b) const {
    for (const Pad& p : pads_)
        if (p.buttons.down(static_cast<std::size_t>(b))) return true;
    return false;
}

bool Input::pad_button_up(PadButton b) const {
    // A pad removed in this frame is already out of pads_, so its final releases are found in
    // gone_.
    for (const auto* list : {&pads_, &gone_})
        for (const Pad& p : *list)
            if (p.buttons.up(static_cast<std::size_t>(b))) return true;
    return false;
}

// The pad pushed furthest wins, with its sign kept: with -0.8 on one pad and 0.5 on another the
// result is -0.8. On a tie the earlier pad wins.
float Input::pad_axis(PadAxis a) const {
    auto i = static_cast<std::size_t>(a);
    if (i >= static_cast<std::size_t>(PadAxis::Count)) return 0.0f;
    float best = 0.0f;
    for (const Pad& p : pads_)
        if (std::abs(p.axes[i]) > std::abs(best)) best = p.axes[i];
    return best;
}

// A slot is a position in pads_, not a pad id. When a pad is removed, the pads after it move down
// one slot. A slot without a pad reads as not pressed.
bool Input::pad_button_on(int slot, PadButton b) const {
    const auto i = static_cast<std::size_t>(slot);
    return slot >= 0 && i < pads_.size() && pads_[i].buttons.held(static_cast<std::size_t>(b));
}

bool Input::pad_button_down_on(int slot, PadButton b) const {
    const auto i = static_cast<std::size_t>(slot);
    return slot >= 0 && i < pads_.size() && pads_[i].buttons.down(static_cast<std::size_t>(b));
}

float Input::pad_axis_on(int slot, PadAxis a) const {
    const auto i = static_cast<std::size_t>(slot);
    const auto k = static_cast<std::size_t>(a);
    if (slot < 0 || i >= pads_.size() || k >= static_cast<std::size_t>(PadAxis::Count)) return 0.0f;
    return pads_[i].axes[k];
}

void Input::rumble(float strength, double seconds) {
    // A bad request is ignored and leaves a pending rumble as it was.
    if (!std::isfinite(strength) || !std::isfinite(seconds) || seconds <= 0.0) return;
    // The latest request replaces one not yet taken; they don't add up.
    rumble_ = Rumble{std::clamp(strength, 0.0f, 1.0f), seconds};
    last_rumble_ = rumble_;
}

// Hands over the pending rumble and empties it, so each request is taken once. last_rumble_ keeps
// its value.
std::optional<Input::Rumble> Input::take_rumble() {
    return std::exchange(rumble_, std::nullopt);
}

// The pointer goes into touches_, so adding or erasing a touch can invalidate it. It also finds
// touches that ended this frame, which apply relies on to hold back a new press.
Touch* Input::find(int finger) {
    for (auto& t : touches_)
        if (t.finger_id == finger) return &t;
    return nullptr;
}

Input::Pad* Input::find_pad(int pad) {
    for (auto& p : pads_)
        if (p.id == pad) return &p;
    return nullptr;
}

// ---- the frame ----

void Input::begin_frame() {
    // Touches that ended last frame are gone; the rest stand still until an
    // event says otherwise.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Cancelled;
                                  }),
                   touches_.end());
    // The delta is reset here because it sums up all of a frame's moves.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
    }
    keys_.new_frame();
    mouse_.new_frame();
    for (Pad& p : pads_) p.buttons.new_frame();
    // Pads removed last frame have had their one frame of up edges.
    gone_.clear();
    if (taping_) {
        // The first carried_ events were deferred by the last frame and already belong to its
        // tape, so only newer ones are copied. This must happen before the loop below empties the
        // queue and before the pending wheel and focus values are reset.
        taped_.events.assign(queue_.begin() + static_cast<std::ptrdiff_t>(carried_), queue_.end());
        taped_.wheel = wheel_pending_;
        taped_.focus_lost = focus_lost_pending_;
    }
    mouse_moved_ = false;
    wheel_ = wheel_pending_;
    wheel_pending_ = 0.0f;
    // Set before the events are applied, since removing a pad in the loop raises focus_lost_
    // again.
    focus_lost_ = focus_lost_pending_;
    focus_lost_pending_ = false;

    // Events of one finger (the mouse counts as its finger), one key or one
    // pad button form a stream. Once an event of a stream waits for the next
    // frame, every later event of that stream waits behind it, so nothing is
    // applied out of order.
    std::vector<int> blocked;
    std::deque<Event> deferred;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        int stream = stream_of(e);
        // The blocked test comes first, so apply never sees an event whose stream is already
        // waiting. For press, release, press of one key, the press is applied, the release is
        // refused and the second press waits unseen.
        if (std::find(blocked.begin(), blocked.end(), stream) != blocked.end() || !apply(e)) {
            deferred.push_back(e);
            if (std::find(blocked.begin(), blocked.end(), stream) == blocked.end())
                blocked.push_back(stream);
        } else {
            // Runs after apply, because note_device reads mouse_moved_ and the pad list as the
            // event left them. A deferred event counts only in the frame it takes effect.
            note_device(e);
        }
    }
    // The deferred events keep their order and come first next frame, ahead of new ones.
    queue_ = std::move(deferred);
    carried_ = queue_.size();
}

int Input::stream_of(const Event& e) {
    switch (e.type) {
        case Event::KeyDown:
        case Event::KeyUp:
            return -1 - static_cast<int>(e.key);
        case Event::MouseDown:
        case Event::MouseUp:
        case Event::MouseMove:
            return mouse_finger_id;
        case Event::PadAdded:
        case Event::PadRemoved:
        case Event::PadButtonDown:
        case Event::PadButtonUp:
        case Event::PadAxisMove: {
            // One stream per pad button; the pad's own events and its axes
            // share the pad's first slot.
            const bool button = e.type == Event::PadButtonDown || e.type == Event::PadButtonUp;
            // Pad 0's own stream is -1000 and its button 0 is -1001; pad 1 starts at -1064. The 21
            // named buttons use offsets 1 to 21, so a block of 64 keeps neighbouring pads apart.
            return kPadStreams - e.finger * 64 - (button ? 1 + e.button : 0);
        }
        default:
            return e.finger;
    }
}

void Input::note_device(const Event& e) {
    auto pad_used = [&] {
        last_device_ = InputDevice::Pad;
        if (const Pad* p = find_pad(e.finger)) pad_family_ = p->family;
    };
    switch (e.type) {
        case Event::TouchDown:
            last_device_ = InputDevice::Touch;
            break;
        case Event::KeyDown:
            last_device_ = InputDevice::Keys;
            break;
        case Event::MouseDown:
            last_device_ = InputDevice::Mouse;
            break;
        case Event::MouseMove:
            // A move event that repeats the old position doesn't take the role of last device away
            // from a key or a pad.
            if (mouse_moved_) last_device_ = InputDevice::Mouse;
            break;
        case Event::PadAdded:
            // Connecting a pad updates the family but not the last device, as nobody has pressed
            // anything on it yet.
            if (const Pad* p = find_pad(e.finger)) pad_family_ = p->family;
            break;
        case Event::PadButtonDown:
            pad_used();
            break;
        case Event::PadAxisMove:
            // A resting stick drifts a little; only a real push counts.
            if (std::abs(e.value) >= 0.5f) pad_used();
            break;
        default:
            break;
    }
}

bool Input::apply_pad(const Event& e) {
    Pad* pad = find_pad(e.finger);
    switch (e.type) {
        case Event::PadAdded:
            // A second add for a known id is ignored, so its held buttons and axes survive.
            if (!pad) pads_.push_back(Pad{e.finger, e.family});
            return true;
        case Event::PadRemoved:
            if (!pad) return true;
            pad->buttons.release_all();
            // Copied with its up edges before the erase, which leaves the pad pointer invalid.
            gone_.push_back(*pad);
            pads_.erase(pads_.begin() + (pad - pads_.data()));
            // Losing a pad is reported in the same way as losing focus, for this frame only.
            focus_lost_ = true;
            return true;
        case Event::PadButtonDown:
            // An event for an unknown pad counts as handled, so a late event of a removed pad is
            // dropped and doesn't wait in the queue.
            return !pad || pad->buttons.press(static_cast<std::size_t>(e.button));
        case Event::PadButtonUp:
            return !pad || pad->buttons.release(static_cast<std::size_t>(e.button));
        case Event::PadAxisMove:
            if (pad && e.button >= 0 && e.button < static_cast<int>(PadAxis::Count))
                pad->axes[e.button] = e.value;
            return true;
        default:
            return true;
    }
}

// True means the event is finished with, which includes events that were dropped because they had
// nothing to act on.
bool Input::apply(const Event& e) {
    // Returns false when the event must wait for the next frame: a release in
    // the frame of its press (every touch gets a Began frame and every key
    // press a key_down frame), or a new press of a finger released this frame.
    auto ended = [](const Touch* t) {
        return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled);
    };
    auto touch_down = [&](int finger, glm::vec2 p) {
        Touch* t = find(finger);
        // The ended touch stays in the list until the next begin_frame. Waiting for that keeps two
        // touches with the same finger id from existing at once.
        if (ended(t)) return false;
        if (t) {  // already down (a repeated press event): it is the same touch
            t->delta += p - t->position;
            t->position = p;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        }
        touches_.push_back({finger, p, {0, 0}, TouchPhase::Began});
        return true;
    };
    auto touch_move = [&](int finger, glm::vec2 p) {
        Touch* t = find(finger);
        if (!t || ended(t)) return true;  // a move of no held finger means nothing
        // Several moves in one frame add up: from x = 100 to 110 and then 115 gives a delta of 15.
        // The phase stays Began in a touch's first frame, so a quick move can't hide the press.
        t->delta += p - t->position;
        t->position = p;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return true;
    };
    auto touch_up = [&](int finger, bool cancel) {
        Touch* t = find(finger);
        if (!t || ended(t)) return true;  // nothing held: dropped
        if (t->phase == TouchPhase::Began) return false;
        t->phase = cancel ? TouchPhase::Cancelled : TouchPhase::Ended;
        return true;
    };
    const auto left = static_cast<std::size_t>(MouseButton::Left);
    switch (e.type) {
        case Event::TouchDown:
            return touch_down(e.finger, e.pos);
        case Event::TouchMove:
            return touch_move(e.finger, e.pos);
        case Event::TouchUp:
            return touch_up(e.finger, false);
        case Event::TouchCancel:
            return touch_up(e.finger, true);
        case Event::KeyDown:
            return keys_.press(index(e.key));
        case Event::KeyUp:
            return keys_.release(index(e.key));
        case Event::MouseDown: {
            const glm::vec2 at = e.has_pos ? e.pos : mouse_position_;
            if (static_cast<std::size_t>(e.button) != left) {
                // The position is stored only once the button accepts the event, so a deferred
                // press doesn't move the pointer early.
                if (!mouse_.press(static_cast<std::size_t>(e.button))) return false;
                mouse_position_ = at;
                return true;
            }
            // Both the touch and the button must be past their release, so that the two start
            // their new press in the same frame.
            if (ended(find(mouse_finger_id)) || mouse_.up(left)) return false;
            mouse_position_ = at;
            // The result can be ignored: with no up edge, press refuses only when the button
            // already went down this frame, and then it is held anyway.
            mouse_.press(left);
            return touch_down(mouse_finger_id, at);
        }
        case Event::MouseUp: {
            const glm::vec2 at = e.has_pos ? e.pos : mouse_position_;
            if (static_cast<std::size_t>(e.button) != left) {
                if (!mouse_.release(static_cast<std::size_t>(e.button))) return false;
                mouse_position_ = at;
                return true;
            }
            if (Touch* t = find(mouse_finger_id); t && t->phase == TouchPhase::Began) return false;
            if (mouse_.down(left)) return false;
            mouse_position_ = at;
            // Moves the touch to the release point first, so its last delta includes the final
            // stretch. This must come before release, which clears held.
            if (mouse_.held(left)) touch_move(mouse_finger_id, at);
            mouse_.release(left);
            return touch_up(mouse_finger_id, false);
        }
        case Event::MouseMove:
            // Compared before the new position is stored, or the two would always be equal.
            if (e.pos != mouse_position_) mouse_moved_ = true;
            mouse_position_ = e.pos;
            // Without the left button the mouse only hovers: its position changes, but no touch
            // moves.
            if (mouse_.held(left)) touch_move(mouse_finger_id, e.pos);
            return true;
        default:
            return apply_pad(e);
    }
}

}  // namespace engine
