// SPDX-License-Identifier: MIT
#include "editor/CustomLevels.hpp"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/World.hpp"
#include "engine/os/RegularFile.hpp"
#include "engine/os/WebPage.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/LevelRecord.hpp"

namespace treadfire::editor {

namespace fs = std::filesystem;

// An empty folder_ is what available() tests, so an empty data_dir must not be joined: that would
// give levels/custom under the working directory.
CustomLevels::CustomLevels(fs::path data_dir)
    : folder_(data_dir.empty() ? fs::path() : data_dir / "levels" / "custom") {}

CustomLevels CustomLevels::of_player(const engine::World& world) {
    const fs::path& prefs = world.prefs().path();
    return CustomLevels(prefs.empty() ? fs::path() : prefs.parent_path());
}

fs::path CustomLevels::path_of(const std::string& name) const {
    return folder_ / (name + ".map");
}

bool CustomLevels::valid_name(const std::string& name, std::string& why) {
    if (name.empty()) {
        why = "a level needs a name";
        return false;
    }
    if (name.size() > max_name) {
        why = "\"" + name + "\" is longer than " + std::to_string(max_name) + " letters";
        return false;
    }
    // With no dot or slash let through, a valid name is a single file name directly in folder_.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
            why = "\"" + name + "\": a name takes only a-z, 0-9, _ and -";
            return false;
        }
    return true;
}

// load(), save(), copy(), rename() and remove() put a name through this before they build a path
// from it.
bool CustomLevels::check(const std::string& name, std::string& error) const {
    if (!available()) {
        error = "this run keeps no files, so it keeps no levels";
        return false;
    }
    return valid_name(name, error);
}

std::vector<std::string> CustomLevels::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!available() || !fs::is_directory(folder_, ec)) return out;
    // A leftover temporary file is passed over: .ice.map.tmp42 has the extension .tmp42. The stem
    // is checked too, so a file that load() would refuse by name is not listed.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.path().extension() != ".map") continue;
        std::string why;
        const std::string stem = entry.path().stem().string();
        if (valid_name(stem, why)) out.push_back(stem);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool CustomLevels::exists(const std::string& name) const {
    std::error_code ec;
    return available() && fs::exists(path_of(name), ec);
}

std::string CustomLevels::free_name(const std::string& base) const {
    if (!exists(base)) return base;
    for (int n = 2;; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        // The base is cut so the suffix fits within max_name: 24 letters keep 22 before _2 and 21
        // before _10.
        const std::string name = base.substr(0, max_name - suffix.size()) + suffix;
        if (!exists(name)) return name;
    }
}

// Does nothing if from has no stars and no time, so whatever to holds stays. The names must
// differ: forget_record() would otherwise clear the record just put back.
void CustomLevels::move_record(engine::PrefStore& store, const std::string& from,
                               const std::string& to) {
    const LevelRecord kept = LevelRecord::read(store, record_name(from));
    if (kept.stars == 0 && kept.best_seconds == 0.0f) return;
    LevelRecord::put_back(store, record_name(to), kept);
    forget_record(store, from);
}

// Overwrites the record with an empty one, and only when there is something to clear, which spares
// the store a needless write.
void CustomLevels::forget_record(engine::PrefStore& store, const std::string& name) {
    const LevelRecord kept = LevelRecord::read(store, record_name(name));
    if (kept.stars != 0 || kept.best_seconds != 0.0f)
        LevelRecord::put_back(store, record_name(name), LevelRecord{});
}

std::optional<std::string> CustomLevels::load(const std::string& name, std::string& error) const {
    if (!check(name, error)) return std::nullopt;
    std::string text, why;
    switch (engine::RegularFile::read_all(path_of(name), max_file_size, text, why)) {
        case engine::RegularFile::Status::ok:
            return text;
        case engine::RegularFile::Status::missing:
            error = path_of(name).string() + ": there is no such level";
            return std::nullopt;
        case engine::RegularFile::Status::refused:
            error = path_of(name).string() + ": " + why;
            return std::nullopt;
    }
    return std::nullopt;
}

bool CustomLevels::save(const std::string& name, const std::string& text,
                        std::string& error) const {
    if (!check(name, error)) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = folder_.string() + ": cannot make the folder: " + ec.message();
        return false;
    }
    // A name of its own per process, so two copies of the game never write
    // into one temporary file.
    const fs::path tmp = folder_ / ("." + name + ".map.tmp" + std::to_string(::getpid()));
    {
        // The inner block closes the file before it is renamed. flush() comes before the test
        // because a failed write of buffered text, as on a full disk, may show only then.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = tmp.string() + ": cannot write the level";
            fs::remove(tmp, ec);
            return false;
        }
    }
    // Both names are in one folder, so the rename stays on one file system and replaces the old
    // level in one step.
    fs::rename(tmp, path_of(name), ec);
    if (ec) {
        error = path_of(name).string() + ": cannot save the level: " + ec.message();
        // Comes after the message is built, since this call overwrites ec.
        fs::remove(tmp, ec);
        return false;
    }
    engine::web::sync_saves();
    return true;
}

bool CustomLevels::copy(const std::string& from, const std::string& to, std::string& error) const {
    if (!check(to, error)) return false;
    if (exists(to)) {
        error = "there is a level named \"" + to + "\" already";
        return false;
    }
    // load() checks from, so only to was checked above.
    const auto text = load(from, error);
    return text && save(to, *text, error);
}

// Moves only the map file; the stars and best time need move_record() as well.
bool CustomLevels::rename(const std::string& from, const std::string& to,
                          std::string& error) const {
    if (!check(from, error) || !check(to, error)) return false;
    // Must come before the exists(to) test, which would find the level itself and report a clash.
    if (from == to) return true;
    // fs::rename() would replace a level at to without a word, hence this test.
    if (exists(to)) {
        error = "there is a level named \"" + to + "\" already";
        return false;
    }
    if (!exists(from)) {
        error = path_of(from).string() + ": there is no such level";
        return false;
    }
    std::error_code ec;
    fs::rename(path_of(from), path_of(to), ec);
    if (ec) {
        error = path_of(to).string() + ": cannot rename the level: " + ec.message();
        return false;
    }
    engine::web::sync_saves();
    return true;
}

bool CustomLevels::remove(const std::string& name, std::string& error) const {
    if (!check(name, error)) return false;
    std::error_code ec;
    // fs::remove() also returns false for a file that was not there, without setting ec, which is
    // how the two messages are told apart.
    if (!fs::remove(path_of(name), ec)) {
        error = path_of(name).string() +
                (ec ? ": cannot delete the level: " + ec.message() : ": there is no such level");
        return false;
    }
    engine::web::sync_saves();
    return true;
}

}  // namespace treadfire::editor
