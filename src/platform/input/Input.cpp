#include "platform/input/Input.hpp"

#include <algorithm>

namespace engine {

Key key_from_name(std::string_view n) {
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter}, {"w", Key::W},
        {"a", Key::A},           {"s", Key::S},         {"d", Key::D},         {"up", Key::Up},
        {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right}, {"f11", Key::F11},
        {"f12", Key::F12},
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

    std::deque<Event> deferred;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        apply(e, deferred);
    }
    queue_ = std::move(deferred);
}

void Input::apply(const Event& e, std::deque<Event>& deferred) {
    // Once one event is deferred, later events of the same kind wait too, so
    // their order is kept.
    auto touch_down = [&](int finger, glm::vec2 p) {
        if (Touch* t = find(finger)) {
            t->position = p;  // already down: treat as a move
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        }
        touches_.push_back({finger, p, {0, 0}, TouchPhase::Began});
    };
    auto touch_move = [&](int finger, glm::vec2 p) {
        Touch* t = find(finger);
        if (!t) return;
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) {
            deferred.push_back(e);
            return;
        }
        t->delta += p - t->position;
        t->position = p;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    };
    auto touch_up = [&](int finger, bool cancel) {
        Touch* t = find(finger);
        if (!t) return;
        // A press and its release in one frame: the press is seen first, the
        // release in the next frame, so every touch has a Began frame.
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
            t->phase == TouchPhase::Cancelled) {
            deferred.push_back(e);
            return;
        }
        t->phase = cancel ? TouchPhase::Cancelled : TouchPhase::Ended;
    };
    switch (e.type) {
        case Event::TouchDown:
            touch_down(e.finger, e.pos);
            break;
        case Event::TouchMove:
            touch_move(e.finger, e.pos);
            break;
        case Event::TouchUp:
            touch_up(e.finger, false);
            break;
        case Event::TouchCancel:
            touch_up(e.finger, true);
            break;
        case Event::KeyDown:
            if (down_[index(e.key)] || up_[index(e.key)]) {
                deferred.push_back(e);
                break;
            }
            if (!held_[index(e.key)]) down_[index(e.key)] = true;
            held_[index(e.key)] = true;
            break;
        case Event::KeyUp:
            if (down_[index(e.key)]) {  // let the press be seen for one frame
                deferred.push_back(e);
                break;
            }
            if (held_[index(e.key)]) up_[index(e.key)] = true;
            held_[index(e.key)] = false;
            break;
        case Event::MouseDown:
            mouse_position_ = e.pos;
            if (!mouse_held_) mouse_down_ = true;
            mouse_held_ = true;
            touch_down(mouse_finger_id, e.pos);
            break;
        case Event::MouseUp:
            if (Touch* t = find(mouse_finger_id); t && t->phase == TouchPhase::Began) {
                deferred.push_back(e);
                break;
            }
            mouse_position_ = e.pos;
            mouse_held_ = false;
            touch_up(mouse_finger_id, false);
            break;
        case Event::MouseMove:
            mouse_position_ = e.pos;
            if (mouse_held_) touch_move(mouse_finger_id, e.pos);
            break;
    }
}

}  // namespace engine
