// SPDX-License-Identifier: MIT
#pragma once
// Weak handles to objects and components. A handle reads as missing once its
// target is destroyed; it never dangles.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

// Index into the world's object table plus the generation of that slot.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(ObjectId, ObjectId) = default;
};

namespace detail {
// Resolves an id against the current world; null when gone.
GameObject* resolve(ObjectId id);
ObjectId id_of(const GameObject* object);
bool component_alive(const GameObject* owner, const Component* component);
GameObject* owner_of(const Component* component);
}  // namespace detail

// Ref<GameObject> or Ref<SomeComponent>. Cheap to copy; check before use.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            id_ = {};
        } else if constexpr (std::is_same_v<T, GameObject>) {
            id_ = detail::id_of(target);
        } else {
            id_ = detail::id_of(detail::owner_of(target));
        }
    }

    // The target, or null when it was never set or has been destroyed.
    T* get() const {
        if (!ptr_) return nullptr;
        GameObject* owner = detail::resolve(id_);
        if (!owner) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return owner;
        } else {
            return detail::component_alive(owner, ptr_) ? ptr_ : nullptr;
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    ObjectId id() const { return id_; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
