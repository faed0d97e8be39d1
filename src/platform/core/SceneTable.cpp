// SPDX-License-Identifier: MIT
#include "engine/core/SceneTable.hpp"

namespace engine {

namespace {
// Keeps scenes by name and index. register_global collects builders in a list shared by the
// process, and each new SceneTable feeds that list through register_scene, so later globals do not
// reach tables already made. The list is a function-local static, so start-up code in other files
// may add to it before this file's globals exist.
std::vector<std::pair<std::string, SceneTable::Builder>>& globals() {
    static std::vector<std::pair<std::string, SceneTable::Builder>> g;
    return g;
}
}  // namespace

SceneTable::SceneTable() {
    for (auto& [name, build] : globals()) register_scene(name, build);
}

int SceneTable::register_scene(std::string_view name, Builder build) {
    for (auto& s : scenes_)
        if (s.name == name) {
            // A known name keeps its index; only the builder changes.
            s.build = std::move(build);
            return s.index;
        }
    int index = static_cast<int>(scenes_.size());
    scenes_.push_back({std::string(name), index, std::move(build)});
    return index;
}

const SceneTable::Scene* SceneTable::find(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneTable::Scene* SceneTable::find(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
    return &scenes_[static_cast<std::size_t>(index)];
}

void SceneTable::register_global(std::string name, Builder build) {
    globals().emplace_back(std::move(name), std::move(build));
}

void SceneTable::clear_globals() {
    globals().clear();
}

}  // namespace engine
