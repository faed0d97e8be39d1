#include "platform/core/Log.hpp"

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/core/World.hpp"

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogLevel terminal = LogLevel::Info;
    LogLevel file_level = LogLevel::Debug;
    bool capture = false;
    std::string captured;
};
State& state() {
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

bool Log::enabled(LogLevel level) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return level >= s.terminal || (s.file && level >= s.file_level) || s.capture;
}

void Log::write(LogLevel level, std::string_view message) {
    if (!enabled(level)) return;
    World* w = World::current_or_null();
    unsigned long long frame = w ? w->time().frame_count : 0;
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "[%llu] %s: ", frame, level_name(level));
    std::string line = prefix;
    line.append(message);
    line.push_back('\n');
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (level >= s.terminal) std::fputs(line.c_str(), stderr);
    if (s.file && level >= s.file_level) {
        std::fputs(line.c_str(), s.file);
        // Warnings and errors reach the disk at once; the rest is buffered,
        // as debug lines may come every frame.
        if (level >= LogLevel::Warning) std::fflush(s.file);
    }
    if (s.capture) s.captured += line;
}

bool Log::open_file(const std::string& path, bool rotate, LogLevel level) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.file_level = level;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    if (rotate && std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::close_file() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::set_terminal_level(LogLevel level) {
    state().terminal = level;
}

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
