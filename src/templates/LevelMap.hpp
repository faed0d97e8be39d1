// SPDX-License-Identifier: MIT
#pragma once
// A level map: header values and the arena grid, parsed from the plain-text
// format documented in data/levels/README.md.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace treadfire {

enum class Location { Forest, Winter, Desert };

struct LevelMap {
    std::string name;  // scene name, e.g. "forest_01"
    Location location = Location::Forest;
    int TYPE_TANKS = 0;
    int ALLLEVEL = 0;
    int ENEMY_ALL_TANKS = 0;
    std::string Cname_next_level;
    std::string name_next_level_save;
    bool Winter_n = false;
    bool Desert_n = false;
    int music = 0;
    int par = 0;                    // seconds for the quick-win star; 0 when the map gives none
    std::vector<std::string> rows;  // rows[0] is the far side (+Z)

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    char at(int col, int row) const {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    // World position (y = 0) of a cell's centre; the grid is centred on the origin.
    glm::vec3 cell_position(int col, int row) const;
    // Cells holding `c`, in reading order.
    std::vector<glm::ivec2> find_all(char c) const;
    int count(char c) const;

    // Parses `text`; `file` names the source in error messages
    // ("file:line:column: what is wrong").
    static std::optional<LevelMap> parse(const std::string& text, const std::string& file,
                                         std::string& error);
    static std::optional<LevelMap> load(const std::string& path, std::string& error);
    // The text of the map file at `path`, unparsed; false with `error`
    // naming the file and why it cannot be read.
    static bool read_text(const std::string& path, std::string& text, std::string& error);
    // levels/NAME.map in the data folder (engine::data_dir()).
    static std::string path_for(const std::string& scene_name);
};

const char* location_name(Location l);

}  // namespace treadfire
