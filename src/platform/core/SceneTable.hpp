#pragma once
// Scenes by name and build index. The table is fixed: 0 "GDPR", 1 "menu",
// 2-22 "forest_01".."forest_21", 23-43 "winter_01".., 44-64 "desert_01"..
// A scene without a builder is "not built" and cannot be loaded. Extra
// scenes (tests, sandbox views) are appended after the fixed ones.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneTable {
public:
    using Builder = std::function<void(World&)>;
    struct Scene {
        std::string name;
        int index;
        Builder build;
    };

    SceneTable();
    // Sets the builder of a fixed scene, or appends a new scene. Returns its index.
    int register_scene(std::string_view name, Builder build);
    const Scene* find(std::string_view name) const;
    const Scene* find(int index) const;
    const std::vector<Scene>& all() const { return scenes_; }

    // Builders registered by game code at start-up; every new World copies them.
    static void register_global(std::string name, Builder build);

private:
    std::vector<Scene> scenes_;
};

}  // namespace engine
