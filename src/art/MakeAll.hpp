// SPDX-License-Identifier: MIT
#pragma once
// Art chosen by a small number (a kind, a location, a variant) is made for
// every number together on first use and only read after, so every world
// draws with the same pieces and no piece of art is made twice.
#include <array>
#include <cstddef>

namespace treadfire::art {

// {make(0), make(1), ... make(N - 1)}, made in that order.
template <std::size_t N, class Make>
auto make_all(Make make) {
    std::array<decltype(make(std::size_t{0})), N> all;
    for (std::size_t i = 0; i < N; ++i) all[i] = make(i);
    return all;
}

}  // namespace treadfire::art
