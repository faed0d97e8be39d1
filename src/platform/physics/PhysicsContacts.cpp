// SPDX-License-Identifier: MIT
// Contact pairs and trigger overlaps: what Bullet's manifolds hold after a
// step, compared with the pairs of the step before, delivered as begin, stay
// and end hooks to the behaviours on both sides.
#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace engine {

using namespace detail;

namespace {

// A contact counts as touching up to this separation: resting bodies hover
// within a few millimetres of what they lie on. Triggers need a real overlap.
constexpr float kContactTouch = 0.01f;

}  // namespace

glm::vec3 PhysicsWorld::Impl::velocity_of(const ColliderEntry* e) const {
    return e->owner && e->owner->live ? e->owner->pre_velocity : glm::vec3(0.0f);
}

void PhysicsWorld::Impl::collect() {
    touch_points.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const Handle* h0 = handle_of(m->getBody0());
        const Handle* h1 = handle_of(m->getBody1());
        if (!h0 || !h1) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderEntry* e0 = entry_of(h0, pt.m_index0);
            ColliderEntry* e1 = entry_of(h1, pt.m_index1);
            if (!e0 || !e1 || e0 == e1 || !e0->live || !e1->live) continue;
            bool trigger = e0->trigger || e1->trigger;
            if (!trigger && !h0->dynamic && !h1->dynamic) continue;
            float d = pt.getDistance();
            if (d > (trigger ? 0.0f : kContactTouch)) continue;
            bool first = e0->serial < e1->serial;
            TouchPoint& t = touch_points.emplace_back();
            t.a = first ? e0 : e1;
            t.b = first ? e1 : e0;
            t.key = Key{t.a->serial, t.b->serial};
            t.trigger = trigger;
            if (!trigger) {
                glm::vec3 normal = to_glm(pt.m_normalWorldOnB);  // toward body0
                t.point.point =
                    0.5f * (to_glm(pt.getPositionWorldOnA()) + to_glm(pt.getPositionWorldOnB()));
                t.point.normal = first ? normal : -normal;
                t.point.separation = d;
            }
        }
    }
    // By pair, each pair's points in the order Bullet keeps them.
    std::stable_sort(touch_points.begin(), touch_points.end(),
                     [](const TouchPoint& x, const TouchPoint& y) { return x.key < y.key; });
    touches.clear();
    for (std::size_t i = 0; i < touch_points.size(); ++i) {
        const TouchPoint& p = touch_points[i];
        if (touches.empty() || touches.back().key != p.key) {
            Touch& t = touches.emplace_back();
            t.key = p.key;
            t.first = t.last = i;
        }
        Touch& t = touches.back();
        t.a = p.a;
        t.b = p.b;
        t.trigger = p.trigger;
        if (!p.trigger) t.last = i + 1;
    }
}

void PhysicsWorld::Impl::deliver_step() {
    delivering = true;
    const std::vector<Touch>& now = touches;
    auto points_of = [&](const Touch& t, std::vector<ContactPoint>& into) {
        into.clear();
        for (std::size_t i = t.first; i < t.last; ++i) into.push_back(touch_points[i].point);
    };
    std::vector<Event> events;
    // Both lists run in key order, so one walk matches them.
    auto t = now.begin();
    for (auto it = pairs.begin(); it != pairs.end();) {
        while (t != now.end() && t->key < it->first) ++t;
        if (t == now.end() || t->key != it->first || t->trigger != it->second.trigger) {
            events.push_back({Kind::End, it->first, std::move(it->second)});
            it = erase_pair(it);
        } else {
            ++it;
        }
    }
    for (const Touch& t : now) {
        const Key& key = t.key;
        auto it = pairs.find(key);
        glm::vec3 rel = velocity_of(t.a) - velocity_of(t.b);
        if (it == pairs.end()) {
            Pair p;
            p.a = t.a;
            p.b = t.b;
            p.trigger = t.trigger;
            points_of(t, p.contacts);
            p.rel = rel;
            add_pair(key, std::move(p));
            events.push_back({Kind::Begin, key, {}});
        } else {
            points_of(t, it->second.contacts);
            it->second.rel = rel;
            if (!t.trigger) events.push_back({Kind::Stay, key, {}});
        }
    }
    for (Event& ev : events) run(ev);
    flush_queued();
}

void PhysicsWorld::Impl::flush_queued() {
    delivering = true;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        Event ev = queued[i];
        run(ev);
    }
    queued.clear();
    delivering = false;
}

void PhysicsWorld::Impl::run(Event& ev) {
    if (ev.kind == Kind::End) {
        Pair& p = ev.data;
        if (p.a_open && p.a->live) deliver(p.a, p.b, Kind::End, p, false);
        if (p.b_open && p.b->live) deliver(p.b, p.a, Kind::End, p, true);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        // Looked up again each time: a hook may have ended the pair.
        auto it = pairs.find(ev.key);
        if (it == pairs.end()) return;
        Pair& p = it->second;
        ColliderEntry* self = side == 0 ? p.a : p.b;
        ColliderEntry* other = side == 0 ? p.b : p.a;
        if (!self->live) continue;
        if (ev.kind == Kind::Begin) (side == 0 ? p.a_open : p.b_open) = true;
        if (!has_listeners(self)) continue;  // most walls and floors listen to nothing
        deliver(self, other, ev.kind, p, side == 1);
    }
}

void PhysicsWorld::Impl::add_pair(const Key& key, Pair p) {
    pairs.emplace(key, std::move(p));
    pairs_by_b.insert({key.second, key.first});
}

auto PhysicsWorld::Impl::erase_pair(std::map<Key, Pair>::iterator it)
    -> std::map<Key, Pair>::iterator {
    pairs_by_b.erase({it->first.second, it->first.first});
    return pairs.erase(it);
}

// Ends of every pair the leaving collider was in, for the other sides, in
// the order of their keys.
void PhysicsWorld::Impl::depart_pairs(ColliderEntry* e) {
    const std::uint64_t s = e->serial;
    std::vector<Key> keys;
    for (auto it = pairs_by_b.lower_bound({s, 0}); it != pairs_by_b.end() && it->first == s; ++it)
        keys.push_back({it->second, it->first});
    for (auto it = pairs.lower_bound({s, 0}); it != pairs.end() && it->first.first == s; ++it)
        keys.push_back(it->first);
    for (const Key& key : keys) {
        // Looked up again: a hook run for an earlier key may have ended it.
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        Pair& p = it->second;
        ColliderEntry* other = p.a == e ? p.b : p.a;
        if (other->owner && other->owner->live && other->owner->in_world)
            other->owner->body->activate(true);  // it may have rested on the leaver
        Event ev{Kind::End, it->first, std::move(p)};
        if (ev.data.a == e)
            ev.data.a_open = false;
        else
            ev.data.b_open = false;
        erase_pair(it);
        if (!ev.data.a_open && !ev.data.b_open) continue;
        if (delivering)
            queued.push_back(std::move(ev));
        else
            run(ev);
    }
}

bool PhysicsWorld::Impl::has_listeners(const ColliderEntry* self) const {
    return self->collider->game_object().has_behaviours() ||
           (self->owner_rb && self->owner_rb->game_object().has_behaviours());
}

void PhysicsWorld::Impl::deliver(ColliderEntry* self, ColliderEntry* other, Kind kind,
                                 const Pair& p, bool flip) {
    Collider* sc = self->collider;
    // Scene loads and world teardown end every pair at once; nobody hears it.
    if (quiet || sc->world().shutting_down()) return;
    // Everything is taken from the pair before the first hook, which may end it.
    const bool trigger = p.trigger;
    GameObject* targets[2] = {&sc->game_object(), nullptr};
    if (self->owner_rb && &self->owner_rb->game_object() != targets[0])
        targets[1] = &self->owner_rb->game_object();
    Collision col;
    if (!trigger) {
        col.collider = other->collider;
        col.rigidbody = other->owner_rb;
        col.game_object =
            col.rigidbody ? &col.rigidbody->game_object() : &other->collider->game_object();
        col.relative_velocity = flip ? -p.rel : p.rel;
        if (kind != Kind::End) {
            col.contacts = p.contacts;
            if (flip)
                for (auto& c : col.contacts) c.normal = -c.normal;
        }
    }
    for (GameObject* t : targets) {
        if (!t || t->destroyed() || !t->active_in_hierarchy()) continue;
        for (Behaviour* b : t->get_components<Behaviour>()) {
            if (t->destroyed() || !t->active_in_hierarchy()) break;
            if (trigger) {
                if (kind == Kind::Begin)
                    b->on_trigger_enter(*other->collider);
                else if (kind == Kind::End)
                    b->on_trigger_exit(*other->collider);
            } else if (kind == Kind::Begin) {
                b->on_contact_begin(col);
            } else if (kind == Kind::Stay) {
                b->on_contact_stay(col);
            } else {
                b->on_contact_end(col);
            }
        }
    }
}

}  // namespace engine
