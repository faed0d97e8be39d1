#pragma once
// One line per message, prefixed with the frame number. Goes to stderr
// (debug level hidden unless verbose) and to a log file (every level).
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void write(LogLevel level, std::string_view message);
    // True when a line of that level goes anywhere (terminal, file or
    // capture). Callers that build a message only for it check this first.
    static bool enabled(LogLevel level);
    // Opens the log file; with rotate, an existing file is kept as FILE.1.
    // Lines below `level` are not written to it.
    static bool open_file(const std::string& path, bool rotate, LogLevel level = LogLevel::Debug);
    static void close_file();
    static void set_terminal_level(LogLevel level);
    // Keeps every line in memory too (tests read them back).
    static void set_capture(bool on);
    static std::string captured();
    static void clear_captured();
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
