// SPDX-License-Identifier: MIT
#pragma once
// Reading a file that a player, a stray link or another program may have
// replaced with anything. Only a regular file opens (after following
// links), and only up to a size the caller names: a FIFO in its place never
// blocks the start (it is opened without waiting for a writer, then
// refused), and a link to /dev/zero never fills the memory.
//
// Every refusal comes with the reason in `why`, in words for a log line that
// names the file ("it is a FIFO, not a regular file", "it is 70000000 bytes,
// more than the 1048576 such a file may have").
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class RegularFile {
public:
    enum class Status { ok, missing, refused };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens `path` for reading. `missing` when nothing is there (or a folder
    // on the way is no folder), `refused` for anything else that is wrong.
    static Status open(const std::filesystem::path& path, std::size_t max_size, RegularFile& out,
                       std::string& why);
    // The whole file into `text`.
    static Status read_all(const std::filesystem::path& path, std::size_t max_size,
                           std::string& text, std::string& why);

    bool is_open() const { return fd_ >= 0; }
    // The size when opened.
    std::size_t size() const { return size_; }
    // Exactly `n` more bytes; false (with `why`) at an error or the end.
    bool read(void* data, std::size_t n, std::string& why);

private:
    int fd_ = -1;
    std::size_t size_ = 0, max_size_ = 0, read_ = 0;
};

}  // namespace engine
