// SPDX-License-Identifier: MIT
#pragma once
// The level being made as the game's camera shows it: the arena built in a
// world of its own (engine::BackdropWorld) and held at its start, drawn
// behind the editor while the grid is put away.
#include <memory>
#include <string>

#include "templates/LevelMap.hpp"

namespace engine {
class BackdropWorld;
class World;
}  // namespace engine

namespace treadfire::editor {

class LevelPreview {
public:
    explicit LevelPreview(engine::World& host);
    ~LevelPreview();

    // Builds the arena of `map` again (at the end of the next frame).
    void show(LevelMap map);
    void frame(double real_dt);

private:
    std::unique_ptr<engine::BackdropWorld> world_;
};

}  // namespace treadfire::editor
