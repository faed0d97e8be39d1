// SPDX-License-Identifier: MIT
#pragma once
// Small helpers for tests that read and write files, read the log back or
// change environment variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace treadfire::testing {

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the missing directories on the way.
inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A test that reads back what it logged; the log starts empty.
class LoggedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::set_capture(true);
        engine::Log::clear_captured();
    }
    void TearDown() override {
        engine::Log::set_capture(false);
        engine::Log::clear_captured();
    }
    static std::vector<std::string> log_lines() { return lines_of(engine::Log::captured()); }
};

// Environment variables changed for one scope and put back after.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    // A null value unsets the variable.
    void set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace treadfire::testing
