#include "platform/core/ComponentPool.hpp"

#include <array>
#include <mutex>
#include <new>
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

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kClasses> classes;
    std::vector<char*> slabs;
};

// Never destroyed: components of worlds that outlive static destruction
// (a test's static world) still have somewhere to go back to.
Pools& pools() {
    static Pools* p = new Pools;
    return *p;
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
    const std::size_t block = (class_of(size) + 1) * kGranule;
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[class_of(size)];
    if (FreeBlock* f = c.free) {
        c.free = f->next;
        return f;
    }
    if (c.next == nullptr || c.end - c.next < static_cast<std::ptrdiff_t>(block)) {
        char* slab = static_cast<char*>(::operator new (kSlab, std::align_val_t{kGranule}));
        p.slabs.push_back(slab);
        c.next = slab;
        c.end = slab + kSlab;
    }
    void* out = c.next;
    c.next += block;
    return out;
}

void ComponentPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!pooled(size)) {
        ::operator delete(block);
        return;
    }
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[class_of(size)];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c.free;
    c.free = f;
}

}  // namespace engine
