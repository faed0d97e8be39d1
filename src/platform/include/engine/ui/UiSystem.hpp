// SPDX-License-Identifier: MIT
#pragma once
// The UI event system and the UI's frame work.
//
// begin_frame (right after Input): routes every touch. A touch that begins
// goes to the topmost raycast target under it, or the nearest object above
// that target with a pointer handler (a button, toggle, slider or a
// behaviour deriving from PointerHandler); the press then stays with that
// object: drags while it moves (also outside the element) and the release,
// plus a click when it ends over the same element. Each finger is routed
// on its own.
//
// The element the mouse pointer rests on is marked hovered (its tint
// brightens) while it could take a press; a touch ends the hover, as a
// finger has no pointer between presses.
//
// Then the keyboard's (and a pad's) navigation requests move the focus
// (FocusNavigator.hpp); a press on a focusable element focuses it too. A
// card that scrolls (RectTransform::scroll_to_fit) keeps the focused
// element and the next one along on screen, unless the wheel, a drag or a
// finger chose what shows since the keys last moved; the wheel
// scrolls the card under the pointer, and a drag that starts on it where
// nothing takes presses scrolls it too.
// A key or pad press only presses an element that was already on screen
// when the press began; and when the game used that device's keys (see
// note_game_press) in the last press_guard_seconds before an element came
// up, its presses reach the element only from press_guard_seconds after:
// a player still firing when a panel appears does not press its button.
//
// end_frame: builds the frame's UI draw list (quads in screen pixels, in
// drawing order), with the focus outline on top. Also the UiProbe of the
// scenario runner and the dump.
// Everything but drawing works headless (no GL).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/core/UiProbe.hpp"
#include "engine/render/UiDrawList.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/Navigation.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Canvas;
class GameObject;
class Selectable;
class World;

class UiSystem : public Subsystem, public UiProbe {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void begin_frame() override;
    void end_frame() override;
    void before_scene_load() override;

    // Every raycast target under a screen point, topmost first: canvases by
    // sort order (higher first), then later in the hierarchy first (children
    // over their parent, later siblings over earlier ones). Skips inactive
    // objects, disabled canvases and graphics, graphics that are not raycast
    // targets, and elements under a panel group that does not block
    // raycasts (a transparent group that blocks still counts).
    std::vector<GameObject*> hit_test(glm::vec2 screen_px) const;

    // The object a pointer id is pressing now, or null.
    GameObject* pressed_object(int pointer_id) const;

    // An element a press could reach now: active, visible, its own pointer
    // handler, and on top at its centre (focus candidates also have that
    // centre on the screen, or sit on a card that scrolls).
    struct Interactive {
        GameObject* object = nullptr;
        glm::vec4 rect{0.0f};  // x, y, w, h in screen pixels
        // An interactable, navigable selectable: it can take the focus.
        Selectable* focusable = nullptr;
    };
    // In drawing order (topmost last).
    std::vector<Interactive> interactive_elements() const;
    std::vector<FocusCandidate> focus_candidates() const;

    // The element under the mouse pointer that a click would press, or null.
    GameObject* hovered() const { return hovered_.get(); }

    // The focused element, or null (nothing on screen can take the focus).
    GameObject* focused() const { return focus_.focused(); }
    // Moves the focus there; it stays only if the element can take it.
    void set_focus(GameObject* object) {
        focus_.focus(object);
        looked_away_ = false;
    }
    // Applies a request now, as the frame does with the keyboard's.
    void navigate(NavCommand command);
    // This frame's keys or pad pressed an element (or went back to one):
    // that press was the UI's, and game code reading the same key leaves it
    // alone. Set in begin_frame, so frame hooks see it.
    bool took_press() const { return took_press_; }
    // Seconds of real time on each side of an element coming up (see above).
    static constexpr double press_guard_seconds = 0.5;
    enum class PressDevice { Keyboard, Pad };
    // Game code used this device's keys this frame (a shot, a held fire
    // key), for the press guard. A press the UI took is not the game's.
    void note_game_press(PressDevice device);
    // While held, keys and pads neither move nor press the focus (a page
    // waiting for a key to bind takes every key for itself); fingers and
    // the mouse still press. A scene load lets go.
    void hold_navigation(bool held) { navigation_held_ = held; }
    bool navigation_held() const { return navigation_held_; }

    // The player's interface size: every canvas's scale is multiplied by it
    // (1 = as laid out). Kept in 0.5..2.
    void set_ui_scale(float scale);
    float ui_scale() const { return ui_scale_; }

    // UiProbe.
    std::optional<UiElementInfo> find_visible(std::string_view name) override;
    std::vector<UiElementInfo> describe_all() override;

    // The draw list of the last end_frame (own list unless an output list
    // was set), and building one on demand. end_frame only marks the list
    // out of date: it is built at the first read after it (settle_draw_list
    // for a reader of the output list), so a run that draws nothing lays
    // out no text.
    const UiDrawList& draw_list() const {
        settle_draw_list();
        return output_ ? *output_ : own_list_;
    }
    void set_output(UiDrawList* list) { output_ = list; }
    void settle_draw_list() const;
    void build_draw_list(UiDrawList& out) const;

    // Canvases register themselves when they attach.
    std::uint64_t add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);

private:
    struct Node {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        RectLayout layout;
        PanelGroup::State group;
        bool active = false;
        GameObject* handler = nullptr;  // handler_for(object), found on the walk down
        bool raycast_target = false;    // an enabled graphic that takes presses
    };
    struct Press {
        int pointer_id = 0;
        Ref<GameObject> target;
        glm::vec2 press_position{0.0f};
        glm::vec2 last_position{0.0f};
    };

    // Every element in drawing order (bottom first).
    std::vector<Node> collect(bool include_inactive) const;
    void visit(GameObject& object, Canvas& canvas, const RectLayout& parent,
               PanelGroup::State group, GameObject* parent_handler, bool include_inactive,
               std::vector<Node>& out) const;
    UiElementInfo info(const Node& node) const;
    // The object that handles presses on `hit`: itself or its nearest
    // ancestor (up to the canvas) with an enabled pointer handler.
    static GameObject* handler_for(GameObject* hit);
    static bool handles_presses(const GameObject& object);
    template <class F>
    static void deliver(GameObject& target, F&& call);
    void release(Press& press, glm::vec2 position, bool cancelled);
    void update_hover(const Input& input);
    // Scrolls the cards: to the focus, by the wheel and by scroll drags.
    void scroll_cards(const Input& input);
    // The topmost scrolling card under a screen point, or null.
    RectTransform* scroller_at(glm::vec2 screen_px) const;
    // The focus outline around the focused element, drawn last.
    void draw_focus(const std::vector<Node>& nodes, UiDrawList& out) const;

    World& world_;
    std::vector<Canvas*> canvases_;
    std::uint64_t next_sequence_ = 1;
    std::vector<Press> presses_;
    mutable UiDrawList own_list_;
    UiDrawList* output_ = nullptr;
    mutable bool list_stale_ = false;
    FocusNavigator focus_;
    StickNavigation stick_;  // the pad's left stick moves the focus one step a push
    bool took_press_ = false;
    Ref<GameObject> hovered_;
    bool pointer_seen_ = false;  // the mouse moved since the last touch
    // When each focus candidate came up, for the press guard.
    struct Shown {
        Ref<GameObject> object;
        double since = 0.0;       // real time
        std::uint64_t frame = 0;  // frame count
    };
    std::vector<Shown> shown_;
    // Per PressDevice: the last real time the game noted a press.
    std::array<double, 2> game_use_;
    void note_shown(const std::vector<FocusCandidate>& candidates);
    bool press_reaches(const GameObject* focused, bool by_keys, bool by_pad) const;
    bool navigation_held_ = false;
    float ui_scale_ = 1.0f;
    // A finger dragging a card that scrolls.
    struct ScrollDrag {
        int pointer_id = 0;
        Ref<RectTransform> card;
        float last_y = 0.0f;  // screen pixels
    };
    std::vector<ScrollDrag> scroll_drags_;
    // The screen size and interface size the cards last followed the focus at.
    glm::vec3 followed_view_{0.0f};
    // The wheel, a drag or a finger chose what shows since the keys last moved.
    bool looked_away_ = false;
};

}  // namespace engine
