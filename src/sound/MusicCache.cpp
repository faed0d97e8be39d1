// SPDX-License-Identifier: MIT
#include "sound/MusicCache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/os/RegularFile.hpp"
#include "engine/os/UserDirs.hpp"
#include "engine/os/WebPage.hpp"
#include "sound/Fingerprint.hpp"

namespace treadfire::sound {

namespace {

// Keeps rendered tracks as files of a fixed header followed by raw 16-bit samples. Loading works
// out the exact file size from the expected shape, then compares the header, and the checked
// variant also recomputes the checksum. Storing fills a temporary file beside the target, syncs
// and renames it, and only then deletes the track's files under other keys. Both sides share the
// header layout, the file naming and the checksum, so a change to one of these affects reading and
// writing alike.
constexpr char kTag[8] = {'T', 'F', 'M', 'U', 'S', 'I', 'C', '1'};

// Written and read as raw bytes: the fields add up to 40 with no padding between them. A changed
// layout needs a new tag, or old files of a matching size could be misread.
struct Header {
    char tag[8];
    std::uint64_t key;
    std::uint32_t channels;
    std::uint32_t sample_rate;
    std::uint64_t frames;
    std::uint64_t checksum;
};

std::uint64_t checksum_of(const std::vector<std::int16_t>& samples) {
    return MusicCache::checksum(MusicCache::checksum_start, samples);
}

// The closing underscore keeps one track's prefix from matching a track whose name merely starts
// the same way; the clean-up in store relies on it.
std::string prefix_of(std::string_view track) {
    return "music_" + std::string(track) + "_";
}

bool write_all(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped; an
        // interrupted call is simply retried.
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

const std::uint64_t MusicCache::checksum_start = fingerprint_seed;

std::uint64_t MusicCache::checksum(std::uint64_t so_far, std::span<const std::int16_t> part) {
    return fingerprint_bytes(so_far, part.data(), part.size_bytes());
}

std::filesystem::path MusicCache::default_dir() {
    return engine::UserDirs::cache_dir();
}

std::filesystem::path MusicCache::path_for(std::string_view track, std::uint64_t key) const {
    // Sixteen hex digits and the terminator. Zero padding keeps the names equally long: key 0x2a
    // ends in 000000000000002a.pcm.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return dir_ / (prefix_of(track) + hex + ".pcm");
}

std::optional<std::vector<std::int16_t>> MusicCache::load(std::string_view track, std::uint64_t key,
                                                          std::size_t frames, int channels,
                                                          int sample_rate) const {
    auto got = load_unchecked(track, key, frames, channels, sample_rate);
    if (!got || checksum_of(got->samples) != got->checksum) return std::nullopt;
    return std::move(got->samples);
}

std::optional<MusicCache::Unchecked> MusicCache::load_unchecked(std::string_view track,
                                                                std::uint64_t key,
                                                                std::size_t frames, int channels,
                                                                int sample_rate) const {
    // A negative channel count must be refused before the cast below turns it into a huge size.
    if (dir_.empty() || channels <= 0) return std::nullopt;
    // The size is known exactly: a longer file (or /dev/zero behind a link)
    // is not the track, and a FIFO is not waited for.
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    // Ten stereo frames make 40 + 20 * 2 = 80 bytes; a file of another size is turned down before
    // its header is read.
    const std::size_t bytes = sizeof(Header) + count * sizeof(std::int16_t);
    engine::RegularFile in;
    std::string why;
    if (engine::RegularFile::open(path_for(track, key), bytes, in, why) !=
            engine::RegularFile::Status::ok ||
        in.size() != bytes)
        return std::nullopt;
    Header h{};
    if (!in.read(&h, sizeof h, why)) return std::nullopt;
    if (std::memcmp(h.tag, kTag, sizeof kTag) != 0 || h.key != key ||
        h.channels != static_cast<std::uint32_t>(channels) ||
        h.sample_rate != static_cast<std::uint32_t>(sample_rate) || h.frames != frames)
        return std::nullopt;
    std::vector<std::int16_t> samples(count);
    if (!in.read(samples.data(), count * sizeof(std::int16_t), why)) return std::nullopt;
    return Unchecked{std::move(samples), h.checksum};
}

bool MusicCache::store(std::string_view track, std::uint64_t key,
                       const std::vector<std::int16_t>& samples, int channels, int sample_rate,
                       std::string& error) const {
    return store(track, key, samples, channels, sample_rate, error, checksum_of(samples));
}

bool MusicCache::store(std::string_view track, std::uint64_t key,
                       const std::vector<std::int16_t>& samples, int channels, int sample_rate,
                       std::string& error, std::uint64_t checksum) const {
    if (dir_.empty()) {
        error = "no cache directory (neither XDG_CACHE_HOME nor HOME is set)";
        return false;
    }
    // Zero channels are ruled out first, as the remainder would divide by zero. Five samples in
    // stereo are refused.
    if (channels <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        error = "samples are not a whole number of frames";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        error = "creating " + dir_.string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path target = path_for(track, key);
    // mkstemp replaces the X's in place, so tmp then holds the real name. Being in the same
    // directory keeps the rename within one file system, and not ending in .pcm keeps the clean-up
    // below away from another writer's temporary file.
    std::string tmp = target.string() + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = "creating a temporary file in " + dir_.string() + ": " + std::strerror(errno);
        return false;
    }
    auto abandon = [&](const char* what) {
        // The message is built first because close and unlink may overwrite errno.
        error = std::string(what) + " " + tmp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    Header h{};
    std::memcpy(h.tag, kTag, sizeof kTag);
    h.key = key;
    h.channels = static_cast<std::uint32_t>(channels);
    h.sample_rate = static_cast<std::uint32_t>(sample_rate);
    h.frames = samples.size() / static_cast<std::size_t>(channels);
    h.checksum = checksum;
    // mkstemp makes the file readable by its owner only.
    if (::fchmod(fd, 0644) != 0) return abandon("setting the mode of");
    if (!write_all(fd, &h, sizeof h) ||
        !write_all(fd, samples.data(), samples.size() * sizeof(std::int16_t)))
        return abandon("writing");
    // Synced before the rename, so that after a crash the final name does not stand for data that
    // never reached the disk.
    if (::fsync(fd) != 0) return abandon("syncing");
    // Not handled by abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = "closing " + tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        error = "renaming " + tmp + " to " + target.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Files of this track under other keys are stale now.
    const std::string prefix = prefix_of(track);
    // The new file is already in place, so an error code from opening the directory or removing a
    // file is ignored and the store still succeeds.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps size() - 4 from wrapping round, and the last condition spares the
        // file just stored.
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".pcm") == 0 && entry.path() != target)
            std::filesystem::remove(entry.path(), ec);
    }
    // In the browser the file lasts only once written through; a return visit
    // would otherwise render the track again.
    engine::web::sync_saves();
    return true;
}

}  // namespace treadfire::sound
