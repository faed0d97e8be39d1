// SPDX-License-Identifier: MIT
#pragma once
// Rendered music tracks kept on disk, so each is synthesised once per
// install: $XDG_CACHE_HOME/treadfire (an absolute one), else
// ~/.cache/treadfire. One file per track, named after it and its key (see
// music_track_key); a changed song or synthesiser gets a new key, and the
// file of the old one is removed when the new one is stored.
//
// A file holds a small header (format tag, key, channels, rate, frames, a
// checksum of the samples) and the 16-bit samples in this machine's byte
// order. One that is short, damaged or for another key reads as missing.
// Writing goes to a temporary file of a unique name first, flushed, then
// renamed over the old one, so readers (another running copy of the game
// too) see the old file or the new one, never half of one. Safe to use from
// any thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace treadfire::sound {

class MusicCache {
public:
    // Where the game keeps its cache: the program's cache directory.
    static std::filesystem::path default_dir();

    explicit MusicCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path_for(std::string_view track, std::uint64_t key) const;

    // The samples stored for (track, key), or nothing when there are none
    // that match `frames` frames of `channels` channels at `sample_rate`.
    std::optional<std::vector<std::int16_t>> load(std::string_view track, std::uint64_t key,
                                                  std::size_t frames, int channels,
                                                  int sample_rate) const;
    // The same, but the checksum is left to the caller (one that reads the
    // samples a part at a time): the samples, and the checksum the file says
    // they have. Only when they match is it the track that was stored.
    struct Unchecked {
        std::vector<std::int16_t> samples;
        std::uint64_t checksum = 0;
    };
    std::optional<Unchecked> load_unchecked(std::string_view track, std::uint64_t key,
                                            std::size_t frames, int channels,
                                            int sample_rate) const;
    // Stores the samples for (track, key) and removes the track's files of
    // other keys; in the browser, writes them through to the page's storage
    // at once. False with the reason in `error`; nothing half written stays
    // behind.
    bool store(std::string_view track, std::uint64_t key, const std::vector<std::int16_t>& samples,
               int channels, int sample_rate, std::string& error) const;
    // The same, with the checksum of `samples` taken already (see checksum),
    // for a writer that made them a part at a time.
    bool store(std::string_view track, std::uint64_t key, const std::vector<std::int16_t>& samples,
               int channels, int sample_rate, std::string& error, std::uint64_t checksum) const;

    // The checksum a file keeps of its samples, taken a part at a time: each
    // call goes on from the one before over the next part, the first from
    // checksum_start.
    static const std::uint64_t checksum_start;
    static std::uint64_t checksum(std::uint64_t so_far, std::span<const std::int16_t> part);

private:
    std::filesystem::path dir_;
};

}  // namespace treadfire::sound
