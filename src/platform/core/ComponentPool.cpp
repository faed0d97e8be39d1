// SPDX-License-Identifier: MIT
#include "engine/core/ComponentPool.hpp"

#include <array>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kSlab = 64 * 1024;
constexpr std::size_t kClasses = ComponentPool::kLargest / ComponentPool::kGranule;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest slab
    char* end = nullptr;
};

// Each thread takes from and gives back to its own lists, with no lock
// (blocks may go back on another thread than the one that took them; slabs
// are never freed, so any list may hold any block). Plain data, so it is
// still there for components freed after the thread's exit hooks ran.
struct ThreadClasses {
    std::array<SizeClass, kClasses> classes;
};
thread_local ThreadClasses t_classes;

// What threads that ended left behind, for the others; and every slab.
struct Spare {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
    std::vector<char*> slabs;
};
// Never destroyed: components of worlds that outlive static destruction
// still have somewhere to go back to.
Spare& spare() {
    static Spare* s = new Spare;
    return *s;
}

std::size_t block_of(std::size_t k) {
    return (k + 1) * ComponentPool::kGranule;
}

// At a thread's end its free blocks and the rest of its slabs go to the spare lists.
struct ThreadExit {
    ~ThreadExit() {
        Spare& s = spare();
        std::lock_guard lock(s.mutex);
        for (std::size_t k = 0; k < kClasses; ++k) {
            SizeClass& c = t_classes.classes[k];
            for (; c.next && c.end - c.next >= static_cast<std::ptrdiff_t>(block_of(k));
                 c.next += block_of(k)) {
                auto* f = reinterpret_cast<FreeBlock*>(c.next);
                f->next = c.free;
                c.free = f;
            }
            while (FreeBlock* f = c.free) {
                c.free = f->next;
                f->next = s.free[k];
                s.free[k] = f;
            }
            c = SizeClass{};
        }
    }
};

void refill(SizeClass& c, std::size_t k) {
    Spare& s = spare();
    std::lock_guard lock(s.mutex);
    if (s.free[k]) {
        c.free = std::exchange(s.free[k], nullptr);
        return;
    }
    char* slab =
        static_cast<char*>(::operator new (kSlab, std::align_val_t{ComponentPool::kGranule}));
    s.slabs.push_back(slab);
    c.next = slab;
    c.end = slab + kSlab;
}

bool pooled(std::size_t size) {
    return kPooled && size > 0 && size <= ComponentPool::kLargest;
}

std::size_t class_of(std::size_t size) {
    return (size + ComponentPool::kGranule - 1) / ComponentPool::kGranule - 1;
}

}  // namespace

void* ComponentPool::allocate(std::size_t size) {
    if (!pooled(size)) return ::operator new(size);
    thread_local ThreadExit on_exit;  // registered with the thread's first pooled block
    (void)on_exit;
    const std::size_t k = class_of(size);
    SizeClass& c = t_classes.classes[k];
    if (!c.free && (!c.next || c.end - c.next < static_cast<std::ptrdiff_t>(block_of(k))))
        refill(c, k);
    if (FreeBlock* f = c.free) {
        c.free = f->next;
        return f;
    }
    void* out = c.next;
    c.next += block_of(k);
    return out;
}

void ComponentPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!pooled(size)) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = t_classes.classes[class_of(size)];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c.free;
    c.free = f;
}

}  // namespace engine
