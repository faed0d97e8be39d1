// SPDX-License-Identifier: MIT
#pragma once
// One line per message, prefixed with the seconds since the program started
// and the frame number ("[   0.012] [0] info: ..."). Goes to stderr (debug
// level hidden unless verbose) and to a log file (every level).
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// How open_file treats a file that is already there.
enum class LogOpen {
    Replace,  // overwritten: the file belongs to this run alone
    Rotate,   // the old file is kept as FILE.1 and a new one begun
    Append,   // lines go on the end: another copy of the program writes it too
};

class Log {
public:
    static void write(LogLevel level, std::string_view message);
    // True when a line of that level goes anywhere (terminal, file or
    // capture). Callers that build a message only for it check this first.
    static bool enabled(LogLevel level);
    // An info line for the log file alone (the terminal shows it only when
    // verbose): what a bug report needs to know about the run, such as the
    // version, the system and the GL driver.
    static void note(std::string_view message);
    // Opens the log file; lines below `level` are not written to it. With
    // Rotate and Append the file is opened for appending and written a whole
    // line at a time, so that two processes sharing it never tear each
    // other's lines. Lines held since hold_for_file() are written first.
    // On failure returns false with the reason in `error`, and the held
    // lines are dropped (the terminal had them already).
    static bool open_file(const std::string& path, LogOpen mode, LogLevel level,
                          std::string& error);
    static void close_file();
    // The open log file's path (empty without one), its lines written out so
    // far, so a copy holds them all (a bug report).
    static std::string file_path();
    // Keeps the lines written from now until the next open_file, so that
    // messages from before the log's place is known (game data refused at
    // start-up) still reach the file. Only start-up uses it; the number of
    // lines kept is bounded.
    static void hold_for_file();
    static void set_terminal_level(LogLevel level);
    // Keeps every line in memory too (tests read them back).
    static void set_capture(bool on);
    static std::string captured();
    static void clear_captured();

private:
    static void emit(LogLevel level, std::string_view message, bool note);
};

template <class... Args>
std::string str(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

inline void log_debug(std::string_view m) {
    Log::write(LogLevel::Debug, m);
}
inline void log_info(std::string_view m) {
    Log::write(LogLevel::Info, m);
}
inline void log_warning(std::string_view m) {
    Log::write(LogLevel::Warning, m);
}
inline void log_error(std::string_view m) {
    Log::write(LogLevel::Error, m);
}

}  // namespace engine
