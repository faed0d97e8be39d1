// SPDX-License-Identifier: MIT
#pragma once
// The player's own levels: one map file each, levels/custom/NAME.map in the
// player's data folder (beside the saved progress), in the shipped maps'
// format. The shipped maps live elsewhere and are never written.
//
// Every change is whole or not at all: a save writes a temporary file and
// renames it over the old one, and nothing replaces another level unasked.
// In the browser each change is written through to the page's storage.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace treadfire::editor {

class CustomLevels {
public:
    static constexpr std::size_t max_name = 24;
    // The largest map file it reads; a 20 x 20 map is well under 2 KB.
    static constexpr std::size_t max_file_size = 64 * 1024;

    // Levels under `data_dir`/levels/custom; an empty `data_dir` keeps none
    // (a store kept only in memory).
    explicit CustomLevels(std::filesystem::path data_dir);
    // The folder of the player's saved progress, as `world` sees it.
    static CustomLevels of_player(const engine::World& world);

    bool available() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path path_of(const std::string& name) const;

    // 1 to max_name of a-z, 0-9, '_' and '-'; else false with the reason.
    static bool valid_name(const std::string& name, std::string& why);
    // The levels there, by name, sorted; files of other names are left out.
    std::vector<std::string> names() const;
    bool exists(const std::string& name) const;
    // `base`, or base_2, base_3 ... whichever is free.
    std::string free_name(const std::string& base) const;
    // Where a level's stars and best time are kept.
    static std::string record_name(const std::string& name) { return "custom_" + name; }
    // A renamed level keeps its stars and best time; a deleted one leaves
    // none for a new level of its name.
    static void move_record(engine::PrefStore& store, const std::string& from,
                            const std::string& to);
    static void forget_record(engine::PrefStore& store, const std::string& name);

    std::optional<std::string> load(const std::string& name, std::string& error) const;
    bool save(const std::string& name, const std::string& text, std::string& error) const;
    // Neither replaces a level that is there already.
    bool copy(const std::string& from, const std::string& to, std::string& error) const;
    bool rename(const std::string& from, const std::string& to, std::string& error) const;
    bool remove(const std::string& name, std::string& error) const;

private:
    bool check(const std::string& name, std::string& error) const;

    std::filesystem::path folder_;
};

}  // namespace treadfire::editor
