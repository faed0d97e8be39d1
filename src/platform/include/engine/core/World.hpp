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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

namespace engine {

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run (the last one constructed and not yet destroyed).
    static World& current();
    static World* current_or_null();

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

    // First active object with that name / tag, or null.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // Every live object (active or not) in a stable order: roots by creation,
    // each followed by its subtree.
    std::vector<GameObject*> all_objects() const;
    std::vector<GameObject*> roots() const;
    std::uint64_t serial_of(const GameObject& object) const;

    // Behaviours of a class on active objects, in creation order.
    template <class T>
    T* find_object_of_type() const {
        for (Behaviour* b : behaviours_)
            if (b && b->game_object().active_in_hierarchy())
                if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type() const {
        std::vector<T*> out;
        for (Behaviour* b : behaviours_)
            if (b && b->game_object().active_in_hierarchy())
                if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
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
    bool scene_load_pending() const { return pending_scene_.has_value(); }
    // Counts completed loads; the start hooks of a load have run once
    // scene_started() is true.
    std::uint64_t scene_generation() const { return scene_generation_; }
    bool scene_started() const { return scene_started_; }

    // ---- subsystems ----
    template <class T, class... Args>
    T& add_system(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        system_index_[std::type_index(typeid(T))] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = system_index_.find(std::type_index(typeid(T)));
        return it == system_index_.end() ? nullptr : static_cast<T*>(it->second);
    }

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

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
        std::uint64_t serial = 0;
    };
    struct Running {
        Sequence::Handle handle;
        Behaviour* owner;
        std::string name;
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::uint64_t min_frame = 0;
        bool dead = false;
    };
    struct Doom {
        ObjectId object;
        Component* component;  // null: the whole object
        double due;
    };

    GameObject& new_object(std::string name, GameObject* parent);
    void make_live(GameObject& root);
    void register_behaviour(Behaviour& b);
    void attach_component(GameObject& owner, Component& c);
    void refresh_effective(Component& c);
    void run_starts();
    void run_sequences();
    void resume(Running& r);
    void start_sequence(Behaviour& owner, std::string name, Sequence s);
    void stop_sequences(Behaviour& owner, std::string_view name, bool all);
    void sweep_destruction();
    void destroy_now(GameObject& object);
    void remove_component_now(GameObject& owner, Component& c);
    void do_scene_load();
    void compact();
    void unregister_behaviour(Behaviour& b);

    Time time_;
    Random random_;
    SceneTable scenes_;
    glm::ivec2 screen_size_{1280, 720};
    bool headless_ = true;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::uint64_t next_serial_ = 1;
    int build_depth_ = 0;
    std::vector<GameObject*> built_roots_;

    std::vector<Behaviour*> behaviours_;
    bool behaviours_dirty_ = false;
    // Per-hook call lists; entries drop out once a hook proves unused, and
    // are nulled on removal (compacted at the end of the frame).
    std::vector<Behaviour*> frame_list_, physics_list_, late_list_, pending_start_;
    template <unsigned Bit, void (Behaviour::*Hook)()>
    void run_hook(std::vector<Behaviour*>& list);
    std::vector<std::unique_ptr<Running>> sequences_;
    std::vector<Doom> doomed_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
    double fixed_accumulator_ = 0.0;

    std::optional<int> pending_scene_;
    std::string scene_name_;
    int scene_index_ = -1;
    std::uint64_t scene_generation_ = 0;
    bool scene_started_ = false;

    std::vector<std::unique_ptr<Subsystem>> systems_;
    std::unordered_map<std::type_index, Subsystem*> system_index_;

    UiProbe* ui_probe_ = nullptr;
    bool quit_requested_ = false;
    bool shutting_down_ = false;
    World* previous_current_ = nullptr;
};

// Shorthands for game code: the current world's clock, random source and
// object functions.
inline World& world() {
    return World::current();
}
inline Time& time() {
    return World::current().time();
}
inline Random& rng() {
    return World::current().random();
}
// Integer draw from [a, b), never b; float draw between a and b, both ends included.
inline int random_range(int a, int b) {
    return rng().range(a, b);
}
inline float random_range(float a, float b) {
    return rng().range(a, b);
}

}  // namespace engine
