// SPDX-License-Identifier: MIT
// Every input kept beside the fuzz targets (their seeds, and each input that
// once broke a reader) still goes through its reader, in every build: a fault
// a fuzzer found stays found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzTargets.hpp"

namespace {

struct Target {
    const char* folder;
    void (*run)(const std::uint8_t*, std::size_t);
};

const Target kTargets[] = {
    {"level_map", fuzz::fuzz_level_map},
    {"level_code", fuzz::fuzz_level_code},
    {"prefs", fuzz::fuzz_prefs},
    {"settings", fuzz::fuzz_settings},
    {"scenario", fuzz::fuzz_scenario},
    {"command_line", fuzz::fuzz_command_line},
    {"level_map", fuzz::fuzz_level_map},
    {"prefs", fuzz::fuzz_prefs},
    {"settings", fuzz::fuzz_settings},
    {"scenario", fuzz::fuzz_scenario},
    {"command_line", fuzz::fuzz_command_line},
    {"replay", fuzz::fuzz_replay},
};

}  // namespace

TEST(FuzzCorpusTest, EveryKeptInputGoesThroughItsReader) {
    const std::filesystem::path here = TREADFIRE_FUZZ_INPUTS;
    for (const Target& t : kTargets) {
        int inputs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(here / t.folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << "no inputs for " << t.folder;
    }
}
