// SPDX-License-Identifier: MIT
#pragma once
// A 64-bit FNV-1a hash for what music is made from (instrument settings,
// notes, mix) and for the bytes of rendered tracks: stable across runs and
// builds, so that it can name files on disk.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace treadfire::sound {

inline constexpr std::uint64_t fingerprint_seed = 14695981039346656037ull;

inline std::uint64_t fingerprint_bytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Numbers go in by their bits (floats included), so equal values hash equal.
template <class T>
requires std::is_arithmetic_v<T> std::uint64_t fingerprint_add(std::uint64_t h, T value) {
    return fingerprint_bytes(h, &value, sizeof value);
}

inline std::uint64_t fingerprint_add(std::uint64_t h, std::string_view text) {
    h = fingerprint_add(h, text.size());
    return fingerprint_bytes(h, text.data(), text.size());
}

inline std::uint64_t fingerprint_of(std::string_view text) {
    return fingerprint_add(fingerprint_seed, text);
}

}  // namespace treadfire::sound
