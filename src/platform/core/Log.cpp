// SPDX-License-Identifier: MIT
#include "engine/core/Log.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/World.hpp"

namespace engine {

namespace {
// Formats log messages and hands each line to stderr, a log file, a capture string and a list of
// held lines, as far as each wants it. write() and note() both end in emit(), which stamps the
// line with the seconds since start and the current world's frame number, then decides on each
// destination separately. One shared State holds the levels and buffers. When hold_for_file() is
// called first, early lines wait in memory until open_file() writes them out, so the file can also
// show what was logged before it was opened.
struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    LogLevel terminal = LogLevel::Info;
    LogLevel file_level = LogLevel::Debug;
    bool capture = false;
    std::string captured;
    bool holding = false;
    std::vector<std::pair<LogLevel, std::string>> held;
};
// Start-up writes a line or two per refused data file; far more means
// something loops, and the terminal has the lines anyway.
constexpr std::size_t max_held_lines = 1000;
// The zero of every line's time: taken as the program loads (or at the first
// line, should one come sooner from another file's start-up code).
std::chrono::steady_clock::time_point process_start() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}
[[maybe_unused]] const auto process_start_taken = process_start();
State& state() {
    // Built on first use, so logging also works from another file's start-up code.
    static State s;
    return s;
}
const char* level_name(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    emit(level, message, false);
}

bool Log::enabled(LogLevel level) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Levels compare by number, Debug being the lowest. Capture and holding take lines of every
    // level, so either one enables them all.
    return level >= s.terminal || (s.file && level >= s.file_level) || s.capture || s.holding;
}

void Log::note(std::string_view message) {
    // A note skips the enabled() test. It shows on the terminal only when the terminal level is
    // Debug, while the file treats it as an ordinary Info line.
    emit(LogLevel::Info, message, true);
}

void Log::emit(LogLevel level, std::string_view message, bool note) {
    // enabled() locks the same mutex, which one thread cannot lock twice, so this test must come
    // before the lock below.
    if (!note && !enabled(level)) return;
    World* w = World::current_or_null();
    unsigned long long frame = w ? w->time().frame_count : 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - process_start()).count();
    char prefix[64];
    // At 12.3456 seconds in frame 740 a warning starts with "[  12.346] [740] warning: ".
    std::snprintf(prefix, sizeof prefix, "[%8.3f] [%llu] %s: ", seconds, frame, level_name(level));
    std::string line = prefix;
    line.append(message);
    line.push_back('\n');
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (note ? s.terminal == LogLevel::Debug : level >= s.terminal)
        std::fputs(line.c_str(), stderr);
    if (s.file && level >= s.file_level) {
        std::fputs(line.c_str(), s.file);
        // Warnings and errors reach the disk at once; the rest is buffered,
        // as debug lines may come every frame.
        if (level >= LogLevel::Warning) std::fflush(s.file);
    }
    if (s.capture) s.captured += line;
    // This stays the last use of the line, because the move empties it.
    if (s.holding && s.held.size() < max_held_lines) s.held.emplace_back(level, std::move(line));
}

bool Log::open_file(const std::string& path, LogOpen mode, LogLevel level, std::string& error) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.file_level = level;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    std::vector<std::pair<LogLevel, std::string>> held = std::move(s.held);
    s.held.clear();
    s.holding = false;
    std::error_code ec;
    // Rotating renames "game.log" to "game.log.1", replacing an older file of that name; mode "a"
    // below then starts a new one.
    if (mode == LogOpen::Rotate && std::filesystem::exists(path, ec))
        std::filesystem::rename(path, path + ".1", ec);
    s.file = std::fopen(path.c_str(), mode == LogOpen::Replace ? "w" : "a");
    if (!s.file) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    s.path = path;
    // setvbuf has to come before the first write to the stream. Appended and rotated files become
    // line buffered; a replaced one keeps the default.
    if (mode != LogOpen::Replace) std::setvbuf(s.file, nullptr, _IOLBF, BUFSIZ);
    // Held lines kept their level because the file's threshold is known only now: with Info, held
    // debug lines are left out.
    for (const auto& [l, line] : held)
        if (l >= level) std::fputs(line.c_str(), s.file);
    std::fflush(s.file);
    return true;
}

std::string Log::file_path() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Flushed so that a reader of the returned path finds the lines written so far.
    if (s.file) std::fflush(s.file);
    return s.file ? s.path : std::string();
}

void Log::close_file() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.holding = false;
    s.held.clear();
}

void Log::hold_for_file() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.holding = true;
    s.held.clear();
}

void Log::set_terminal_level(LogLevel level) {
    state().terminal = level;
}

// Switching capture off keeps the text gathered so far; clear_captured() is what empties it.
void Log::set_capture(bool on) {
    std::lock_guard lock(state().mutex);
    state().capture = on;
}

std::string Log::captured() {
    std::lock_guard lock(state().mutex);
    return state().captured;
}

void Log::clear_captured() {
    std::lock_guard lock(state().mutex);
    state().captured.clear();
}

}  // namespace engine
