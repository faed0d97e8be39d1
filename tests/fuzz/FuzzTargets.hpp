// SPDX-License-Identifier: MIT
#pragma once
// One entry per text reader the fuzzers feed. Each takes any bytes, runs the
// reader on them and traps when the reader breaks one of its promises (a
// refusal without a message, a kept value it could not write back); crashes
// and sanitizer reports need no check of their own.
#include <cstddef>
#include <cstdint>

namespace fuzz {

void fuzz_level_map(const std::uint8_t* data, std::size_t size);
// The bytes are a level code, or a link or a paste holding one.
void fuzz_level_code(const std::uint8_t* data, std::size_t size);
// The bytes are a preference file; one that loads also goes through the disk.
void fuzz_prefs(const std::uint8_t* data, std::size_t size);
void fuzz_settings(const std::uint8_t* data, std::size_t size);
void fuzz_scenario(const std::uint8_t* data, std::size_t size);
// The bytes are the arguments, each ended by a newline.
void fuzz_command_line(const std::uint8_t* data, std::size_t size);

// The bytes are a replay file, read as they are and again with their
// checksum made to fit, so the fuzzer reaches the records behind it.
void fuzz_replay(const std::uint8_t* data, std::size_t size);

// Silences the readers' log lines, which would only slow a fuzzer down.
void quiet_log();

}  // namespace fuzz
