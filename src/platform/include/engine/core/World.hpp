// SPDX-License-Identifier: MIT
#pragma once
// The running game: every object, the frame loop, time, timed sequences,
// deferred destruction, scenes and the engine's subsystems.
//
// One frame (World::frame), numbered as in docs/architecture.md:
//   0. start hooks of behaviours created before this frame
//   1. subsystems' begin_frame (input applies queued events, UI routes pointers)
//   2. due fixed steps (0.02 s of scaled time each, none at time scale 0):
//      every physics-step hook, then subsystems' fixed_step (physics world
//      step and its contact/trigger hooks)
//   3. frame hooks
//   4. subsystems' update (animation, particles and trails)
//   5. sequences whose wait has ended
//   6. late-frame hooks
//   7. subsystems' end_frame (UI draw list, sound positions)
//   8. deferred destruction, then a requested scene load
// Rendering follows, outside the world (App).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/UiProbe.hpp"
#include "engine/core/WorldState.hpp"

namespace engine {

class PrefStore;

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run: the one in its frame, else the last one constructed
    // and not yet destroyed.
    static World& current();
    static World* current_or_null();
    // Makes `world` the current one and returns the one it replaces: a world
    // run inside another's frame is current while it runs (BackdropWorld).
    static World* set_current(World* world);

    // ---- objects ----
    // New empty object. Inside a template or scene build it goes live with
    // the rest of the tree; otherwise it is live at once.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Live copy of a template; creation and enable hooks run before it returns.
    GameObject& spawn(const Template& t, glm::vec3 position = {}, glm::quat rotation = {1, 0, 0, 0},
                      GameObject* parent = nullptr);
    // Schedules destruction after `delay` seconds of scaled time (0: at the
    // end of this frame). Children go with their parent.
    void destroy(GameObject* object, float delay = 0.0f);
    void destroy(Component* component, float delay = 0.0f);
    GameObject* resolve(ObjectId id) const;

    // First active object with that name / tag in the stable order (see
    // all_objects), or null. Indexed: the cost grows with the number of
    // objects of that name or tag, not with the scene.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // Every live object on a physics layer (active or not), in the stable
    // order; indexed like the tags.
    std::vector<GameObject*> objects_on_layer(int layer) const;
    // Every live object (active or not) in a stable order: roots by creation,
    // each followed by its subtree.
    std::vector<GameObject*> all_objects() const;
    std::vector<GameObject*> roots() const;
    std::uint64_t serial_of(const GameObject& object) const;
    // True when `a` comes before `b` in the stable order of all_objects.
    bool precedes(const GameObject& a, const GameObject& b) const;

    // Behaviours of a class on active objects, in creation order. Each class
    // asked for gets a list kept up to date as behaviours come and go, so a
    // call costs the number of behaviours of that class, not of the scene.
    template <class T>
    T* find_object_of_type() const {
        for (Behaviour* b : behaviours_of<T>())
            if (b && usable(*b)) return cast<T>(b);
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type() const {
        std::vector<T*> out;
        for (Behaviour* b : behaviours_of<T>())
            if (b && usable(*b)) out.push_back(cast<T>(b));
        return out;
    }

    // ---- frame ----
    // Runs one frame of `real_dt` unscaled seconds.
    void frame(double real_dt);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // How far scaled time has run toward the next fixed step, 0..1 (the
    // drawn pose of a moving body lies that far between its last two steps).
    float fixed_step_fraction() const;
    Random& random() { return random_; }

    // Screen (window drawable, or the headless size) in pixels.
    glm::ivec2 screen_size() const { return screen_size_; }
    void set_screen_size(glm::ivec2 size) { screen_size_ = size; }
    bool headless() const { return headless_; }
    void set_headless(bool h) { headless_ = h; }

    // ---- scenes ----
    SceneTable& scenes() { return scenes_; }
    // Requests a load at the end of the frame. Unknown or unbuilt scenes log
    // one line and change nothing; the result says whether it was accepted.
    bool load_scene(std::string_view name);
    bool load_scene(int build_index);
    const std::string& scene_name() const { return scene_name_; }
    int scene_index() const { return scene_index_; }
    bool scene_load_pending() const;
    // Counts completed loads; the start hooks of a load have run once
    // scene_started() is true.
    std::uint64_t scene_generation() const { return scene_generation_; }
    bool scene_started() const { return scene_started_; }

    // ---- subsystems ----
    template <class T, class... Args>
    T& add_system(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        add_system_of(std::type_index(typeid(T)), std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        return static_cast<T*>(system_of(std::type_index(typeid(T))));
    }

    // ---- game state ----
    // This world's instance of a state kind (see WorldState), made fresh
    // with the world.
    template <class T>
    T& state() {
        return static_cast<T&>(state_at(detail::WorldStateSlot<T>::index));
    }
    // Every state kind's fields, for the dump.
    void inspect_states(Inspector& out);

    // The preference store this world's code sees (Component::prefs): its
    // own view when it has one, else the application's (engine::prefs).
    // Defined with the store, in prefs/Prefs.cpp.
    PrefStore& prefs() const;
    // Not owned; null: the application's.
    void set_prefs_view(PrefStore* store) { prefs_view_ = store; }
    PrefStore* prefs_view() const { return prefs_view_; }

    // The UI system registers itself here for the runner and the dump.
    void set_ui_probe(UiProbe* probe) { ui_probe_ = probe; }
    UiProbe* ui_probe() const { return ui_probe_; }
    // Asks the application to end after this frame (the quit operation).
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // True while the destructor tears the scene down (systems stay quiet then).
    bool shutting_down() const { return shutting_down_; }

    std::size_t object_count() const;
    std::size_t behaviour_count() const;
    std::size_t sequence_count() const;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Component;
    // The indexes, behaviour lists, sequences and subsystems
    // (platform/core/WorldImpl.hpp).
    struct Impl;

    // What objects, components and behaviours tell their world.
    void renamed(GameObject& o);
    void retagged(GameObject& o);
    void relayered(GameObject& o);
    void refresh_effective(Component& c);
    void attach_component(GameObject& owner, Component& c);
    void start_sequence(Behaviour& owner, std::string name, Sequence s);
    void stop_sequences(Behaviour& owner, std::string_view name, bool all);

    template <class T>
    static bool matches(Behaviour& b) {
        return dynamic_cast<T*>(&b) != nullptr;
    }
    template <class T>
    static T* cast(Behaviour* b) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            return static_cast<T*>(b);
        else
            return dynamic_cast<T*>(b);
    }
    static bool usable(Behaviour& b) {
        return !b.unregistered_ && b.game_object().active_in_hierarchy();
    }
    // The list of a class is made on the first question about it, from const
    // queries: the world's look-ups are const, its indexes are not.
    const std::vector<Behaviour*>& behaviours_of_type(std::type_index type,
                                                      bool (*matches)(Behaviour&)) const;
    template <class T>
    const std::vector<Behaviour*>& behaviours_of() const {
        return behaviours_of_type(std::type_index(typeid(T)), &matches<T>);
    }
    void add_system_of(std::type_index type, std::unique_ptr<Subsystem> system);
    Subsystem* system_of(std::type_index type) const;
    WorldState& state_at(std::size_t slot);

    Time time_;
    Random random_;
    SceneTable scenes_;
    glm::ivec2 screen_size_{1280, 720};
    bool headless_ = true;

    std::string scene_name_;
    int scene_index_ = -1;
    std::uint64_t scene_generation_ = 0;
    bool scene_started_ = false;

    UiProbe* ui_probe_ = nullptr;
    PrefStore* prefs_view_ = nullptr;
    bool quit_requested_ = false;
    bool shutting_down_ = false;
    World* previous_current_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
