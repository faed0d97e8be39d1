// SPDX-License-Identifier: MIT
#pragma once
// Scenes by name and build index. A table starts with the scenes the game
// registered (register_global), in that order: the build index of a scene is
// its place in the order. A scene without a builder is "not built" (listed,
// with its index, but it cannot be loaded).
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

    // The scenes registered with register_global.
    SceneTable();
    // Sets the builder of a listed scene, or appends a new scene. Returns its index.
    int register_scene(std::string_view name, Builder build);
    const Scene* find(std::string_view name) const;
    const Scene* find(int index) const;
    const std::vector<Scene>& all() const { return scenes_; }

    // Scenes registered by game code at start-up; every new World copies them.
    // A name registered again keeps its first place and takes the new builder.
    static void register_global(std::string name, Builder build);
    // Forgets them; App::start does this before the game registers its scenes.
    static void clear_globals();

private:
    std::vector<Scene> scenes_;
};

}  // namespace engine
