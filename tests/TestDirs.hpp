// SPDX-License-Identifier: MIT
#pragma once
// A fresh, empty directory for a test that writes files (saves, logs,
// screenshots), removed with its contents when the TestDir goes. The name
// carries this process's id, so test processes that run side by side (ctest
// -j, or another checkout on the same machine) never share one or delete
// each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace treadfire::testing {

class TestDir {
public:
    explicit TestDir(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("treadfire_" + tag + "_" + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestDir(TestDir&& o) noexcept : path_(std::exchange(o.path_, {})) {}
    TestDir& operator=(TestDir&&) = delete;
    ~TestDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace treadfire::testing
