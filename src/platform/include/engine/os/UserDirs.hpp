// SPDX-License-Identifier: MIT
#pragma once
// Where the program keeps its files, after the XDG base-directory rules:
// the saved state (prefs.txt, screenshots) in the data directory, the
// operator's settings (settings.ini) in the config directory, the logs in
// the state directory. --data-dir puts all three in one directory.
//
// None of them need exist yet; the App creates the data and state
// directories at start.
#include <filesystem>
#include <string>

namespace engine {

struct UserDirs {
    static constexpr const char* log_name = "treadfire.log";

    std::filesystem::path data, config, state;
    // What chose `data`, for messages: "--data-dir", "$XDG_DATA_HOME",
    // "$HOME", ...
    std::string data_origin;
    // Said once at start when the files go where nobody would look for them
    // (no home at all); empty otherwise.
    std::string warning;

    // $XDG_DATA_HOME, $XDG_CONFIG_HOME and $XDG_STATE_HOME, each followed by
    // "treadfire", when set to an absolute path (relative ones are ignored,
    // as the rules ask); else ~/.local/share, ~/.config and ~/.local/state.
    // Without HOME the home is the user's in the system's user database, and
    // without that the current folder, made absolute.
    static UserDirs from_environment();
    // All three in `dir`; an empty `dir` gives from_environment(). Takes
    // the value of --data-dir.
    static UserDirs resolve(const std::string& dir);
    // Files that can be made again (rendered music): $XDG_CACHE_HOME or
    // ~/.cache, followed by "treadfire"; --data-dir leaves it where it is.
    static std::filesystem::path cache_dir();

    // Moves the files that earlier versions kept in the data directory to
    // their places now: settings.ini to the config directory, treadfire.log
    // and treadfire.log.1 to the state directory. Never replaces a file:
    // when the target is taken, the old file stays where it is and a warning
    // says which one the game uses. Each move is logged.
    void move_old_files() const;

    // The settings file: the one in the config directory, or the one still
    // in the data directory when it could not be moved.
    std::filesystem::path settings_file() const;

    // "data DIR, config DIR, state DIR" for the log.
    std::string describe() const;
};

}  // namespace engine
