// SPDX-License-Identifier: MIT
#pragma once
// The persistent preference store: int and float values under string keys,
// kept in one plain-text file.
//
// Each key holds one value with its type; writing an int under a key that held
// a float replaces it. Reading a key as the other type (get_int on a float
// key) returns the fallback, as for an absent key.
//
// Writes are seen by every later read at once; only save() touches the disk,
// and not on the caller's thread: it hands the values to a writer thread of
// the store's own, where only the newest of the saves still waiting is
// written, and returns at once. flush() waits for the writer; the store's
// destructor flushes too, so what was saved before a clean exit is on disk.
// (The browser build has no threads: there save() writes before it returns.)
// The writer writes a temporary file next to the real one (a name of its own
// for every save, so stores of two processes never write into one file),
// syncs it and renames it over the old file, so a crash at any moment leaves
// either the old or the new complete file. A failed write logs one error line
// and leaves the old file as it was; the in-memory values stay, so a later
// save can still succeed.
//
// File format (one record per line, '\n' endings), meant to be read and
// edited by people too:
//   treadfire-prefs 2
//   # a comment
//   int KEY VALUE
//   float KEY VALUE
// Keys are sorted. Floats are written in their shortest exact decimal form,
// NaNs as "nan:" and their hex bits, so every float reads back bit for bit.
// Reading is lenient where an editor may differ (a byte order mark, blank
// and comment lines, before the header too, runs of spaces or tabs, CRLF
// endings, no newline at the end) and checks each line on its own: a line
// that cannot be read is logged with its number and skipped, so only its key
// falls back to the reader's default; a key given twice takes the later line.
// A header that is missing or of another version earns a warning, and every
// line that reads is still kept. Files of format 1 (the same records and
// a closing "checksum HEX" line) are read the same way; a checksum that no
// longer matches only earns a warning.
//
// One store per file, used from the main thread (only its writer runs on
// another). A program that may run twice on one directory takes
// lock_directory() first.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class SaveWriter;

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

    // Replaces the in-memory values with the file's, once this process's
    // saves still pending for the file are written. A missing file gives an
    // empty store and returns true, and so does a file with bad lines (each
    // logged). A file that is not a preference file at all (empty,
    // unreadable, not a regular file, not one good line) is moved aside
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

    // Makes every write so far persistent, on the writer thread. A save that
    // would write what this store's last save wrote leaves the file alone
    // (each save syncs the disk, and the game saves often). A store locked
    // out by lock_directory() returns false without a line; so does, in the
    // browser build, a save that failed (after its one error line).
    bool save();
    // Waits until every save so far is written. False (after the failed
    // write's one error line) when the last write could not replace the
    // file, whose old contents stay; false without a line when locked out.
    bool flush();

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

    // The atomic write of one save's text; runs on the writer thread.
    bool write(const std::string& text) const;

    std::filesystem::path directory() const;
    // Every temporary file of a save begins with this name ("prefs.txt.tmp").
    std::string temporary_prefix() const;

    std::filesystem::path path_;
    int lock_fd_ = -1;
    bool locked_out_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::uint64_t changes_ = 0;
    std::unique_ptr<SaveWriter> writer_;  // none for a store kept in memory
};

}  // namespace engine
