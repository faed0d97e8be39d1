// SPDX-License-Identifier: MIT
#include "engine/os/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Reads files under two conditions: they must be regular files and hold no more bytes than the
// caller allows. open() checks both on the open descriptor and hands it to a RegularFile, whose
// destructor closes it. read() then takes exact amounts piece by piece, while read_all() opens and
// reads a whole file in one call. Failures put their reason in why, except that a file that does
// not exist gives Status::missing and leaves why alone.
std::string error_text(int err) {
    return std::error_code(err, std::generic_category()).message();
}

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

}  // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so only one object closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      max_size_(other.max_size_),
      read_(other.read_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this test, moving an object onto itself would close its descriptor and then keep the
    // closed number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        max_size_ = other.max_size_;
        read_ = other.read_;
    }
    return *this;
}

RegularFile::Status RegularFile::open(const std::filesystem::path& path, std::size_t max_size,
                                      RegularFile& out, std::string& why) {
    // Closes whatever out held before, and leaves it closed if this open fails.
    out = RegularFile();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist
        // either.
        if (err == ENOENT || err == ENOTDIR) return Status::missing;
        why = str("cannot open it: ", error_text(err));
        return Status::refused;
    }
    struct stat st {};
    // Asks about the descriptor, not the path, so the answer holds for the very file that will be
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        why = str("cannot read it: ", error_text(errno));
        ::close(fd);
        return Status::refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = str("cannot read it: it is ", kind_of(st.st_mode), ", not a regular file");
        ::close(fd);
        return Status::refused;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > max_size) {
        why = str("it is ", size, " bytes, more than the ", max_size, " such a file may have");
        ::close(fd);
        return Status::refused;
    }
    // Reads of a regular file never wait anyway; this keeps them plain.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.fd_ = fd;
    out.size_ = size;
    out.max_size_ = max_size;
    return Status::ok;
}

RegularFile::Status RegularFile::read_all(const std::filesystem::path& path, std::size_t max_size,
                                          std::string& text, std::string& why) {
    RegularFile file;
    const Status status = open(path, max_size, file, why);
    if (status != Status::ok) return status;
    // An open that fails leaves text as it was; an error further on leaves the part read so far in
    // it.
    text.clear();
    text.reserve(file.size());
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(file.fd_, buf, sizeof buf);
        // A signal interrupted the call before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = str("cannot read it: ", error_text(errno));
            return Status::refused;
        }
        // The end of the file decides, not the size seen by open(), which only reserves room.
        if (n == 0) return Status::ok;
        text.append(buf, static_cast<std::size_t>(n));
        // It may grow while we read.
        if (text.size() > max_size) {
            why = str("it grew past the ", max_size, " bytes such a file may have");
            return Status::refused;
        }
    }
}

// Fills all n bytes or returns false, in which case data may be partly written.
bool RegularFile::read(void* data, std::size_t n, std::string& why) {
    if (fd_ < 0) {
        why = "the file is not open";
        return false;
    }
    // With a limit of 100 and 90 bytes read, 10 more pass and 11 are refused. Subtracting avoids
    // the overflow that read_ + n could have, and the min keeps the difference from wrapping below
    // zero.
    if (n > max_size_ - std::min(read_, max_size_)) {
        why = str("it grew past the ", max_size_, " bytes such a file may have");
        return false;
    }
    auto* p = static_cast<char*>(data);
    std::size_t left = n;
    while (left > 0) {
        ssize_t got = ::read(fd_, p, left);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = str("cannot read it: ", error_text(errno));
            return false;
        }
        if (got == 0) {
            why = "it ends early";
            return false;
        }
        // A read may give fewer bytes than asked for, so the loop goes on with the rest.
        p += got;
        left -= static_cast<std::size_t>(got);
    }
    read_ += n;
    return true;
}

}  // namespace engine
