#include "engine/input/Input.hpp"

#include <algorithm>

namespace engine {

Key key_from_name(std::string_view n) {
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter},
        {"w", Key::W},           {"a", Key::A},         {"s", Key::S},
        {"d", Key::D},           {"up", Key::Up},       {"down", Key::Down},
        {"left", Key::Left},     {"right", Key::Right}, {"f3", Key::F3},
        {"f11", Key::F11},       {"f12", Key::F12},     {"tab", Key::Tab},
        {"shift", Key::Shift},
    };
    for (auto& [name, key] : names)
        if (name == n) return key;
    return Key::Unknown;
}

void Input::push_touch_down(int f, glm::vec2 p) {
    queue_.push_back({Event::TouchDown, f, p});
}
void Input::push_touch_move(int f, glm::vec2 p) {
    queue_.push_back({Event::TouchMove, f, p});
}
void Input::push_touch_up(int f, bool cancelled) {
    queue_.push_back({cancelled ? Event::TouchCancel : Event::TouchUp, f, {}});
}
void Input::push_key(Key k, bool down) {
    queue_.push_back({down ? Event::KeyDown : Event::KeyUp, 0, {}, k});
}
void Input::push_mouse_button(bool down, glm::vec2 p) {
    queue_.push_back({down ? Event::MouseDown : Event::MouseUp, 0, p});
}
void Input::push_mouse_move(glm::vec2 p) {
    queue_.push_back({Event::MouseMove, 0, p});
}

Touch* Input::find(int finger) {
    for (auto& t : touches_)
        if (t.finger_id == finger) return &t;
    return nullptr;
}

void Input::begin_frame() {
    // Touches that ended last frame are gone; the rest stand still until an
    // event says otherwise.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Cancelled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    mouse_down_ = false;
    focus_lost_ = focus_lost_pending_;
    focus_lost_pending_ = false;

    // Events of one finger (the mouse counts as its finger) or one key form a
    // stream. Once an event of a stream waits for the next frame, every later
    // event of that stream waits behind it, so nothing is applied out of order.
    std::vector<int> blocked;
    std::deque<Event> deferred;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        int stream = stream_of(e);
        if (std::find(blocked.begin(), blocked.end(), stream) != blocked.end() || !apply(e)) {
            deferred.push_back(e);
            if (std::find(blocked.begin(), blocked.end(), stream) == blocked.end())
                blocked.push_back(stream);
        }
    }
    queue_ = std::move(deferred);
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
        default:
            return e.finger;
    }
}

bool Input::apply(const Event& e) {
    // Returns false when the event must wait for the next frame: a release in
    // the frame of its press (every touch gets a Began frame and every key
    // press a key_down frame), or a new press of a finger released this frame.
    auto ended = [](const Touch* t) {
        return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled);
    };
    auto touch_down = [&](int finger, glm::vec2 p) {
        Touch* t = find(finger);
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
            if (down_[index(e.key)] || up_[index(e.key)]) return false;
            if (!held_[index(e.key)]) down_[index(e.key)] = true;
            held_[index(e.key)] = true;
            return true;
        case Event::KeyUp:
            if (down_[index(e.key)]) return false;  // let the press be seen for one frame
            if (held_[index(e.key)]) up_[index(e.key)] = true;
            held_[index(e.key)] = false;
            return true;
        case Event::MouseDown:
            if (ended(find(mouse_finger_id))) return false;
            mouse_position_ = e.pos;
            if (!mouse_held_) mouse_down_ = true;
            mouse_held_ = true;
            return touch_down(mouse_finger_id, e.pos);
        case Event::MouseUp:
            if (Touch* t = find(mouse_finger_id); t && t->phase == TouchPhase::Began) return false;
            mouse_position_ = e.pos;
            if (mouse_held_) touch_move(mouse_finger_id, e.pos);
            mouse_held_ = false;
            return touch_up(mouse_finger_id, false);
        case Event::MouseMove:
            mouse_position_ = e.pos;
            if (mouse_held_) touch_move(mouse_finger_id, e.pos);
            return true;
    }
    return true;
}

}  // namespace engine
