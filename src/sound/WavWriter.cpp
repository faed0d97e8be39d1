// SPDX-License-Identifier: MIT
#include "sound/WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace treadfire::sound {
namespace {

// Builds a whole WAV file in memory, header first and samples after, then writes it in one go. The
// helpers append bytes lowest first, whatever the host's byte order, as RIFF wants. The channel
// count is checked before the file is opened, so a refused buffer leaves an existing file
// untouched.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_tag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool write_wav(const std::string& path, const PcmBuffer& pcm, std::string& error) {
    if (pcm.channels != 1 && pcm.channels != 2) {
        error = path + ": cannot write " + std::to_string(pcm.channels) + " channels (1 or 2)";
        return false;
    }
    const auto data_bytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header.
    put32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, static_cast<std::uint16_t>(pcm.channels));
    put32(out, static_cast<std::uint32_t>(pcm.sample_rate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    put32(out, static_cast<std::uint32_t>(pcm.sample_rate * pcm.channels * 2));
    put16(out, static_cast<std::uint16_t>(pcm.channels * 2));
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_bytes);
    for (float s : pcm.samples) {
        // Clamping first keeps the product within 16 bits: 1.5 becomes 32767, -1 becomes -32767.
        const auto v =
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = path + ": cannot open for writing";
        return false;
    }
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace treadfire::sound
