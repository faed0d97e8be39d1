// SPDX-License-Identifier: MIT
#pragma once
// Minimal streaming JSON writer for state dumps. Numbers that are not
// finite are written as null.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Inspector.hpp"

namespace engine {

// Writes JSON through chained calls, each returning the writer. The caller keeps the order right:
// a key before each value inside an object, and an end call for each begin call. The text from
// str() is complete once every container is closed.
class JsonWriter {
public:
    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    JsonWriter& key(std::string_view k);
    JsonWriter& value(std::string_view s);
    // Without this overload a string literal would convert to bool and be written as true. The
    // pointer must not be null.
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(double d);
    JsonWriter& value(float f) { return value(static_cast<double>(f)); }
    JsonWriter& value(std::int64_t i);
    JsonWriter& value(int i) { return value(static_cast<std::int64_t>(i)); }
    JsonWriter& value(std::uint64_t i) { return value(static_cast<std::int64_t>(i)); }
    JsonWriter& value(bool b);
    JsonWriter& value(glm::vec2 v);
    JsonWriter& value(glm::vec3 v);
    JsonWriter& value(glm::vec4 v);
    JsonWriter& value(const FieldValue& v);
    JsonWriter& null();
    const std::string& str() const { return out_; }
    // The result includes the surrounding quotes.
    static std::string escape(std::string_view s);

private:
    void separator();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written yet
    // Set by key() and cleared by the next separator().
    bool after_key_ = false;
};

}  // namespace engine
