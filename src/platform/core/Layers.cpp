// SPDX-License-Identifier: MIT
#include "engine/core/Layers.hpp"

#include <utility>

namespace engine {

namespace {
// Holds the one process-wide LayerTable: install replaces it whole, and table hands out a
// read-only reference to it.
LayerTable& installed() {
    static LayerTable table;
    return table;
}
}  // namespace

const LayerTable& Layers::table() {
    return installed();
}

void Layers::install(LayerTable table) {
    installed() = std::move(table);
}

}  // namespace engine
