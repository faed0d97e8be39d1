// SPDX-License-Identifier: MIT
// Checks of the browser build's stand-ins for what its C++ library lacks,
// run under node (scripts/web test): float text both ways, the preference
// store's round trip of every kind of float through a file, and background
// work without threads (the music's track bank).
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BackgroundWorker.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "platform/core/LibraryGaps.hpp"
#include "sound/MusicBank.hpp"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAIL %s\n", what.c_str());
        ++failures;
    }
}

std::string text_of(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}

std::string bits_of(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", std::bit_cast<std::uint32_t>(v));
    return buf;
}

void float_text() {
    const struct {
        float value;
        const char* text;
    } shortest[] = {{0.1f, "0.1"},
                    {1.0f, "1"},
                    {-2.5f, "-2.5"},
                    {1e38f, "1e+38"},
                    {-0.0f, "-0"},
                    {3.4028235e38f, "3.4028235e+38"},
                    {1e-45f, "1e-45"},
                    {16777216.0f, "16777216"},
                    {std::numeric_limits<float>::infinity(), "inf"}};
    for (const auto& c : shortest)
        check(text_of(c.value) == c.text, "to_chars gave " + text_of(c.value) + ", want " + c.text);

    const struct {
        const char* text;
        bool ok;
        std::size_t used;
    } reads[] = {{"0.25", true, 4}, {"-1e3", true, 4}, {"1e-45", true, 5}, {"inf", true, 3},
                 {"3x", true, 1},   {"+1", false, 0},  {" 1", false, 0},   {"0x10", false, 0},
                 {"", false, 0},    {"-", false, 0},   {"--1", false, 0},  {"abc", false, 0},
                 {"1e99", false, 4}};
    for (const auto& c : reads) {
        const std::string_view t(c.text);
        float v = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        const bool ok = r.ec == std::errc();
        check(ok == c.ok, std::string("from_chars(\"") + c.text + "\") " +
                              (ok ? "accepted" : "refused") + " it");
        if (c.ok || c.used)
            check(static_cast<std::size_t>(r.ptr - t.data()) == c.used,
                  std::string("from_chars(\"") + c.text + "\") stopped at the wrong place");
    }
}

void prefs_round_trip() {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("treadfire-web-checks-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::pair<std::string, float>> want = {
        {"tenth", 0.1f},
        {"minus_zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"big", std::numeric_limits<float>::max()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()}};
    std::mt19937 rng(99);
    for (int i = 0; i < 3000; ++i)
        want.emplace_back("random_" + std::to_string(i),
                          std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    {
        engine::PrefStore out(dir / engine::PrefStore::file_name);
        for (const auto& [key, v] : want) out.set_float(key, v);
        check(out.save(), "the store could not save");
    }
    engine::PrefStore in(dir / engine::PrefStore::file_name);
    check(in.load(), "the store could not load what it saved");
    // A float argument of a call that may unwind passes through JavaScript
    // here (emscripten's exceptions), which sets the quiet bit of a
    // signalling NaN; the rest of a NaN's bits, and every other float, come
    // back exactly.
    constexpr std::uint32_t quiet_bit = 0x00400000;
    for (const auto& [key, v] : want) {
        const float got = in.get_float(key, 12345.0f);
        std::uint32_t wrote = std::bit_cast<std::uint32_t>(v),
                      read = std::bit_cast<std::uint32_t>(got);
        if (std::isnan(v)) wrote |= quiet_bit;
        check(read == wrote, key + ": wrote " + bits_of(v) + ", read " + bits_of(got));
    }
    fs::remove_all(dir);
}

// Without threads, a bank makes one track per turn between frames, takes
// turns with other banks, makes what a waiter needs at once, and makes
// nothing more once destroyed.
void track_banks_without_threads() {
    using Bank = treadfire::sound::TrackBank<std::shared_ptr<int>>;
    check(!engine::BackgroundWorker::threaded(), "the browser build reports threads");
    std::vector<int> made;
    auto maker = [&made](int base) {
        return [&made, base](int i) {
            made.push_back(base + i);
            return std::make_shared<int>(base + i);
        };
    };
    {
        Bank a(1, maker(0), 3);
        Bank b(0, maker(10), 2);
        check(!a.ready(1) && made.empty(), "a bank made a track before any turn");
        engine::BackgroundWorker::run_pending_slice();
        engine::BackgroundWorker::run_pending_slice();
        check(made == std::vector<int>{1, 10}, "the banks do not take turns, first track first");
        check(a.ready(1) && **a.track(1) == 1 && b.ready(0), "a made track is not ready");
        a.wait(0);  // needs track 0, made here; track 2 comes first in a's order
        check(a.ready(0) && a.ready(2), "wait() did not make the track it waits for");
        for (int k = 0; k < 4; ++k) engine::BackgroundWorker::run_pending_slice();
        check(made == std::vector<int>{1, 10, 2, 0, 11}, "the remaining turns went wrong");
    }
    made.clear();
    {
        Bank c(0, maker(20), 3);
        engine::BackgroundWorker::run_pending_slice();
    }
    for (int k = 0; k < 3; ++k) engine::BackgroundWorker::run_pending_slice();
    check(made == std::vector<int>{20}, "a destroyed bank went on making tracks");
}

}  // namespace

int main() {
    float_text();
    prefs_round_trip();
    track_banks_without_threads();
    if (failures) {
        std::printf("web checks: %d failed\n", failures);
        return 1;
    }
    std::printf(
        "web checks: float text, the preference store's round trip and background work hold\n");
    return 0;
}
