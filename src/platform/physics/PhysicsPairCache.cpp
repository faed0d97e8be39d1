// SPDX-License-Identifier: MIT
// Cheap removal of bodies and their broadphase pairs (see SweptWorld and
// IndexedPairCache in PhysicsWorldImpl.hpp).
#include <algorithm>
#include <deque>

#include "platform/physics/PhysicsWorldImpl.hpp"

namespace engine::detail {

void SweptWorld::remember(btRigidBody* body) {
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (last >= 0 && m_nonStaticRigidBodies[last] == body) moving_index_[body] = last;
}

void SweptWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    remember(body);
}

void SweptWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    remember(body);
}

void SweptWorld::removeRigidBody(btRigidBody* body) {
    // Every body in the list came through addRigidBody, so one not remembered
    // (a static one) is not in it.
    if (auto it = moving_index_.find(body); it != moving_index_.end()) {
        const int i = it->second;
        const int last = m_nonStaticRigidBodies.size() - 1;
        moving_index_.erase(it);
        m_nonStaticRigidBodies.swap(i, last);
        m_nonStaticRigidBodies.pop_back();
        if (i < last) moving_index_[m_nonStaticRigidBodies[i]] = i;
    }
    btCollisionWorld::removeCollisionObject(body);
}

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* p0,
                                                       btBroadphaseProxy* p1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
    if (pair && getNumOverlappingPairs() > before) {
        partners_[p0].push_back(p1);
        partners_[p1].push_back(p0);
    }
    return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                                              btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(p0, p1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        for (auto [a, b] : {std::pair{p0, p1}, std::pair{p1, p0}}) {
            auto it = partners_.find(a);
            if (it == partners_.end()) continue;
            std::vector<btBroadphaseProxy*>& list = it->second;
            auto at = std::find(list.begin(), list.end(), b);
            if (at == list.end()) continue;
            *at = list.back();
            list.pop_back();
        }
    }
    return data;
}

std::vector<int> IndexedPairCache::pair_indices(btBroadphaseProxy* proxy) {
    std::vector<int> out;
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return out;
    const btBroadphasePair* first = getOverlappingPairArrayPtr();
    for (btBroadphaseProxy* other : it->second)
        if (const btBroadphasePair* pair = findPair(proxy, other))
            out.push_back(static_cast<int>(pair - first));
    std::sort(out.begin(), out.end());
    return out;
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                             btDispatcher* dispatcher) {
    // Bullet's walk removes the proxy's pair with the lowest index each time;
    // the last pair moves into the freed place, so when that was one of ours
    // it is the next one, at the same index.
    std::vector<int> sorted = pair_indices(proxy);
    std::deque<int> todo(sorted.begin(), sorted.end());
    while (!todo.empty()) {
        const int i = todo.front();
        const int last = getNumOverlappingPairs() - 1;
        const btBroadphasePair pair = getOverlappingPairArray()[i];
        const bool last_is_ours = todo.back() == last && last != i;
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (last_is_ours)
            todo.pop_back();
        else
            todo.pop_front();
    }
    // The proxy is leaving (or being cleaned out): its list goes with it.
    partners_.erase(proxy);
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (int i : pair_indices(proxy))
        cleanOverlappingPair(getOverlappingPairArray()[i], dispatcher);
}

}  // namespace engine::detail
