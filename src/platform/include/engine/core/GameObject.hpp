// SPDX-License-Identifier: MIT
#pragma once
// A scene object: name, tag, layer, active flag and transform; owns its
// components. Created through World (create, spawn, scene builders).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    ObjectId id() const { return id_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer 0..31 (see Layers).
    int layer() const { return layer_; }
    void set_layer(int layer);
    void set_layer(std::string_view layer_name);

    // Own flag, and the effective state that also needs every parent active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // Persist across scene loads (roots only; a child follows its root).
    void set_persistent(bool persistent) { persistent_ = persistent; }
    bool persistent() const { return persistent_; }

    // Adds a component. On a live object its creation hook runs at once; on
    // an object still being built by a template it runs when spawn finishes.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    // First component of type T (or derived), or null. Answers are kept
    // until the component list changes: hooks and the UI ask the same
    // objects the same questions every frame, and each type test costs.
    template <class T>
    T* get_component() const {
        return static_cast<T*>(lookup<T>().first);
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for_each_component<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls f(T*) for each component of type T, in order, without a list.
    template <class T, class F>
    void for_each_component(F&& f) const {
        const Lookup& l = lookup<T>();
        if (!l.first) return;
        // Copied: f may add or remove components, which clears the answers.
        const std::vector<void*> rest = l.rest;
        f(static_cast<T*>(l.first));
        for (void* t : rest) f(static_cast<T*>(t));
    }
    // Searches this object and its descendants, depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) {
        if (include_inactive || active_in_hierarchy_)
            if (T* t = get_component<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->game_object().template get_component_in_children<T>(include_inactive))
                return t;
        return nullptr;
    }
    template <class T>
    T* get_component_in_parent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->game_object().template get_component<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool has_component(const Component* c) const;
    // Whether any of components() is a behaviour (kept as they come and go).
    bool has_behaviours() const { return behaviours_ > 0; }

    // Child by name (direct or deeper), or null.
    GameObject* find_child(std::string_view name);

    // True once destruction has been carried out (the object is about to go).
    bool destroyed() const { return destroyed_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);
    // Recomputes active_in_hierarchy for this subtree and reports changes.
    void refresh_active(bool parent_active);
    void refresh_active_from_parent();

    World& world_;
    ObjectId id_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool persistent_ = false;
    bool live_ = false;       // creation hooks may run (not inside a template build)
    bool destroyed_ = false;  // destruction carried out
    bool doomed_ = false;     // destruction scheduled and due this frame
    std::uint64_t birth_frame_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t behaviours_ = 0;  // entries of components_ that are behaviours
    // The components of each type asked for (as T* in void*), cleared
    // whenever components_ changes.
    struct Lookup {
        const std::type_info* type = nullptr;
        void* first = nullptr;
        std::vector<void*> rest;
    };
    mutable std::vector<Lookup> lookups_;
    template <class T>
    const Lookup& lookup() const {
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return l;
        Lookup l;
        l.type = key;
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (!l.first)
                        l.first = t;
                    else
                        l.rest.push_back(t);
                }
        lookups_.push_back(std::move(l));
        return lookups_.back();
    }
    // Places in the world's name, tag and layer indexes.
    struct IndexPlace {
        std::vector<GameObject*>* list = nullptr;
        std::size_t slot = 0;
    };
    IndexPlace name_place_, tag_place_, layer_place_;
};

}  // namespace engine
