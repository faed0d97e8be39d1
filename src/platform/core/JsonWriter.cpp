// SPDX-License-Identifier: MIT
#include "platform/core/JsonWriter.hpp"

#include <cmath>
#include <cstdio>

namespace engine {

// Builds indented JSON text in one string as calls arrive. Keys, values and opening brackets first
// pass through separator(), which uses the stack of open containers to decide on comma, line break
// and indent. For example, begin_object(), key("a"), value(1), end_object() gives an opening
// brace, an indented "a": 1 on its own line, and a closing brace.
void JsonWriter::separator() {
    if (after_key_) {
        // The value belongs on its key's line, so the flag is used up and nothing is written.
        after_key_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
        out_ += '\n';
        out_.append(first_.size() * 2, ' ');
    }
}

JsonWriter& JsonWriter::begin_object() {
    // Must come before the push, as the separator belongs to the enclosing container.
    separator();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::end_object() {
    // Needs an open container. An empty one closes on the same line, giving {}.
    bool empty = first_.back();
    first_.pop_back();
    if (!empty) {
        out_ += '\n';
        out_.append(first_.size() * 2, ' ');
    }
    out_ += '}';
    return *this;
}
JsonWriter& JsonWriter::begin_array() {
    separator();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::end_array() {
    end_object();
    // end_object() has just written a closing brace as the last character; it is swapped for the
    // bracket.
    out_.back() = ']';
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
    separator();
    out_ += escape(k);
    out_ += ": ";
    after_key_ = true;
    return *this;
}

std::string JsonWriter::escape(std::string_view s) {
    std::string o = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up are not negative and do not fall under the control
    // character test; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                o += "\\\"";
                break;
            case '\\':
                o += "\\\\";
                break;
            case '\n':
                o += "\\n";
                break;
            case '\r':
                o += "\\r";
                break;
            case '\t':
                o += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    o += '"';
    return o;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    separator();
    out_ += escape(s);
    return *this;
}
JsonWriter& JsonWriter::value(double d) {
    separator();
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    char buf[40];
    // Nine significant digits are enough to read a float back exactly. 3 prints as "3" and gets
    // ".0", while 1e20 prints as "1e+20" and is left alone.
    std::snprintf(buf, sizeof buf, "%.9g", d);
    out_ += buf;
    // Keep floats recognisable as floats.
    if (std::string_view(buf).find_first_of(".eEn") == std::string_view::npos) out_ += ".0";
    return *this;
}
JsonWriter& JsonWriter::value(std::int64_t i) {
    separator();
    out_ += std::to_string(i);
    return *this;
}
JsonWriter& JsonWriter::value(bool b) {
    separator();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::null() {
    separator();
    out_ += "null";
    return *this;
}
JsonWriter& JsonWriter::value(glm::vec2 v) {
    begin_array();
    value(v.x).value(v.y);
    // Short vectors stay on one line.
    return end_array();
}
JsonWriter& JsonWriter::value(glm::vec3 v) {
    begin_array();
    value(v.x).value(v.y).value(v.z);
    return end_array();
}
JsonWriter& JsonWriter::value(glm::vec4 v) {
    begin_array();
    value(v.x).value(v.y).value(v.z).value(v.w);
    return end_array();
}
JsonWriter& JsonWriter::value(const FieldValue& v) {
    // The type held by the variant picks the overload.
    std::visit([this](auto&& x) { value(x); }, v);
    return *this;
}

}  // namespace engine
