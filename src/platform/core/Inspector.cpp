// SPDX-License-Identifier: MIT
#include "engine/core/Inspector.hpp"

#include <algorithm>

namespace engine {

namespace {
std::vector<Statics::Entry>& registry() {
    static std::vector<Statics::Entry> entries;
    return entries;
}
}  // namespace

void Statics::add(std::string name, std::function<FieldValue()> read) {
    registry().push_back({std::move(name), std::move(read)});
}

std::vector<Statics::Entry> Statics::sorted() {
    auto out = registry();
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

bool Statics::read(std::string_view name, FieldValue& out) {
    for (auto& e : registry())
        if (e.name == name) {
            out = e.read();
            return true;
        }
    return false;
}

}  // namespace engine
