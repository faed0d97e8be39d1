// SPDX-License-Identifier: MIT
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

// The use times start at minus infinity, so a device the game has never noted holds back no press
// in press_reaches().
UiSystem::UiSystem(World& world) : world_(world) {
    world_.set_ui_probe(this);
    game_use_.fill(-std::numeric_limits<double>::infinity());
}

UiSystem::~UiSystem() {
    // Another system may have registered since; its entry must stay.
    if (world_.ui_probe() == this) world_.set_ui_probe(nullptr);
}

// Keeps a plain pointer, so the canvas must be taken out with remove_canvas() before it dies. The
// number returned grows with each call and settles the order of canvases with equal sort_order.
std::uint64_t UiSystem::add_canvas(Canvas& canvas) {
    canvases_.push_back(&canvas);
    return next_sequence_++;
}

void UiSystem::remove_canvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

// ---- layout walk ----

void UiSystem::visit(GameObject& object, Canvas& canvas, const RectLayout& parent,
                     PanelGroup::State group, GameObject* parent_handler, bool include_inactive,
                     std::vector<Node>& out) const {
    // Depth first, parents before children, so out is in drawing order and later nodes lie on top.
    // hit_test() and the other searches depend on this when they walk it backwards.
    if (!include_inactive && !object.active_in_hierarchy()) return;
    bool is_root = &canvas.game_object() == &object;
    RectLayout layout = parent;
    auto* rt = object.get_component<RectTransform>();
    // group is a copy, so what is combined here reaches this object and its children but not its
    // siblings. Alpha multiplies: 0.5 inside 0.5 gives 0.25. The two flags can only be switched
    // off on the way down.
    object.for_each_component<PanelGroup>([&](PanelGroup* g) {
        if (!g->enabled()) return;
        group.alpha *= g->alpha;
        group.interactable = group.interactable && g->interactable;
        group.blocks_raycasts = group.blocks_raycasts && g->blocks_raycasts;
    });
    bool target = false;
    object.for_each_component<Graphic>(
        [&](Graphic* g) { target = target || (g->enabled() && g->raycast_target); });
    const bool handles = handles_presses(object);
    // The nearest object at or above this one that takes presses, handed down during the walk;
    // handler_for() finds the same by walking up. It does not cross the canvas root.
    GameObject* handler = handles ? &object : (is_root ? nullptr : parent_handler);
    if (is_root)
        layout = canvas.root_layout();
    else if (rt)
        layout = rt->layout_in(parent);
    // An object without a rectangle gets no node, but its children still receive the parent's
    // layout, the group and the handler.
    if (is_root || rt) {
        Node n;
        n.object = &object;
        n.canvas = &canvas;
        n.layout = layout;
        n.group = group;
        n.active = object.active_in_hierarchy() && canvas.enabled();
        n.handler = handler;
        n.raycast_target = target;
        out.push_back(n);
    }
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->game_object();
        if (c.get_component<Canvas>()) continue;  // a nested canvas is a root of its own
        visit(c, canvas, layout, group, handler, include_inactive, out);
    }
}

// Nodes of all canvases from bottom to top. The list of canvases is copied before sorting, so
// canvases_ keeps its order.
std::vector<UiSystem::Node> UiSystem::collect(bool include_inactive) const {
    std::vector<Canvas*> order = canvases_;
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return a->sequence() < b->sequence();
    });
    std::vector<Node> out;
    for (Canvas* c : order) {
        if (!include_inactive && !c->is_active_and_enabled()) continue;
        visit(c->game_object(), *c, c->root_layout(), {}, nullptr, include_inactive, out);
    }
    return out;
}

// ---- hit test and routing ----

namespace {
// Left and top edges count as inside, right and bottom ones do not, as in
// RectTransform::contains_screen_point().
bool inside(glm::vec4 r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}
}  // namespace

// Objects under the point, topmost first. They need not handle presses: callers pass the front one
// to handler_for(), so a plain graphic on top covers a button behind it. Alpha plays no part here,
// only blocks_raycasts does.
std::vector<GameObject*> UiSystem::hit_test(glm::vec2 px) const {
    std::vector<GameObject*> hits;
    std::vector<Node> nodes = collect(false);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Node& n = *it;
        if (!n.active || !n.group.blocks_raycasts || !n.raycast_target) continue;
        if (inside(n.canvas->to_screen_rect(n.layout), px)) hits.push_back(n.object);
    }
    return hits;
}

// Lists, in drawing order, the elements that a press at their centre would reach. The targets are
// gathered once, which spares a full layout walk for each element.
std::vector<UiSystem::Interactive> UiSystem::interactive_elements() const {
    const std::vector<Node> nodes = collect(false);
    struct Target {
        GameObject* handler;
        glm::vec4 rect;
    };
    std::vector<Target> targets;  // topmost first, as hit_test sees them
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->active && it->group.blocks_raycasts && it->raycast_target)
            targets.push_back({it->handler, it->canvas->to_screen_rect(it->layout)});
    std::vector<Interactive> out;
    for (const Node& n : nodes) {
        if (!n.active || n.group.alpha <= 0.0f || !n.group.blocks_raycasts) continue;
        // Keeps only objects that take presses themselves; a label inside a button has the button
        // as its handler and is skipped.
        if (n.handler != n.object) continue;
        const glm::vec4 r = n.canvas->to_screen_rect(n.layout);
        const glm::vec2 centre{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
        auto top = std::find_if(targets.begin(), targets.end(),
                                [&](const Target& t) { return inside(t.rect, centre); });
        // Handlers are compared rather than objects, so a button's own label over its centre does
        // not count as covering it.
        if (top == targets.end() || top->handler != n.object) continue;
        Interactive e{n.object, r, nullptr};
        auto* sel = n.object->get_component<Selectable>();
        // An element that fails this is still listed as one that can be pressed, but with a null
        // focusable, and focus_candidates() skips it.
        if (sel && sel->navigable && sel->interactable && sel->enabled() && n.group.interactable)
            e.focusable = sel;
        out.push_back(e);
    }
    return out;
}

namespace {
// The card that scrolls with the element, or null.
const GameObject* scrolling_card(const GameObject& o) {
    // Starts at the parent, so a card does not count as scrolling itself, and a card that fits its
    // band is passed over.
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (auto* rt = t->game_object().get_component<RectTransform>();
            rt && rt->scroll_to_fit && rt->scroll_range() > 0.0f)
            return &t->game_object();
    return nullptr;
}

bool in_line(const GameObject& a, const GameObject& b) {  // one above the other, or the same
    for (const Transform* t = &a.transform(); t; t = t->parent())
        if (t == &b.transform()) return true;
    for (const Transform* t = &b.transform(); t; t = t->parent())
        if (t == &a.transform()) return true;
    return false;
}
}  // namespace

std::vector<FocusCandidate> UiSystem::focus_candidates() const {
    // Off the screen, no finger could press it, nor should a key, unless
    // its card scrolls it into view when it takes the focus and nothing
    // covers the card where the element would come in.
    const glm::vec2 size = glm::vec2(world_.screen_size());
    const glm::vec4 screen(0.0f, 0.0f, size);
    std::vector<FocusCandidate> out;
    for (const Interactive& e : interactive_elements()) {
        if (!e.focusable) continue;
        const glm::vec2 centre{e.rect.x + e.rect.z * 0.5f, e.rect.y + e.rect.w * 0.5f};
        bool reach = inside(screen, centre);
        if (!reach)
            if (const GameObject* card = scrolling_card(*e.object)) {
                // The centre is pulled to the nearest point at least a pixel inside the screen,
                // about where scrolling would bring the element in: on 1280 x 720, a centre at
                // (640, 900) is tested at (640, 719).
                const std::vector<GameObject*> hits =
                    hit_test(glm::clamp(centre, glm::vec2(1.0f), size - 1.0f));
                reach = hits.empty() || in_line(*hits.front(), *card);
            }
        if (reach) out.push_back({e.object, e.focusable, e.rect});
    }
    return out;
}

// Runs one command at once, without the checks begin_frame() makes for navigation_held_ and for
// presses that come too early.
void UiSystem::navigate(NavCommand command) {
    const std::vector<FocusCandidate> candidates = focus_candidates();
    focus_.refresh(candidates);
    focus_.apply(command, candidates);
}

bool UiSystem::handles_presses(const GameObject& o) {
    // A quick way out for the many objects without a handler; the loop then looks for one that is
    // active and enabled, since the first found may be switched off.
    if (!o.get_component<PointerHandler>()) return false;
    for (auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->is_active_and_enabled()) return true;
    return false;
}

// Accepts null. The canvas object itself is tried before the walk stops, so a press inside a
// nested canvas does not reach the one around it.
GameObject* UiSystem::handler_for(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->game_object();
        if (handles_presses(o)) return &o;
        if (o.get_component<Canvas>()) break;
    }
    return nullptr;
}

template <class F>
void UiSystem::deliver(GameObject& target, F&& call) {
    // Collected first: a handler may add or remove components.
    std::vector<PointerHandler*> handlers;
    // Tests enabled() and not the object's active state, because release() must reach an object
    // that was switched off while pressed.
    for (auto* c : target.get_components<Component>())
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->enabled()) handlers.push_back(h);
    for (PointerHandler* h : handlers) call(*h);
}

GameObject* UiSystem::pressed_object(int pointer_id) const {
    for (const Press& p : presses_)
        if (p.pointer_id == pointer_id) return p.target.get();
    return nullptr;
}

// Expects a press already taken out of presses_. A click follows only if the press was not
// cancelled, the target is still active and the topmost object under the release leads back to it.
void UiSystem::release(Press& press, glm::vec2 position, bool cancelled) {
    GameObject* target = press.target.get();
    if (!target) return;
    PointerEvent e{press.pointer_id, position, position - press.last_position,
                   press.press_position};
    // The release goes to the pressed object even if it was switched off,
    // so every press it saw also ends.
    deliver(*target, [&](PointerHandler& h) { h.on_pointer_up(e); });
    if (cancelled || !target->active_in_hierarchy()) return;
    // Tested after on_pointer_up, so a panel opened or closed by that handler is taken into
    // account.
    std::vector<GameObject*> hits = hit_test(position);
    if (!hits.empty() && handler_for(hits.front()) == target)
        deliver(*target, [&](PointerHandler& h) { h.on_pointer_click(e); });
}

// The order matters: touches first, then hover, then the focus on what the touch handlers left on
// screen, then key and pad commands, and last the scrolling, which follows the new focus.
void UiSystem::begin_frame() {
    Input* input = world_.system<Input>();
    if (!input) return;
    const std::vector<Touch>& touches = input->touches();
    // A press whose touch vanished without an end (input reset) is released.
    for (std::size_t i = 0; i < presses_.size();) {
        bool alive = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.finger_id == presses_[i].pointer_id;
        });
        if (alive) {
            ++i;
            continue;
        }
        // Copied and erased before any handler runs, so pressed_object() no longer reports this
        // press and a handler that changes presses_ cannot spoil the copy. The same is done
        // wherever a press ends.
        Press p = presses_[i];
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
        release(p, p.last_position, true);
    }
    for (const Touch& t : touches) {
        auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const Press& p) { return p.pointer_id == t.finger_id; });
        switch (t.phase) {
            case TouchPhase::Began: {
                if (it != presses_.end()) {  // a new press of a finger we still track
                    Press old = *it;
                    presses_.erase(it);
                    release(old, old.last_position, true);
                }
                // A finger can move in the frame it lands: the press belongs
                // where it landed, and the move follows as a drag.
                const glm::vec2 landed = t.position - t.delta;
                std::vector<GameObject*> hits = hit_test(landed);
                GameObject* target = hits.empty() ? nullptr : handler_for(hits.front());
                // A finger that lands on nothing pressable may still drag the card beneath it. One
                // that lands on a button never starts a scroll.
                if (!target) {
                    if (RectTransform* card = scroller_at(landed))
                        scroll_drags_.push_back({t.finger_id, card, landed.y});
                    break;
                }
                // Stored before the handlers run, so they can already find the press. The last
                // position is where the finger is now, so the landing move sent below is not
                // counted again in the next frame.
                presses_.push_back({t.finger_id, target, landed, t.position});
                PointerEvent e{t.finger_id, landed, {0, 0}, landed};
                deliver(*target, [&](PointerHandler& h) { h.on_pointer_down(e); });
                // Focused by a finger, it is in view where the finger chose
                // it: its card must not scroll from under the finger.
                if (auto* sel = target->get_component<Selectable>(); sel && sel->navigable) {
                    focus_.focus(target);
                    looked_away_ = true;
                }
                // on_pointer_down may have switched the target off, so it is checked again before
                // the drag.
                if (t.position != landed && target->active_in_hierarchy()) {
                    PointerEvent drag{t.finger_id, t.position, t.position - landed, landed};
                    deliver(*target, [&](PointerHandler& h) { h.on_drag(drag); });
                }
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                for (ScrollDrag& d : scroll_drags_) {
                    RectTransform* card = d.card.get();
                    if (!card || d.pointer_id != t.finger_id) continue;
                    // Pixels become card units, with the sign turned since screen y grows
                    // downwards: a finger going up 30 pixels on a canvas scale of 1.5 and a card
                    // scale of 1 scrolls by +20, and the card follows the finger.
                    const float moved = t.position.y - d.last_y;
                    d.last_y = t.position.y;
                    if (auto l = card->layout(); l && l->scale.y > 0.0f)
                        card->scroll_by(-moved / (card->canvas()->scale_factor() * l->scale.y));
                    looked_away_ = true;
                }
                if (it == presses_.end()) break;
                glm::vec2 delta = t.position - it->last_position;
                if (delta == glm::vec2(0.0f)) break;  // drags report movement only
                // Updated even when the target is inactive, so a target that comes back gets no
                // jump made of the moves it missed.
                it->last_position = t.position;
                GameObject* target = it->target.get();
                if (!target || !target->active_in_hierarchy()) break;
                PointerEvent e{t.finger_id, t.position, delta, it->press_position};
                deliver(*target, [&](PointerHandler& h) { h.on_drag(e); });
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                std::erase_if(scroll_drags_,
                              [&](const ScrollDrag& d) { return d.pointer_id == t.finger_id; });
                if (it == presses_.end()) break;
                Press p = *it;
                presses_.erase(it);
                if (t.position != p.last_position) {
                    // The last move arrived with the release: deliver it first.
                    GameObject* target = p.target.get();
                    if (target && target->active_in_hierarchy()) {
                        PointerEvent e{t.finger_id, t.position, t.position - p.last_position,
                                       p.press_position};
                        deliver(*target, [&](PointerHandler& h) { h.on_drag(e); });
                    }
                    // Keeps the release event from reporting the same movement a second time.
                    p.last_position = t.position;
                }
                release(p, t.position, t.phase == TouchPhase::Cancelled);
                break;
            }
        }
    }

    // After the touches, so the hover matches what their handlers left on screen.
    update_hover(*input);

    std::vector<NavCommand> commands, pad;
    read_key_navigation(*input, commands);
    read_pad_navigation(*input, pad);
    auto presses = [](const std::vector<NavCommand>& c) {
        return std::find(c.begin(), c.end(), NavCommand::Press) != c.end();
    };
    // Noted before the lists are merged, since press_reaches() judges each device by its own last
    // use.
    const bool key_press = presses(commands), pad_press = presses(pad);
    commands.insert(commands.end(), pad.begin(), pad.end());
    stick_.read({input->pad_axis(PadAxis::LeftX), input->pad_axis(PadAxis::LeftY)}, commands);
    // The stick is read even while navigation is held; only the resulting commands are thrown
    // away.
    if (navigation_held_) commands.clear();
    // Gathered after the touch handlers ran, so elements they showed or hid are already right.
    std::vector<FocusCandidate> candidates = focus_candidates();
    focus_.refresh(candidates);
    // Must come before the commands: press_reaches() refuses an element that is missing from
    // shown_.
    note_shown(candidates);
    took_press_ = false;
    if (!commands.empty()) looked_away_ = false;
    for (NavCommand c : commands) {
        // Drops this press only; commands after it still run.
        if (c == NavCommand::Press && !press_reaches(focus_.focused(), key_press, pad_press))
            continue;
        // apply() stands on the left of the ||, so it runs even when took_press_ is already true.
        took_press_ = focus_.apply(c, candidates) || took_press_;
        // A press may open or close a panel: the rest waits for the next look.
        if (c == NavCommand::Press || c == NavCommand::Back) break;
    }
    scroll_cards(*input);
}

void UiSystem::set_ui_scale(float scale) {
    // Finiteness is tested first because std::clamp would let a NaN through. Finite values end up
    // within 0.5 and 2.
    ui_scale_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
}

// The topmost card under the point that has something to scroll. It goes by the card's rectangle,
// so the card needs no graphic of its own.
RectTransform* UiSystem::scroller_at(glm::vec2 px) const {
    const std::vector<Node> nodes = collect(false);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* rt = it->object->get_component<RectTransform>();
        if (!it->active || !it->group.blocks_raycasts || !rt || !rt->scroll_to_fit) continue;
        if (rt->scroll_range() > 0.0f && inside(it->canvas->to_screen_rect(it->layout), px))
            return rt;
    }
    return nullptr;
}

void UiSystem::scroll_cards(const Input& input) {
    // Canvas units a wheel notch scrolls: about a row of a card.
    constexpr float kWheelStep = 60.0f;
    if (input.mouse_wheel() != 0.0f)
        if (RectTransform* card = scroller_at(input.mouse_position())) {
            // A positive wheel value lowers the scroll, towards the card's top.
            card->scroll_by(-input.mouse_wheel() * kWheelStep);
            looked_away_ = true;
        }
    // Not after the wheel, a drag or a finger chose where to look, until
    // the keys move the focus again or the screen changes.
    const glm::vec3 view(glm::vec2(world_.screen_size()), ui_scale_);
    // A new window size or UI scale changes the layout, so the focused element is brought back
    // into view even if the player had looked away. The view is stored before the early return, so
    // a change counts for one frame only.
    const bool resized = view != followed_view_;
    followed_view_ = view;
    if (looked_away_ && !resized) return;
    GameObject* f = focused();
    auto* frt = f ? f->get_component<RectTransform>() : nullptr;
    const auto fl = frt ? frt->layout() : std::nullopt;
    if (!fl) return;
    // Looks for the nearest card above the focused element that can scroll; only that one is
    // moved, even when cards are nested.
    for (Transform* t = f->transform().parent(); t; t = t->parent()) {
        auto* card = t->game_object().get_component<RectTransform>();
        if (!card || !card->scroll_to_fit || card->scroll_range() <= 0.0f) continue;
        const Transform* up = t->parent();
        const auto* band = up ? up->game_object().get_component<RectTransform>() : nullptr;
        const auto bl = band ? band->layout() : std::nullopt;
        if (!bl) return;
        // In canvas units, y up: the band the card scrolls in, and the
        // focused element with room for the next one above and below it.
        const float lo = bl->to_canvas(bl->local_min).y + RectTransform::scroll_margin;
        const float hi = bl->to_canvas(bl->local_max).y - RectTransform::scroll_margin;
        const float bottom = fl->to_canvas(fl->local_min).y, top = fl->to_canvas(fl->local_max).y;
        // An element 40 high in a band of 560 gets min(64, 260) = 64. One 500 high gets min(524,
        // 30) = 30: half the free space at most, so making room at one end does not push the other
        // out. One taller than the band gets 0.
        const float ahead =
            std::max(0.0f, std::min(top - bottom + 24.0f, (hi - lo - (top - bottom)) * 0.5f));
        // With hi at 580, top at 560 and ahead at 64 the card moves down by 44. Going down is a
        // negative scroll, as y points up here.
        if (top + ahead > hi)
            card->scroll_by(-(top + ahead - hi));
        else if (bottom - ahead < lo)
            card->scroll_by(lo - (bottom - ahead));
        return;
    }
}

// The mouse position counts only once the mouse has moved, and no longer after a real finger
// lands. Otherwise an element would stay lit under a pointer left behind by touch play.
void UiSystem::update_hover(const Input& input) {
    for (const Touch& t : input.touches())
        if (t.finger_id != Input::mouse_finger_id && t.phase == TouchPhase::Began)
            pointer_seen_ = false;
    if (input.mouse_moved()) pointer_seen_ = true;
    GameObject* now = nullptr;
    if (pointer_seen_) {
        std::vector<GameObject*> hits = hit_test(input.mouse_position());
        GameObject* target = hits.empty() ? nullptr : handler_for(hits.front());
        auto* sel = target ? target->get_component<Selectable>() : nullptr;
        if (sel && sel->is_interactable()) now = target;
    }
    if (now == hovered_.get()) return;
    if (GameObject* old = hovered_.get())
        if (auto* sel = old->get_component<Selectable>()) sel->set_hovered(false);
    hovered_ = now;
    // now is set only if it has a Selectable, so the result needs no check.
    if (now) now->get_component<Selectable>()->set_hovered(true);
}

// To be called when the game itself uses a press of this device. press_reaches() compares the time
// with the moment an element appeared.
void UiSystem::note_game_press(PressDevice device) {
    game_use_[static_cast<std::size_t>(device)] = world_.time().realtime;
}

// Builds the list anew each time: elements still shown keep their first time and frame, while one
// that went away and came back counts as new.
void UiSystem::note_shown(const std::vector<FocusCandidate>& candidates) {
    const Time& t = world_.time();
    std::vector<Shown> now;
    now.reserve(candidates.size());
    for (const FocusCandidate& c : candidates) {
        auto it = std::find_if(shown_.begin(), shown_.end(),
                               [&](const Shown& s) { return s.object.get() == c.object; });
        now.push_back(it != shown_.end() ? *it : Shown{c.object, t.realtime, t.frame_count});
    }
    shown_.swap(now);
}

bool UiSystem::press_reaches(const GameObject* focused, bool by_keys, bool by_pad) const {
    const Time& t = world_.time();
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&](const Shown& s) { return s.object.get() == focused; });
    // Up only from this frame: the press began before it could be seen.
    if (!focused || it == shown_.end() || it->frame == t.frame_count) return false;
    // Were the guard 0.5 s and the element up since 10.0, a game press at 9.2 would not matter,
    // but one at 9.8 would hold this device's presses back until 10.5, so hammering a game button
    // does not press a panel that has just opened.
    auto reaches = [&](PressDevice d) {
        const double used = game_use_[static_cast<std::size_t>(d)];
        return used < it->since - press_guard_seconds ||
               t.realtime >= it->since + press_guard_seconds;
    };
    // Either device is enough: a pad press gets through even while the keyboard is still held
    // back.
    return (by_keys && reaches(PressDevice::Keyboard)) || (by_pad && reaches(PressDevice::Pad));
}

void UiSystem::before_scene_load() {
    focus_.clear();
    scroll_drags_.clear();
    shown_.clear();
    navigation_held_ = false;
    std::vector<Press> old;
    // Swapped out first, so the handlers called below see an empty presses_ and cannot disturb the
    // loop. Each target gets its on_pointer_up but, being cancelled, no click.
    old.swap(presses_);
    for (Press& p : old) release(p, p.last_position, true);
}

// ---- probe ----

UiElementInfo UiSystem::info(const Node& n) const {
    UiElementInfo i;
    i.object = n.object;
    i.active = n.active;
    glm::vec4 r = n.canvas->to_screen_rect(n.layout);
    // At least one pixel each way, so the division below is valid for a window of no size. The
    // rectangle is given in shares of the screen: x 320 of 1280 is 0.25.
    glm::vec2 screen = glm::max(glm::vec2(world_.screen_size()), glm::vec2(1.0f));
    i.rect = {r.x / screen.x, r.y / screen.y, r.z / screen.x, r.w / screen.y};
    i.alpha = n.group.alpha;
    i.interactable = n.group.interactable;
    i.focused = n.object == focused();
    auto* sel = n.object->get_component<Selectable>();
    if (sel) i.interactable = i.interactable && sel->interactable && sel->enabled();
    if (auto* t = n.object->get_component<Text>()) {
        i.text = t->text;
    } else if (sel) {
        // A selectable without a Text of its own reports that of its first direct child that has
        // one; deeper ones are not searched.
        for (Transform* c : n.object->transform().children())
            if (auto* ct = c->game_object().get_component<Text>()) {
                i.text = ct->text;
                break;
            }
    }
    if (auto* img = n.object->get_component<Image>(); img && img->type == ImageType::Filled)
        i.fill = img->fill_amount;
    return i;
}

// Walks backwards, so the topmost of several objects with the same name is taken. Visible means
// active with an alpha above zero; it may still be covered or off the screen.
std::optional<UiElementInfo> UiSystem::find_visible(std::string_view name) {
    std::vector<Node> nodes = collect(false);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->active && it->group.alpha > 0.0f && it->object->name() == name) return info(*it);
    return std::nullopt;
}

// Includes inactive objects, so callers have to look at active.
std::vector<UiElementInfo> UiSystem::describe_all() {
    std::vector<UiElementInfo> out;
    for (const Node& n : collect(true)) out.push_back(info(n));
    return out;
}

// ---- drawing ----

void UiSystem::end_frame() {
    // Only marks the list. It is rebuilt by the first settle_draw_list() after this, and further
    // calls reuse it until the next frame ends.
    list_stale_ = true;
}

void UiSystem::settle_draw_list() const {
    if (!list_stale_) return;
    list_stale_ = false;
    // Writes straight into output_ when one is set, otherwise into the system's own list.
    UiDrawList& list = output_ ? *output_ : own_list_;
    list.clear();
    build_draw_list(list);
}

// Quads go out from back to front: nodes in the order of collect(), and on each object its
// graphics in component order.
void UiSystem::build_draw_list(UiDrawList& out) const {
    std::vector<GlyphQuad> glyphs;
    const std::vector<Node> nodes = collect(false);
    for (const Node& n : nodes) {
        if (!n.active || n.group.alpha <= 0.0f) continue;
        glm::vec4 rect = n.canvas->to_screen_rect(n.layout);
        glm::vec4 tint(1.0f);
        // Colours the graphics on the selectable's own object only; its children keep their
        // colours.
        if (auto* sel = n.object->get_component<Selectable>()) tint = sel->tint();
        for (Graphic* g : n.object->get_components<Graphic>()) {
            if (!g->enabled()) continue;
            glm::vec4 color = g->color * tint;
            color.a *= n.group.alpha;
            if (color.a <= 0.0f) continue;
            if (auto* img = dynamic_cast<Image*>(g)) {
                // Pixels for one unit of this element, its own and its parents' scales included,
                // so borders and text grow with it.
                const float ppu = n.layout.scale.y * n.canvas->scale_factor();
                for (const Image::Piece& piece : img->pieces(rect, ppu)) {
                    const glm::vec4 r = piece.rect;
                    if (r.z <= 0.0f || r.w <= 0.0f) continue;
                    UiQuad q;
                    q.corners[0] = {r.x, r.y};
                    q.corners[1] = {r.x + r.z, r.y};
                    q.corners[2] = {r.x + r.z, r.y + r.w};
                    q.corners[3] = {r.x, r.y + r.w};
                    q.uv = piece.uv;
                    q.color = color;
                    q.texture = img->sprite;
                    out.quads.push_back(std::move(q));
                }
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                if (text->text.empty()) continue;
                // One buffer serves all texts, so it is emptied before each to keep earlier glyphs
                // out.
                glyphs.clear();
                float ppu = n.layout.scale.y * n.canvas->scale_factor();
                TexturePtr atlas = text->layout_quads(rect, ppu, glyphs);
                for (const GlyphQuad& gq : glyphs) {
                    UiQuad q;
                    q.corners[0] = gq.min;
                    q.corners[1] = {gq.max.x, gq.min.y};
                    q.corners[2] = gq.max;
                    q.corners[3] = {gq.min.x, gq.max.y};
                    q.uv = gq.uv;
                    q.color = color;
                    q.texture = atlas;
                    q.alpha_mask = true;
                    out.quads.push_back(std::move(q));
                }
            }
        }
    }
    // Last, so that the outline lies over everything else.
    draw_focus(nodes, out);
}

void UiSystem::draw_focus(const std::vector<Node>& nodes, UiDrawList& out) const {
    GameObject* f = focused();
    if (!f) return;
    GameObject* frame = f;
    // A selectable may name another object to carry the outline. If that object is not visible, no
    // outline is drawn at all.
    if (auto* sel = f->get_component<Selectable>(); sel && sel->focus_frame.get())
        frame = sel->focus_frame.get();
    auto it = std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) {
        return n.object == frame && n.active && n.group.alpha > 0.0f;
    });
    if (it == nodes.end()) return;
    glm::vec4 r = it->canvas->to_screen_rect(it->layout);
    // Two rings outside the element: bright inside, dark outside, so the
    // outline reads on light and dark backgrounds alike.
    const float k = it->canvas->scale_factor();
    // Whole pixels and never under 2, so the rings stay sharp and visible on small canvases: a
    // scale of 0.5 gives 2, a scale of 1 gives 3.
    const float t = std::max(2.0f, std::round(3.0f * k));
    auto ring = [&](glm::vec4 rect, float width, glm::vec4 color) {
        // The corners belong to the top and bottom strips alone. If the strips overlapped, a
        // translucent ring would be darker at its corners.
        const glm::vec4 sides[4] = {
            {rect.x - width, rect.y - width, rect.z + 2 * width, width},   // top
            {rect.x - width, rect.y + rect.w, rect.z + 2 * width, width},  // bottom
            {rect.x - width, rect.y, width, rect.w},                       // left
            {rect.x + rect.z, rect.y, width, rect.w},                      // right
        };
        for (const glm::vec4& s : sides) {
            UiQuad q;
            q.corners[0] = {s.x, s.y};
            q.corners[1] = {s.x + s.z, s.y};
            q.corners[2] = {s.x + s.z, s.y + s.w};
            q.corners[3] = {s.x, s.y + s.w};
            q.uv = {0, 0, 1, 1};
            q.color = color;
            q.color.a *= it->group.alpha;  // fades with its panel
            out.quads.push_back(std::move(q));
        }
    };
    // At scale 1 the gap is 2 and the width 3, so the bright ring covers 2 to 5 pixels outside the
    // element and the dark one 5 to 8.
    const float gap = std::round(2.0f * k);
    glm::vec4 inner{r.x - gap, r.y - gap, r.z + 2 * gap, r.w + 2 * gap};
    ring(inner, t, {1.0f, 1.0f, 1.0f, 1.0f});
    glm::vec4 outer{inner.x - t, inner.y - t, inner.z + 2 * t, inner.w + 2 * t};
    ring(outer, t, {0.03f, 0.04f, 0.06f, 0.95f});
}

}  // namespace engine
