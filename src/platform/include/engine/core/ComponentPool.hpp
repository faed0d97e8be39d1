// SPDX-License-Identifier: MIT
#pragma once
// Where components live: pools of equal-sized blocks (sizes rounded up to 16
// bytes, up to kLargest), carved one after another from 64 KB slabs, so
// components made one after another (a scene's behaviours of one kind) lie
// side by side in memory, and the hook loops of a frame walk through them in
// order. Freed blocks are reused first. Each thread keeps its own lists, so
// no lock is taken (what a thread leaves when it ends goes to the others).
// Bigger or over-aligned components, and builds with the address sanitiser
// (which must see every allocation), use the ordinary allocator. Any thread;
// engine internal.
#include <cstddef>

namespace engine {

class ComponentPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 1024;

    static void* allocate(std::size_t size);
    // `size` must be the size given to allocate.
    static void release(void* block, std::size_t size) noexcept;
};

}  // namespace engine
