// SPDX-License-Identifier: MIT
#include "platform/physics/BulletHeap.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

#if defined(__SANITIZE_ADDRESS__)
#define TF_BULLET_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define TF_BULLET_HEAP 0
#endif
#endif
#if !defined(TF_BULLET_HEAP) && defined(__EMSCRIPTEN__)
#define TF_BULLET_HEAP 0
#endif
#ifndef TF_BULLET_HEAP
#define TF_BULLET_HEAP 1
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kGrain = 16;      // every block is 16-byte aligned, as Bullet asks
constexpr std::size_t kLargest = 1024;  // bigger requests go to the general heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kPage = 16 * 1024;              // one size per page
constexpr std::size_t kRange = std::size_t{1} << 30;  // reserved, not touched
constexpr std::size_t kPages = kRange / kPage;

// Bullet's own default layout: the real pointer just below the aligned one.
void* general_allocate(std::size_t size, int alignment) {
    const auto align = static_cast<std::size_t>(alignment < 1 ? 1 : alignment);
    auto* real = static_cast<char*>(std::malloc(size + sizeof(void*) + (align - 1)));
    if (!real) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(real + sizeof(void*));
    auto* ret = reinterpret_cast<char*>((at + align - 1) & ~(align - 1));
    reinterpret_cast<void**>(ret)[-1] = real;
    return ret;
}

void general_release(void* ptr) {
    if (ptr) std::free(reinterpret_cast<void**>(ptr)[-1]);
}

struct Heap {
    std::mutex lock;
    char* base = nullptr;
    std::size_t pages_used = 0;
    unsigned char page_class[kPages] = {};  // size class + 1 of each page handed out
    struct Class {
        void* free = nullptr;  // freed blocks, each holding the next
        char* next = nullptr;  // the unused rest of the class's newest page
        char* end = nullptr;
    } classes[kClasses];

    bool owns(const void* p) const {
        const auto* c = static_cast<const char*>(p);
        return base && c >= base && c < base + kRange;
    }

    void* allocate(std::size_t size) {
        const std::size_t cls = (size == 0 ? 0 : (size - 1) / kGrain);
        const std::size_t block = (cls + 1) * kGrain;
        std::lock_guard<std::mutex> hold(lock);
        Class& c = classes[cls];
        if (c.free) {
            void* p = c.free;
            c.free = *static_cast<void**>(p);
            return p;
        }
        // No page yet, or not room for one more block in it.
        if (!c.next || static_cast<std::size_t>(c.end - c.next) < block) {
            if (pages_used == kPages) return nullptr;
            page_class[pages_used] = static_cast<unsigned char>(cls + 1);
            c.next = base + pages_used * kPage;
            c.end = c.next + kPage;
            ++pages_used;
        }
        void* p = c.next;
        c.next += block;
        return p;
    }

    void release(void* p) {
        const auto page = static_cast<std::size_t>(static_cast<char*>(p) - base) / kPage;
        std::lock_guard<std::mutex> hold(lock);
        Class& c = classes[page_class[page] - 1];
        *static_cast<void**>(p) = c.free;
        c.free = p;
    }
};

Heap* the_heap() {
    // Never destroyed: Bullet objects held by other statics may be freed
    // at exit after this file's statics are gone.
    static Heap* heap = [] {
        void* range = mmap(nullptr, kRange, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        auto* h = new Heap;
        if (range != MAP_FAILED) h->base = static_cast<char*>(range);
        return h;
    }();
    return heap;
}

}  // namespace

void* BulletHeap::allocate(std::size_t size, int alignment) {
    Heap* heap = the_heap();
    if (heap->base && size <= kLargest && alignment <= static_cast<int>(kGrain))
        if (void* p = heap->allocate(size)) return p;
    return general_allocate(size, alignment);
}

void BulletHeap::release(void* ptr) {
    if (!ptr) return;
    Heap* heap = the_heap();
    if (heap->owns(ptr))
        heap->release(ptr);
    else
        general_release(ptr);
}

void BulletHeap::install() {
#if TF_BULLET_HEAP
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(&allocate, &release); });
#endif
}

namespace {
// Before main, ahead of any Bullet object (one made earlier would still be
// freed right: outside the range is Bullet's own layout).
[[maybe_unused]] const bool installed_at_start = (BulletHeap::install(), true);
}  // namespace

}  // namespace engine::detail
