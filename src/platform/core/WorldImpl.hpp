// SPDX-License-Identifier: MIT
#pragma once
// Internal to the core: the state behind World. Its members are defined by
// concern: World.cpp (objects, the frame, sequences, destruction, scenes)
// and WorldQueries.cpp (the indexes by name, tag, layer and class, and the
// stable order they answer in). Game code never includes this.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/BehaviourList.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace detail {
// A started sequence: its coroutine, what it waits for, and its owner, which
// lists it too (so that stopping an owner's sequences costs only those).
struct RunningSequence {
    Sequence::Handle handle;
    Behaviour* owner;
    std::string name;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::uint64_t min_frame = 0;
    bool dead = false;
    std::size_t owner_slot = 0;  // index in owner->sequences_
};
}  // namespace detail

struct World::Impl {
    explicit Impl(World& w);

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
        std::uint64_t serial = 0;
    };
    using Running = detail::RunningSequence;
    struct Doom {
        ObjectId object;
        Component* component;  // null: the whole object
        double due;
    };

    // ---- objects (World.cpp)
    GameObject& new_object(std::string name, GameObject* parent);
    GameObject& create(std::string name, GameObject* parent);
    GameObject& spawn(const Template& t, glm::vec3 position, glm::quat rotation,
                      GameObject* parent);
    void make_live(GameObject& root);
    void register_behaviour(Behaviour& b);
    void attach_component(GameObject& owner, Component& c);
    void refresh_effective(Component& c);
    void destroy(ObjectId object, Component* component, float delay);
    GameObject* resolve(ObjectId id) const;

    // ---- frame, sequences, destruction, scenes (World.cpp)
    void frame(double real_dt);
    template <unsigned Bit, void (Behaviour::*Hook)()>
    void run_hook(BehaviourList& list);
    void run_starts();
    void run_sequences();
    void resume(Running& r);
    void start_sequence(Behaviour& owner, std::string name, Sequence s);
    void stop_sequences(Behaviour& owner, std::string_view name, bool all);
    void drop_sequence(Running& r);
    void sweep_destruction();
    void destroy_now(GameObject& object);
    void remove_component_now(GameObject& owner, Component& c);
    void prune_children();
    bool load_scene(std::string_view name);
    void do_scene_load();
    void unregister_behaviour(Behaviour& b);
    void compact();
    void make_states();

    // ---- indexes by name, tag and layer (WorldQueries.cpp): swap-removal
    // through the place each object keeps; queries order what they find
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Index =
        std::unordered_map<std::string, std::vector<GameObject*>, KeyHash, std::equal_to<>>;
    // The list of the key asked for last: objects come in runs of one name
    // (a template's parts) and mostly with the default tag.
    struct LastKey {
        std::string key;
        std::vector<GameObject*>* list = nullptr;
    };
    static std::vector<GameObject*>& list_for(Index& index, LastKey& last, const std::string& key);
    using PlaceField = GameObject::IndexPlace GameObject::*;
    static void index_add(std::vector<GameObject*>& list, GameObject& o, PlaceField place);
    static void index_remove(GameObject& o, PlaceField place);
    void index_object(GameObject& o);
    void unindex_object(GameObject& o);
    void renamed(GameObject& o);
    void retagged(GameObject& o);
    void relayered(GameObject& o);
    GameObject* first_found(const Index& index, std::string_view key) const;
    std::vector<GameObject*> all_found(const std::vector<GameObject*>& list) const;
    std::vector<GameObject*> roots() const;
    std::uint64_t serial_of(const GameObject& object) const;
    bool precedes(const GameObject& a, const GameObject& b) const;

    // ---- behaviours by class (WorldQueries.cpp)
    struct TypeList {
        bool (*matches)(Behaviour&);
        BehaviourList items;
    };
    TypeList& type_list(std::type_index type, bool (*matches)(Behaviour&));
    const std::vector<TypeList*>& memberships(Behaviour& b);

    World& world;

    std::vector<Slot> slots_;
    Index by_name_, by_tag_;
    LastKey last_name_, last_tag_;
    std::vector<std::vector<GameObject*>> by_layer_;
    // Type lists are made on the first question about a class.
    std::unordered_map<std::type_index, std::unique_ptr<TypeList>> type_lists_;
    // The lists each concrete class belongs to, worked out on its first
    // registration (cleared when a new list appears).
    std::unordered_map<std::type_index, std::vector<TypeList*>> memberships_;
    // Parents whose children were destroyed; their lists are pruned once the
    // destruction is over (one pass per parent, not one per child).
    std::vector<Transform*> prune_;
    std::vector<std::uint32_t> free_slots_;
    std::uint64_t next_serial_ = 1;
    int build_depth_ = 0;
    std::vector<GameObject*> built_roots_;

    BehaviourList behaviours_{0};
    std::uint64_t next_order_ = 1;
    bool behaviours_dirty_ = false;
    // Per-hook call lists; entries drop out once a hook proves unused, and
    // are nulled on removal (compacted at the end of the frame).
    BehaviourList frame_list_{1}, physics_list_{2}, late_list_{3}, pending_start_{4};
    std::vector<std::unique_ptr<Running>> sequences_;
    std::vector<Doom> doomed_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
    double fixed_accumulator_ = 0.0;
    std::optional<int> pending_scene_;

    std::vector<std::unique_ptr<Subsystem>> systems_;
    std::unordered_map<std::type_index, Subsystem*> system_index_;
    std::vector<std::unique_ptr<WorldState>> states_;
};

}  // namespace engine
