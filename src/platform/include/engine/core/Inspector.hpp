// SPDX-License-Identifier: MIT
#pragma once
// Publishing of plain-value fields by name: behaviours list theirs in
// Behaviour::inspect, a world's state kinds in WorldState::inspect, and the
// few application-wide variables register once with TF_STATIC.
// The scenario dump and debug views read them from here.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

using FieldValue =
    std::variant<std::int64_t, double, bool, std::string, glm::vec2, glm::vec3, glm::vec4>;

template <class T>
FieldValue to_field_value(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(v);
    } else {
        return v;  // glm vectors
    }
}

class Inspector {
public:
    template <class T>
    void field(std::string_view name, const T& value) {
        fields_.emplace_back(std::string(name), to_field_value(value));
    }
    const std::vector<std::pair<std::string, FieldValue>>& fields() const { return fields_; }
    void clear() { fields_.clear(); }

private:
    std::vector<std::pair<std::string, FieldValue>> fields_;
};

// Application-wide variables published as "Class.NAME", in registration
// order sorted by name for stable dumps. World state does not belong here:
// it would be shared by every world in the process.
class Statics {
public:
    struct Entry {
        std::string name;
        std::function<FieldValue()> read;
        // The variable's own value, and putting one back.
        std::function<std::any()> save;
        std::function<void(const std::any&)> restore;
    };
    static void add(Entry entry);
    static std::vector<Entry> sorted();
    // Value of one variable by name; monostate-free: false when unknown.
    static bool read(std::string_view name, FieldValue& out);

    using Snapshot = std::vector<std::any>;
    // Puts back the values every variable had when the program began, so a
    // run starts as in a fresh process, whatever an earlier run left.
    static void restore_start_values();
};

class World;
// Every named state field of a world (its state kinds' and the class-wide
// variables), sorted by name: the dump's "statics".
std::vector<std::pair<std::string, FieldValue>> world_fields(World& world);

struct StaticRegistrar {
    template <class T>
    StaticRegistrar(const char* name, T* variable) {
        Statics::add({name, [variable] { return to_field_value(*variable); },
                      [variable] { return std::any(*variable); },
                      [variable](const std::any& v) { *variable = std::any_cast<const T&>(v); }});
    }
};

}  // namespace engine

#define TF_STATIC_CAT2(a, b) a##b
#define TF_STATIC_CAT(a, b) TF_STATIC_CAT2(a, b)
// Publishes Class::NAME as "Class.NAME". Use at namespace scope in a .cpp,
// after the definition (its value then is the one a run starts from).
#define TF_STATIC(Class, NAME)                                                                \
    static ::engine::StaticRegistrar TF_STATIC_CAT(tf_static_, __COUNTER__)(#Class "." #NAME, \
                                                                            &Class::NAME)
