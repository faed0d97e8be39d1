// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.hpp"

#include <utility>
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Holds an object's name, tag, layer, active state and components, and reports changes to its
// world. Setters return early when nothing changes, so the world is not told needlessly. The
// active state is cached per object and pushed down the transform tree, with the world refreshing
// the components of live objects whose state flipped.
GameObject::GameObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_name(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    world_.renamed(*this);
}

void GameObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    world_.retagged(*this);
}

void GameObject::set_layer(int layer) {
    // An out-of-range layer is ignored, as is an unknown name in the overload below.
    if (layer < 0 || layer >= Layers::count || layer == layer_) return;
    layer_ = layer;
    world_.relayered(*this);
}

void GameObject::set_layer(std::string_view layer_name) {
    int l = Layers::by_name(layer_name);
    if (l >= 0) set_layer(l);
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // Under an inactive parent the effective state stays false, but the object's own flag is kept
    // for when the parent is activated.
    refresh_active_from_parent();
}

void GameObject::refresh_active_from_parent() {
    Transform* p = transform_.parent();
    refresh_active(p ? p->game_object().active_in_hierarchy_ : true);
}

void GameObject::refresh_active(bool parent_active) {
    bool now = parent_active && active_self_;
    bool changed = now != active_in_hierarchy_;
    // Stored before the components are refreshed, so hooks that ask already see the new state.
    active_in_hierarchy_ = now;
    if (changed && live_ && !destroyed_) {
        // Copy: hooks may add components.
        std::vector<Component*> list;
        for (auto& c : components_) list.push_back(c.get());
        for (Component* c : list) world_.refresh_effective(*c);
    }
    // Children always recompute: their cached state depends on ours.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* c : kids) c->game_object().refresh_active(now);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // The reference stays good after the move below, since just the ownership changes hands.
    Component& c = *component;
    c.object_ = this;
    if (c.as_behaviour()) ++behaviours_;
    components_.push_back(std::move(component));
    lookups_.clear();
    if (live_) world_.attach_component(*this, c);
}

bool GameObject::has_component(const Component* c) const {
    // Compares addresses without reading through c, so a pointer to a component that is already
    // gone may be passed. A component marked removed counts as absent.
    for (auto& own : components_)
        if (own.get() == c) return !own->removed_;
    return false;
}

GameObject* GameObject::find_child(std::string_view name) {
    Transform* t = transform_.find(name);
    return t ? &t->game_object() : nullptr;
}

namespace detail {
GameObject* resolve(ObjectId id) {
    // Without a current world no id resolves, and the result is null.
    World* w = World::current_or_null();
    return w ? w->resolve(id) : nullptr;
}
ObjectId id_of(const GameObject* object) {
    return object ? object->id() : ObjectId{};
}
bool component_alive(const GameObject* owner, const Component* component) {
    return owner && owner->has_component(component);
}
GameObject* owner_of(const Component* component) {
    return component ? &component->game_object() : nullptr;
}
}  // namespace detail

}  // namespace engine
