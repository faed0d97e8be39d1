// SPDX-License-Identifier: MIT
#pragma once
// Where Bullet's objects live. Bullet allocates its bodies, shapes, proxies
// and broadphase tree nodes one by one; from the general heap they end up
// scattered among the game's own small objects, and the step's tree walks
// miss the cache on nearly every node. This heap gives each small size its
// own pages in one reserved range, so what Bullet walks together sits
// together. It only decides where memory is: Bullet does the same work in
// the same order, so results do not change.
//
// Installed once for the process, before main and before any Bullet
// allocation; larger or over-aligned requests, and any pointer from outside
// the range, take Bullet's own default path.
#include <cstddef>

namespace engine::detail {

class BulletHeap {
public:
    // Routes Bullet's aligned allocations here (once; later calls do
    // nothing). Off in sanitizer and web builds.
    static void install();

    static void* allocate(std::size_t size, int alignment);
    static void release(void* ptr);
};

}  // namespace engine::detail
