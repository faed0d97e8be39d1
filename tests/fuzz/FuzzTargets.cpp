// SPDX-License-Identifier: MIT
#include "fuzz/FuzzTargets.hpp"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "TestDirs.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/ScenarioRunner.hpp"
#include "engine/core/Log.hpp"
#include "engine/os/Settings.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "replay/Replay.hpp"
#include "templates/LevelCode.hpp"
#include "templates/LevelMap.hpp"

namespace fuzz {

namespace {

// Feeds arbitrary bytes to one reader per fuzz function and checks what its callers rely on: a
// refusal names a place and a reason, and an accepted input is within range or survives being
// written and read again. A broken rule ends in broken(), which prints it and aborts, so that a
// fuzzer or a test run sees a crash. The functions can run in any order; only the prefs one keeps
// something between calls, its scratch directory.
[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// Copies by length, so zero bytes inside the input are kept.
std::string as_text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Reads "NUMBER:" at `pos`, moving past it; -1 when there is none.
long read_number(const std::string& s, std::size_t& pos) {
    // From "fuzz.map:12:5: what", starting after the prefix, the first call gives 12 and the
    // second 5, leaving `pos` on the space before the message. At most nine digits are taken,
    // which fits any long; a tenth stands where the colon should be and gives -1.
    std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 9) ++pos;
    if (pos == start || pos >= s.size() || s[pos] != ':') return -1;
    ++pos;
    return std::strtol(s.c_str() + start, nullptr, 10);
}

}  // namespace

// Refused input is the usual case under a fuzzer, so only errors still reach the terminal.
void quiet_log() {
    engine::Log::set_terminal_level(engine::LogLevel::Error);
}

void fuzz_level_map(const std::uint8_t* data, std::size_t size) {
    const std::string text = as_text(data, size);
    std::string error;
    auto map = treadfire::LevelMap::parse(text, "fuzz.map", error);
    if (!map) {
        // "fuzz.map:LINE:COLUMN: what", on a line the text has.
        const std::string prefix = "fuzz.map:";
        if (error.compare(0, prefix.size(), prefix) != 0) broken("no file in: " + error);
        std::size_t pos = prefix.size();
        long line = read_number(error, pos);
        long column = read_number(error, pos);
        // Counts both characters of a CRLF, which makes the limit generous: "a\r\nb" has two lines
        // but allows up to 3.
        std::size_t line_ends = 0;
        for (char c : text) line_ends += c == '\n' || c == '\r';
        // A missing number comes back as -1 and fails here too.
        if (line < 1 || column < 1 || static_cast<std::size_t>(line) > line_ends + 1)
            broken("bad position in: " + error);
        // `pos` is on the space after the last colon, so at least one character has to follow it.
        if (error.size() <= pos + 1) broken("no message in: " + error);
        return;
    }
    const int w = map->width(), h = map->height();
    if (w < 4 || w > 64 || h < 4 || h > 64) broken("map size out of range");
    for (const std::string& row : map->rows)
        if (static_cast<int>(row.size()) != w) broken("ragged grid accepted");
    // The grid must hold each of these cells exactly once; none and two are both wrong.
    for (char c : {'P', 'S', 'a', 'b', 'c'})
        if (map->count(c) != 1) broken(std::string("not exactly one '") + c + "'");
    (void)map->cell_position(w - 1, h - 1);
}

void fuzz_level_code(const std::uint8_t* data, std::size_t size) {
    const std::string code = as_text(data, size);
    // A marker value: a refused code must leave the output text as it was.
    std::string text = "unchanged", error;
    if (!treadfire::decode_level_code(code, text, error)) {
        // "code:1:COLUMN: what", the column within the code or just past it.
        const std::string prefix = "code:1:";
        if (error.compare(0, prefix.size(), prefix) != 0) broken("no place in: " + error);
        std::size_t pos = prefix.size();
        const long column = read_number(error, pos);
        // size + 1 is the place just past the end, for a code that stops too early.
        if (column < 1 || static_cast<std::size_t>(column) > size + 1)
            broken("bad column in: " + error);
        if (error.size() <= pos + 1) broken("no message in: " + error);
        for (char c : error)
            if (static_cast<unsigned char>(c) < 32) broken("a control byte in: " + error);
        if (text != "unchanged") broken("a refused code changed the text");
        return;
    }
    // Whatever a code held, its text makes a code that gives it back.
    std::string again;
    // Compares the texts, not the codes, so the new code may differ from the input as long as it
    // decodes to the same text.
    if (!treadfire::decode_level_code(treadfire::encode_level_code(text), again, error) ||
        again != text)
        broken("the text of a code does not come back: " + error);
    // The code has decoded by now, so a refusal concerns the map inside it. That has no column of
    // its own in the code, hence the fixed start "code:1:1:", nine characters long.
    if (auto map = treadfire::read_level_code(code, error)) {
        for (char c : {'P', 'S', 'a', 'b', 'c'})
            if (map->count(c) != 1) broken(std::string("not exactly one '") + c + "'");
    } else if (error.compare(0, 9, "code:1:1:") != 0) {
        broken("a refused map not at the code's start: " + error);
    }
}

namespace {

bool same(const engine::PrefStore::Value& a, const engine::PrefStore::Value& b) {
    // The stored type counts as well: int 1 and float 1.0 are different values.
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    // Compares bits rather than numbers, so a NaN equals itself and -0.0 differs from 0.0.
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

void write_file(const std::filesystem::path& path, std::string_view text) {
    // Truncates because every input reuses one file; a shorter text would otherwise keep the tail
    // of the one before. Binary mode leaves line ends as they are.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) broken("cannot write " + path.string());
}

using Entries = std::vector<std::pair<std::string, engine::PrefStore::Value>>;

void expect_same(const Entries& got, const Entries& want, const char* step) {
    // Order matters too: the same entries in another order count as changed. Unequal sizes skip
    // the loop, so neither list is read past its end.
    bool equal = got.size() == want.size();
    for (std::size_t i = 0; equal && i < got.size(); ++i)
        equal = got[i].first == want[i].first && same(got[i].second, want[i].second);
    if (!equal) broken(std::string(step) + " changed the values");
}

}  // namespace

void fuzz_prefs(const std::uint8_t* data, std::size_t size) {
    // A last line "checksum ?" stands for the right checksum, so that mutated
    // files still reach the end of the reader and get kept.
    std::string text = as_text(data, size);
    constexpr std::string_view placeholder = "checksum ?\n";
    if (text.ends_with(placeholder)) {
        // The placeholder goes before the sum is taken, as the checksum covers the text above its
        // own line.
        text.resize(text.size() - placeholder.size());
        // Room to spare: 9 characters of "checksum ", 16 hex digits, the line end and the closing
        // zero make 27.
        char line[40];
        std::snprintf(line, sizeof line, "checksum %016llx\n",
                      static_cast<unsigned long long>(engine::PrefStore::checksum(text)));
        text += line;
    }
    engine::PrefStore memory({});
    if (!memory.load_text(text)) {
        // A refusal must be complete: no entries read before the bad line may stay behind.
        if (!memory.entries().empty()) broken("a refused file left values");
        return;
    }
    const Entries entries = memory.entries();
    for (const auto& [key, value] : entries)
        if (!engine::PrefStore::valid_key(key)) broken("kept an invalid key");

    // The same bytes load from disk alike, and what was kept writes back and
    // reads again bit for bit. Only files that load get here, so the disk
    // work stays rare.
    static const treadfire::testing::TestDir dir("fuzz_prefs");
    // Static, so the directory is made once, by the first input that loads, and later calls share
    // it.
    static const bool made = std::filesystem::create_directories(dir.path());
    (void)made;
    const std::filesystem::path file = dir.path() / engine::PrefStore::file_name;
    write_file(file, text);
    engine::PrefStore from_disk(file);
    if (!from_disk.load()) broken("a file that loads from text does not load from disk");
    expect_same(from_disk.entries(), entries, "loading from disk");
    // A fresh store that never loads the file, so what it saves comes from the setters alone.
    engine::PrefStore out(file);
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value))
            out.set_int(key, *i);
        else
            out.set_float(key, std::get<float>(value));
    }
    if (!out.save()) broken("cannot save what was loaded");
    engine::PrefStore back(file);
    if (!back.load()) broken("a saved file does not load");
    expect_same(back.entries(), entries, "saving and loading");
}

void fuzz_settings(const std::uint8_t* data, std::size_t size) {
    engine::Settings settings;
    // No result is checked, as any text may be loaded; the reads below only have to survive it.
    settings.load_text(as_text(data, size), "fuzz.ini");
    for (const char* key : {engine::Settings::privacy_policy_url, engine::Settings::store_page_url,
                            engine::Settings::ad_network_name, "other_game_url_1"})
        (void)settings.get(key);
    // At most the key's first two bytes come before the ellipsis.
    const std::string shown = engine::Settings::masked(settings.app_key());
    // find gives the byte offset of the ellipsis. If there is none it gives npos, which is above 2
    // and fails as well.
    if (shown.find("\u2026") > 2) broken("the masked key shows more than two characters");
}

void fuzz_scenario(const std::uint8_t* data, std::size_t size) {
    engine::ScenarioRunner runner;
    std::string error;
    if (runner.load_text(as_text(data, size), error)) return;
    // "script:LINE: what"
    const std::string prefix = "script:";
    if (error.compare(0, prefix.size(), prefix) != 0) broken("no script in: " + error);
    std::size_t pos = prefix.size();
    // The number has to be read first: it moves `pos` to the message whose presence the second
    // half checks.
    if (read_number(error, pos) < 1 || error.size() <= pos + 1) broken("no line in: " + error);
    // The message goes to a terminal: the script's own bytes come escaped.
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            broken("a control byte in: " + error);
}

void fuzz_command_line(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // One argument per line: "a\n\nb" gives "a", "" and "b", while a line end at the very end adds
    // no empty argument.
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        args.emplace_back(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    }
    engine::Options o;
    std::string error;
    switch (engine::parse_command_line(args, o, error)) {
        case engine::ParseResult::Error:
            if (error.empty()) broken("refused without a message");
            break;
        case engine::ParseResult::Run:
            // Written as a negated range so that a NaN, for which both comparisons are false, is
            // caught too.
            if (!(o.dt >= 1.0 / 1000.0 && o.dt <= 1.0 / 3.0)) broken("frame time out of range");
            if (o.size.x < 64 || o.size.y < 64 || o.size.x > 16384 || o.size.y > 16384)
                broken("screen size out of range");
            if (o.windowed && o.fullscreen) broken("windowed and full screen at once");
            break;
        // These end before a run, so the options are not held to any range.
        case engine::ParseResult::Help:
        case engine::ParseResult::Version:
            break;
    }
}

void fuzz_replay(const std::uint8_t* data, std::size_t size) {
    using treadfire::replay::Replay;
    std::string bytes = as_text(data, size);
    // The first pass takes the bytes as they are. The second writes the right checksum over the
    // last eight, so that a mutated body gets past that check to the rest of the reader.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // Too short to hold a checksum, so there is nothing to patch; the subtraction below
            // would also wrap around.
            if (bytes.size() < 8) return;
            const std::uint64_t sum =
                Replay::checksum(std::string_view(bytes).substr(0, bytes.size() - 8));
            std::memcpy(bytes.data() + bytes.size() - 8, &sum, sizeof sum);
        }
        std::string error;
        auto replay = Replay::from_bytes(bytes, "fuzz.tfr", error);
        if (!replay) {
            // "fuzz.tfr:OFFSET: what", at an offset inside the file.
            const std::string prefix = "fuzz.tfr:";
            if (error.compare(0, prefix.size(), prefix) != 0) broken("no file in: " + error);
            std::size_t pos = prefix.size();
            long offset = read_number(error, pos);
            // Offset 0 and the offset just past the last byte are both allowed; a missing number
            // gives -1 and fails.
            if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size())
                broken("bad offset in: " + error);
            if (error.size() <= pos + 1) broken("no message in: " + error);
            // Goes on to the next pass, since a refusal in the first may be due to the checksum
            // alone.
            continue;
        }
        // What was read writes back to bytes that read the same.
        const std::string again = replay->to_bytes();
        auto back = Replay::from_bytes(again, "again.tfr", error);
        if (!back) broken("a replay read cannot be read back: " + error);
        // Compares the two written forms, not the input, so only what the writer puts out has to
        // be stable.
        if (back->to_bytes() != again) broken("a replay read back differs");
    }
}

}  // namespace fuzz
