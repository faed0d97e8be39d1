// SPDX-License-Identifier: MIT
#pragma once
// Writes a PcmBuffer as a 16-bit PCM WAV file, for listening to what the
// synthesiser makes and for outside tools (sox, spectrograms).
#include <string>

#include "sound/PcmBuffer.hpp"

namespace treadfire::sound {

// Returns false and sets `error` (naming the path) when the file cannot be
// written or the buffer is not 1 or 2 channels.
bool write_wav(const std::string& path, const PcmBuffer& pcm, std::string& error);

}  // namespace treadfire::sound
