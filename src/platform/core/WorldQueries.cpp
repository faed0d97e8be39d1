// SPDX-License-Identifier: MIT
// The world's look-ups: objects by name, tag and layer, behaviours by
// class, each through an index kept as objects come, change and go, and the
// stable order (roots by creation, each followed by its subtree) they answer in.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "platform/core/WorldImpl.hpp"

namespace engine {

// Several objects may share a name: the active one that comes first in the stable order wins, and
// null means that none qualifies.
GameObject* World::find(std::string_view name) const {
    return impl_->first_found(impl_->by_name_, name);
}

GameObject* World::find_with_tag(std::string_view tag) const {
    return impl_->first_found(impl_->by_tag_, tag);
}

// Inactive objects are dropped here, after the sort, whereas objects_on_layer() returns them too.
std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    auto it = impl_->by_tag_.find(tag);
    if (it == impl_->by_tag_.end()) return {};
    std::vector<GameObject*> out;
    for (GameObject* o : impl_->all_found(it->second))
        if (o->active_in_hierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::objects_on_layer(int layer) const {
    // The check must come before the cast: a negative layer would turn into a huge index.
    if (layer < 0 || layer >= Layers::count) return {};
    return impl_->all_found(impl_->by_layer_[static_cast<std::size_t>(layer)]);
}

// Takes the minimum in one pass instead of sorting. The state tests come first in the condition,
// so precedes() climbs the tree only for objects that could be the answer.
GameObject* World::Impl::first_found(const Index& index, std::string_view key) const {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    GameObject* best = nullptr;
    for (GameObject* o : it->second)
        if (o->live_ && !o->destroyed_ && o->active_in_hierarchy_ && (!best || precedes(*o, *best)))
            best = o;
    return best;
}

std::vector<GameObject*> World::Impl::all_found(const std::vector<GameObject*>& list) const {
    // Each object's place is worked out once, as a path: its root's serial,
    // then its index among its siblings on each level down. Paths compare as
    // precedes() does (an ancestor's is a prefix of its descendants'), but
    // without climbing the tree and scanning sibling lists at every
    // comparison of the sort. Deeper objects than a path holds fall back.
    constexpr std::size_t kDepth = 6;
    struct Placed {
        GameObject* object;
        std::array<std::uint64_t, kDepth + 1> path;
        std::size_t length;  // 0: too deep, compare with precedes()
    };
    std::vector<Placed> placed;
    // Room for the whole list up front: the sort below works on pointers into this vector, so it
    // must not reallocate once they are taken.
    placed.reserve(list.size());
    for (GameObject* o : list) {
        if (!o->live_ || o->destroyed_) continue;
        Placed& p = placed.emplace_back();
        p.object = o;
        std::size_t depth = 0;
        const Transform* t = &o->transform_;
        // Stops at a root or after kDepth steps. A parent still left then means that the object
        // lies more than six levels down and its path would not fit.
        for (; t->parent_ && depth < kDepth; t = t->parent_) ++depth;
        if (t->parent_) {
            p.length = 0;
            continue;
        }
        p.length = depth + 1;
        p.path[0] = serial_of(t->owner_);
        // The path is filled from its end while climbing. For the second child of the third child
        // of a root with serial 40, depth is 2: path[2] = 1, then path[1] = 2, giving 40, 2, 1.
        std::size_t at = depth;
        for (t = &o->transform_; t->parent_; t = t->parent_) {
            const auto& siblings = t->parent_->children_;
            p.path[at--] = static_cast<std::uint64_t>(
                std::find(siblings.begin(), siblings.end(), t) - siblings.begin());
        }
    }
    // Pointers sort faster than the paths themselves.
    std::vector<const Placed*> order;
    order.reserve(placed.size());
    for (const Placed& p : placed) order.push_back(&p);
    std::sort(order.begin(), order.end(), [this](const Placed* a, const Placed* b) {
        // One object without a path is enough to need the tree walk. Both comparisons must give
        // the same order, or the sort would be handed a contradictory one.
        if (a->length == 0 || b->length == 0) return precedes(*a->object, *b->object);
        return std::lexicographical_compare(a->path.begin(), a->path.begin() + a->length,
                                            b->path.begin(), b->path.begin() + b->length);
    });
    std::vector<GameObject*> out;
    out.reserve(order.size());
    for (const Placed* p : order) out.push_back(p->object);
    return out;
}

// Works as a strict ordering, so an object never precedes itself. Both sides are brought to equal
// depth, then climbed together until they share a parent, where serials or sibling order decide.
bool World::Impl::precedes(const GameObject& a, const GameObject& b) const {
    const Transform* ta = &a.transform_;
    const Transform* tb = &b.transform_;
    if (ta == tb) return false;
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t->parent_; t = t->parent_) ++d;
        return d;
    };
    int da = depth(ta), db = depth(tb);
    // Lift the deeper one to the other's depth; an ancestor comes first.
    for (; da > db; --da) {
        ta = ta->parent_;
        // b is an ancestor of a, and a parent is listed before its subtree.
        if (ta == tb) return false;
    }
    for (; db > da; --db) {
        tb = tb->parent_;
        if (tb == ta) return true;
    }
    // Depths are equal here, so two separate trees end at their roots together, where both parents
    // are null and the loop stops.
    while (ta->parent_ != tb->parent_) {
        ta = ta->parent_;
        tb = tb->parent_;
    }
    if (!ta->parent_) return serial_of(ta->owner_) < serial_of(tb->owner_);
    // Siblings: the one listed first under their parent.
    for (const Transform* c : ta->parent_->children_) {
        if (c == ta) return true;
        if (c == tb) return false;
    }
    return false;
}

// The object keeps the list's address, so the vector itself must stay where it is while anything
// is listed in it. An object still listed through the same place must be removed first, or its old
// entry could no longer be found.
void World::Impl::index_add(std::vector<GameObject*>& list, GameObject& o, PlaceField place) {
    (o.*place).list = &list;
    (o.*place).slot = list.size();
    list.push_back(&o);
}

void World::Impl::index_remove(GameObject& o, PlaceField place) {
    GameObject::IndexPlace& at = o.*place;
    // Not listed, so there is nothing to do; this also makes a second removal harmless.
    if (!at.list) return;
    auto& list = *at.list;
    GameObject* last = list.back();
    // The last entry fills the gap, so removal needs no search. Taking B from A, B, C, D leaves A,
    // D, C, and D's slot becomes 1. If the object is itself last, it is written over itself and
    // then popped.
    list[at.slot] = last;
    (last->*place).slot = at.slot;
    list.pop_back();
    at.list = nullptr;
}

// Each index needs a LastKey of its own, since a hit is judged by the key alone. An unknown key
// gets an empty list.
std::vector<GameObject*>& World::Impl::list_for(Index& index, LastKey& last,
                                                const std::string& key) {
    if (!last.list || last.key != key) {
        last.list = &index[key];  // stays put: map nodes never move, keys are never erased
        last.key = key;
    }
    return *last.list;
}

void World::Impl::index_object(GameObject& o) {
    index_add(list_for(by_name_, last_name_, o.name_), o, &GameObject::name_place_);
    index_add(list_for(by_tag_, last_tag_, o.tag_), o, &GameObject::tag_place_);
    index_add(by_layer_[static_cast<std::size_t>(o.layer_)], o, &GameObject::layer_place_);
}

void World::Impl::unindex_object(GameObject& o) {
    index_remove(o, &GameObject::name_place_);
    index_remove(o, &GameObject::tag_place_);
    index_remove(o, &GameObject::layer_place_);
}

// Expects name_ to hold the new name already: the old list is reached through the stored place,
// not by the old name.
void World::Impl::renamed(GameObject& o) {
    // index_add() would list a destroyed object again even if it had been taken out.
    if (o.destroyed_) return;
    index_remove(o, &GameObject::name_place_);
    index_add(list_for(by_name_, last_name_, o.name_), o, &GameObject::name_place_);
}

void World::Impl::retagged(GameObject& o) {
    if (o.destroyed_) return;
    index_remove(o, &GameObject::tag_place_);
    index_add(list_for(by_tag_, last_tag_, o.tag_), o, &GameObject::tag_place_);
}

void World::Impl::relayered(GameObject& o) {
    if (o.destroyed_) return;
    index_remove(o, &GameObject::layer_place_);
    index_add(by_layer_[static_cast<std::size_t>(o.layer_)], o, &GameObject::layer_place_);
}

World::Impl::TypeList& World::Impl::type_list(std::type_index type, bool (*matches)(Behaviour&)) {
    auto it = type_lists_.find(type);
    if (it != type_lists_.end()) return *it->second;
    // Held by pointer, so the addresses kept in memberships_ survive a rehash of type_lists_.
    auto list = std::make_unique<TypeList>();
    list->matches = matches;
    for (Behaviour* b : behaviours_.items())
        if (b && matches(*b)) list->items.add(*b);
    memberships_.clear();  // every class must be checked against the new list
    return *type_lists_.emplace(type, std::move(list)).first->second;
}

// The answer is cached per concrete class, so matches must depend on the class and not on the
// state of one behaviour. The reference is good only until type_list() makes a new list and clears
// the cache.
const std::vector<World::Impl::TypeList*>& World::Impl::memberships(Behaviour& b) {
    auto [it, fresh] = memberships_.try_emplace(std::type_index(typeid(b)));
    if (fresh)
        for (auto& [type, list] : type_lists_)
            if (list->matches(b)) it->second.push_back(list.get());
    return it->second;
}

std::vector<GameObject*> World::Impl::roots() const {
    // Position in slots_ is not relied on for creation order; the serial is carried along to sort
    // by.
    std::vector<std::pair<std::uint64_t, GameObject*>> rs;
    for (const Slot& s : slots_)
        if (s.object && s.object->live_ && !s.object->destroyed_ && !s.object->transform_.parent())
            rs.emplace_back(s.serial, s.object.get());
    std::sort(rs.begin(), rs.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    out.reserve(rs.size());
    for (auto& r : rs) out.push_back(r.second);
    return out;
}

std::vector<GameObject*> World::all_objects() const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (GameObject* r : roots()) {
        stack.push_back(r);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Skipping an object here skips its whole subtree, as its children are never pushed.
            if (!o->live_ || o->destroyed_) continue;
            out.push_back(o);
            const auto& kids = o->transform_.children();
            // Pushed in reverse so that the first child is popped first, and its own subtree is
            // finished before the next sibling.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                stack.push_back(&(*it)->game_object());
        }
    }
    return out;
}

std::vector<GameObject*> World::roots() const {
    return impl_->roots();
}

std::uint64_t World::serial_of(const GameObject& object) const {
    return impl_->serial_of(object);
}

bool World::precedes(const GameObject& a, const GameObject& b) const {
    return impl_->precedes(a, b);
}

void World::renamed(GameObject& o) {
    impl_->renamed(o);
}
void World::retagged(GameObject& o) {
    impl_->retagged(o);
}
void World::relayered(GameObject& o) {
    impl_->relayered(o);
}

// The first question about a class builds its list, and later ones ignore the matches passed in.
// The result refers to the index's own list, not to a snapshot.
const std::vector<Behaviour*>& World::behaviours_of_type(std::type_index type,
                                                         bool (*matches)(Behaviour&)) const {
    return impl_->type_list(type, matches).items.items();
}

std::uint64_t World::Impl::serial_of(const GameObject& object) const {
    // Serials are handed out from 1, so 0 sorts ahead of every issued one.
    if (object.id_.index >= slots_.size()) return 0;
    return slots_[object.id_.index].serial;
}

}  // namespace engine
