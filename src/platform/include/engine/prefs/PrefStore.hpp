// SPDX-License-Identifier: MIT
#pragma once
// The persistent preference store: int and float values under string keys,
// kept in one plain-text file.
//
// Each key holds one value with its type; writing an int under a key that held
// a float replaces it. Reading a key as the other type (get_int on a float
// key) returns the fallback, as for an absent key.
//
// Writes are seen by every later read at once; only save() touches the disk.
// save() writes a temporary file next to the real one (a name of its own for
// every save, so stores of two processes never write into one file), syncs
// it and renames it over the old file, so a crash at any moment leaves either
// the old or the new complete file. A failed save logs one error line and
// leaves the old file as it was; the in-memory values stay, so a later save
// can still succeed.
//
// File format (one record per line, '\n' endings), meant to be read and
// edited by people too:
//   treadfire-prefs 2
//   # a comment
//   int KEY VALUE
//   float KEY VALUE
// Keys are sorted. Floats are written in their shortest exact decimal form,
// NaNs as "nan:" and their hex bits, so every float reads back bit for bit.
// Reading is lenient where an editor may differ (blank and comment lines,
// runs of spaces or tabs, CRLF endings, no newline at the end) and checks
// each line on its own: a line that cannot be read is logged with its number
// and skipped, so only its key falls back to the reader's default; a key
// given twice takes the later line. Files of format 1 (the same records and
// a closing "checksum HEX" line) are read the same way; a checksum that no
// longer matches only earns a warning.
//
// Single-threaded: one store per file, used from the main thread. A program
// that may run twice on one directory takes lock_directory() first.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PrefStore {
public:
    using Value = std::variant<int, float>;

    static constexpr const char* file_name = "prefs.txt";

    // Nothing is read until load(). An empty path makes a store kept in
    // memory only: load() finds nothing and save() writes nothing.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Takes an advisory lock on the file's directory, held until the store
    // goes (the system drops it when a process ends, crashed or not). On
    // success, temporary files that a killed save left behind are removed.
    // Returns false when another process holds the lock: this store then
    // never writes the file, and save() quietly returns false, so the
    // caller's one message about it is the only one. A directory that cannot
    // be locked at all (no locks on its file system) counts as ours.
    bool lock_directory();
    // False after lock_directory() found the directory taken.
    bool saves() const { return !locked_out_; }

    // Replaces the in-memory values with the file's. A missing file gives an
    // empty store and returns true, and so does a file with bad lines (each
    // logged). A file that is not a preference file at all (no header, a
    // newer format, empty, unreadable, not one good line) is moved aside
    // (prefs.corrupt, or prefs.corrupt.N if that is taken), the store starts
    // empty, one error line names the file and the fault, and the result is
    // false.
    bool load();
    // As load(), from what the file would hold, touching neither the disk nor
    // the log: false, and an empty store, where load() would refuse the file.
    bool load_text(std::string_view text);

    int get_int(std::string_view key, int fallback) const;
    float get_float(std::string_view key, float fallback) const;

    // A key must be non-empty and free of whitespace and control characters,
    // so that it fits the one-line format; other keys are logged and ignored.
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);

    // Makes every write so far persistent. Returns false (after one error
    // line) when the file could not be replaced; the old file is untouched.
    // A save that would write what this store's last save wrote leaves the
    // file alone (each save syncs the disk, and the game saves often).
    // A store locked out by lock_directory() returns false without a line.
    bool save();

    // All values sorted by key.
    std::vector<std::pair<std::string, Value>> entries() const;
    // Counts the changes of the values in memory (writes and loads), so that
    // a copy can tell when it is behind.
    std::uint64_t changes() const { return changes_; }

    const std::filesystem::path& path() const { return path_; }

    static bool valid_key(std::string_view key);
    // What the checksum line holds for the bytes before it.
    static std::uint64_t checksum(std::string_view bytes);

private:
    void set(std::string_view key, Value value);

    std::filesystem::path directory() const;
    // Every temporary file of a save begins with this name ("prefs.txt.tmp").
    std::string temporary_prefix() const;

    std::filesystem::path path_;
    int lock_fd_ = -1;
    bool locked_out_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::uint64_t changes_ = 0;
    std::string saved_text_;  // what the last successful save wrote
};

}  // namespace engine
