// SPDX-License-Identifier: MIT
#pragma once
// What the browser build's C and C++ libraries lack and the engine uses:
// std::bit_cast, float std::to_chars / std::from_chars and renameat2. Each
// stand-in keeps the standard's contract where the engine relies on it:
// to_chars writes the shortest text that reads back to the same float, and
// from_chars takes exactly what the standard's takes (no leading blank, no
// '+', no hex prefix). Elsewhere this header adds nothing.
#include <bit>
#include <charconv>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast between types of different sizes");
    return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    char buf[32];
    int n = 0;
    if (std::isinf(value)) {
        n = std::snprintf(buf, sizeof buf, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back exactly; 9 always do.
        for (int digits = 1; digits <= 9; ++digits) {
            n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
            if (std::strtof(buf, nullptr) == value || std::isnan(value)) break;
        }
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtof would take these; the standard's from_chars does not.
    if (p == last || *p == '+' || *p == '-' || std::isspace(static_cast<unsigned char>(*p)) ||
        (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')))
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Too large for a float, or so small that nothing is left of it.
    if (errno == ERANGE && (std::isinf(v) || v == 0.0f)) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}

}  // namespace std

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
// No such call here: the callers fall back to looking before they rename.
inline int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif
