// SPDX-License-Identifier: MIT
// The preference file as a player may edit it: each line is read on its
// own, so a bad line costs only its own key, and files of the first format
// (with their checksum line) still load, edited or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PrefStore.hpp"

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefStore;
using treadfire::testing::read_file;
using treadfire::testing::write_file;

namespace {

// Feeds hand-written preference files to PrefStore and checks the values read, the messages logged
// and what is left on disk. Tests mostly start from kSample, spoil it with replaced() or wrap it
// with with_checksum(), and hand the bytes to load(), which writes them to the file and reads them
// with a fresh store. expect_progress_except() then checks the values that had to survive, and
// log_lines() gives the messages of that last load. Expected line numbers count from 1, the header
// of kSample.
bool has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// The checksum line that files of the first format end with.
std::string with_checksum(const std::string& body) {
    // FNV-1a with 64 bits: xor first, then multiply, with the product wrapping modulo 2^64. The
    // hash covers the whole body, header line and newlines included, so changing a single value
    // afterwards makes the checksum stale.
    std::uint64_t h = 14695981039346656037ull;
    // Unsigned, because a plain char may be signed: a byte such as 0xc3 would then be
    // sign-extended and flip the upper bits of the hash too.
    for (unsigned char c : body) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(h));
    return body + line;
}

// Progress a player would hate to lose, as the game writes it.
const char* const kSample =
    "treadfire-prefs 2\n"
    "float AudioGlobalVolume 0.7\n"
    "int LEVEL_2 0\n"
    "int LEVEL_3 0\n"
    "int LOCATION_WINTER 0\n"
    "int sound_enabled 0\n";

// Holds one preference file and the store that last read it. A test may call load() many times;
// each call replaces both the file's bytes and the store.
class PrefLinesTest : public treadfire::testing::LoggedTest {
protected:
    void SetUp() override {
        fs::create_directories(dir.path());
        LoggedTest::SetUp();
    }
    // Loads `bytes` as the preference file; the store it read.
    PrefStore& load(const std::string& bytes, bool expect_ok = true) {
        write_file(file, bytes);
        // Cleared after the write and before the read, so that log_lines() counts the messages of
        // this load alone.
        Log::clear_captured();
        // The earlier store is destroyed here, so a reference returned by a previous load()
        // dangles; tests that load again go on through `store`.
        store = std::make_unique<PrefStore>(file);
        EXPECT_EQ(store->load(), expect_ok) << Log::captured();
        return *store;
    }
    // Checks the five values of kSample, leaving out the key `lost` ("" leaves out none). The
    // stored ints are 0 and the fallback is 99, so a key that vanished shows up as 99 instead of
    // passing by accident.
    void expect_progress_except(const std::string& lost) {
        const PrefStore& s = *store;
        for (const char* key : {"LEVEL_2", "LEVEL_3", "LOCATION_WINTER", "sound_enabled"})
            if (key != lost) {
                EXPECT_EQ(s.get_int(key, 99), 0) << key;
            }
        if (lost != "AudioGlobalVolume") {
            EXPECT_EQ(s.get_float("AudioGlobalVolume", 9.f), 0.7f);
        }
    }

    treadfire::testing::TestDir dir{"pref_lines"};
    const fs::path file = dir.path() / PrefStore::file_name;
    std::unique_ptr<PrefStore> store;
};

// Changes the first occurrence of `from`. It has to occur: otherwise find() gives npos and
// replace() throws std::out_of_range, so a case that no longer fits kSample does not pass
// unnoticed.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

TEST_F(PrefLinesTest, BadLineCostsOnlyItsOwnKey) {
    struct Case {
        const char* name;
        std::string from, to;
        std::string lost;    // the key that falls back to its default ("" none)
        std::string logged;  // in the one warning, after "prefs.txt:LINE: "
    };
    // The numbers follow the lines of kSample: header 1, volume 2, LEVEL_2 3, LEVEL_3 4,
    // LOCATION_WINTER 5, sound_enabled 6. An inserted line counts as well: }}}} stands below
    // LEVEL_3 and is reported as 5, the bad key below LEVEL_2 as 4.
    const Case cases[] = {
        {"letters in an int", "LEVEL_3 0", "LEVEL_3 o", "LEVEL_3", ":4: bad int value \"o\""},
        {"int too big", "LEVEL_3 0", "LEVEL_3 99999999999", "LEVEL_3", ":4: bad int value"},
        {"float with two points", "0.7", "0..7", "AudioGlobalVolume", ":2: bad float value"},
        {"a comma for the point", "0.7", "0,7", "AudioGlobalVolume", ":2: bad float value"},
        {"unknown type", "int sound_enabled", "bool sound_enabled", "sound_enabled",
         ":6: unknown value type \"bool\""},
        {"value deleted", "int LEVEL_2 0", "int LEVEL_2", "LEVEL_2", ":3: expected \"int KEY"},
        {"two values", "LEVEL_2 0", "LEVEL_2 0 1", "LEVEL_2", ":3: expected"},
        {"a stray line", "int LEVEL_3 0\n", "int LEVEL_3 0\n}}}}\n", "", ":5: expected"},
        {"control byte in a key", "int LEVEL_2 0\n", "int LEVEL_2 0\nint LE\x01VEL 1\n", "",
         ":4: bad key \"LE\\x01VEL\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(replaced(kSample, c.from, c.to));
        expect_progress_except(c.lost);
        if (!c.lost.empty()) {
            // The key must be absent rather than hold a partly read value: "LEVEL_2 0 1" gives the
            // fallback 99, not 0.
            EXPECT_EQ(store->get_int(c.lost, 99), 99);
        }
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), 1u) << Log::captured();
        EXPECT_TRUE(has(lines[0], "warning: prefs: " + file.string() + c.logged)) << lines[0];
        EXPECT_TRUE(
            has(lines[0], c.lost.empty() ? "line skipped" : "\"" + c.lost + "\" takes its default"))
            << lines[0];
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.corrupt"));
    }
}

TEST_F(PrefLinesTest, EditorHabitsAreRead) {
    // Tabs and runs of spaces, CRLF endings, blank and comment lines, and no
    // newline at the end; a value given again later wins, with a warning.
    load(
        "treadfire-prefs 2\r\n"
        "# my edits\r\n"
        "\r\n"
        "int\tLEVEL_2   0  \r\n"
        "   float AudioGlobalVolume 0.7\r\n"
        "int LEVEL_3 1\r\n"
        "int LOCATION_WINTER 0\r\n"
        "int sound_enabled 0\r\n"
        "int LEVEL_3 0");
    expect_progress_except("");
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 1u) << Log::captured();
    EXPECT_TRUE(has(lines[0], "line 9: \"LEVEL_3\" again (first on line 6)")) << lines[0];
}

TEST_F(PrefLinesTest, EditedValueIsKeptAndTheFileSavesClean) {
    PrefStore& s = load(replaced(kSample, "LEVEL_3 0", "LEVEL_3 zero") + "int LEVEL_4 0\n");
    EXPECT_EQ(s.get_int("LEVEL_4", 1), 0);
    ASSERT_TRUE(s.save());
    ASSERT_TRUE(s.flush());
    // The bad line is gone, every other value stays, and the new file reads
    // without a word.
    const std::string saved = read_file(file);
    EXPECT_FALSE(has(saved, "zero")) << saved;
    EXPECT_EQ(saved.rfind("treadfire-prefs 2\n#", 0), 0u) << saved;
    load(saved);
    expect_progress_except("LEVEL_3");
    EXPECT_EQ(store->get_int("LEVEL_4", 1), 0);
    EXPECT_TRUE(log_lines().empty()) << Log::captured();
}

TEST_F(PrefLinesTest, FilesOfTheFirstFormatStillLoad) {
    const std::string v1 = replaced(kSample, "treadfire-prefs 2", "treadfire-prefs 1");
    struct Case {
        const char* name;
        std::string bytes;
        int level3;            // LEVEL_3 as read (99: its default)
        std::string warnings;  // "|"-separated parts, one per warning line
    };
    // Edits are made after with_checksum(), so the stored checksum still belongs to the old text.
    // A mismatch costs no values: the edited 1 is read as 1. Where a value is bad as well, the
    // checksum warning is expected first, although its line comes later in the file.
    const Case cases[] = {
        {"as the old game wrote it", with_checksum(v1), 0, ""},
        {"a value edited by hand", replaced(with_checksum(v1), "LEVEL_3 0", "LEVEL_3 1"), 1,
         "line 7: the checksum does not match"},
        {"a bad value typed in", replaced(with_checksum(v1), "LEVEL_3 0", "LEVEL_3 x"), 99,
         "line 7: the checksum does not match|:4: bad int value \"x\""},
        {"no checksum line", v1, 0, "no checksum line"},
        {"a line added after the checksum", with_checksum(v1) + "int LEVEL_9 0\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore& s = load(c.bytes);
        EXPECT_EQ(s.get_int("LEVEL_3", 99), c.level3);
        expect_progress_except("LEVEL_3");
        std::vector<std::string> want;
        std::stringstream parts(c.warnings);
        // An empty string yields no parts at all, so `want` stays empty and the load must be
        // silent.
        for (std::string part; std::getline(parts, part, '|');) want.push_back(part);
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), want.size()) << Log::captured();
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(has(lines[i], want[i])) << lines[i];
    }
    // The next save writes the new format.
    load(with_checksum(v1));
    // No value was changed since the load, yet this save must write: the file still ends with the
    // old checksum line.
    ASSERT_TRUE(store->save());
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(has(read_file(file), "checksum"));
}

TEST_F(PrefLinesTest, FileThatIsNoPreferenceFileIsKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    std::string all_bad = "treadfire-prefs 2\n";
    for (int i = 0; i < 3; ++i) all_bad += "\x7f\x45\x4c\x46 garbage\n";
    // The binary bytes are split after \x7f because the E would be read as one more hex digit. The
    // length 9 keeps the two zero bytes at the end, where a plain C string would stop. Without a
    // newline they count as 1 line.
    const Case cases[] = {
        {"not ours", "[Desktop Entry]\nName=x\n",
         "not a preference file (no \"treadfire-prefs 2\" header, and none of its 2 lines could "
         "be read)"},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0",
                     9),
         "not a preference file (no \"treadfire-prefs 2\" header, and none of its 1 lines"},
        {"empty", "", "the file is empty"},
        {"only comments", "\xef\xbb\xbf# nothing here\n\n",
         "not a preference file (no \"treadfire-prefs 2\" header, and no values)"},
        {"header but no good line", all_bad, "none of its 3 lines could be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the copy of the previous case still there, the new one would get another name
        // (prefs.corrupt.1) and the checks below would read old bytes.
        fs::remove(dir.path() / "prefs.corrupt");
        PrefStore& s = load(c.bytes, false);
        EXPECT_TRUE(s.entries().empty());
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), 1u) << Log::captured();
        EXPECT_TRUE(has(lines[0], "error: prefs: " + file.string() + ": " + c.logged)) << lines[0];
        EXPECT_TRUE(has(lines[0], "kept it as " + (dir.path() / "prefs.corrupt").string()))
            << lines[0];
        // Nothing lost: the bytes are kept as they were, and the game goes on.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(read_file(dir.path() / "prefs.corrupt"), c.bytes);
        s.set_int("a", 1);
        EXPECT_TRUE(s.save());
        EXPECT_TRUE(s.flush());
    }
}

TEST_F(PrefLinesTest, HeaderThatIsLateMissingOrOfAnotherVersionKeepsAllProgress) {
    const std::string sample = kSample;
    const std::string body = sample.substr(sample.find('\n') + 1);  // the values alone
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> warnings;  // a part of each warning, in order
    };
    const Case cases[] = {
        {"byte order mark", "\xef\xbb\xbf" + sample, {}},
        {"blank lines", "\n  \r\n\t\n" + sample, {}},
        {"comment lines", "# saved by me\n#\n" + sample, {}},
        {"all three", "\xef\xbb\xbf\r\n# mine\r\n\r\n" + sample, {}},
        {"first format after a comment",
         "# old\n" + with_checksum("treadfire-prefs 1\n" + body),
         {"line 8: the checksum does not match"}},
        {"no header",
         "# values only\n" + body,
         {": line 2: no \"treadfire-prefs 2\" header line; every line that reads correctly is "
          "kept"}},
        // A byte order mark that an editor took for text and saved again.
        {"header spoilt",
         "\xc3\xaf\xc2\xbb\xc2\xbf" + sample,
         {": line 1: no \"treadfire-prefs 2\" header line", ":1: expected \"int KEY VALUE\""}},
        {"newer version",
         "treadfire-prefs 3\n" + body,
         {": line 1: the header \"treadfire-prefs 3\" is of a format this game does not know; "
          "every line that reads correctly is kept"}},
        {"no version", "treadfire-prefs\n" + body, {": line 1: the header \"treadfire-prefs\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.bytes);
        expect_progress_except("");
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), c.warnings.size()) << Log::captured();
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(has(lines[i], "warning: prefs: " + file.string())) << lines[i];
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(has(lines[i], c.warnings[i])) << lines[i];
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.corrupt"));
    }
}

TEST_F(PrefLinesTest, FileDamagedAllOverFillsOnlyAFewLogLines) {
    std::string bytes = kSample;
    for (int i = 0; i < 500; ++i) bytes += "int LEVEL_" + std::to_string(100 + i) + " ?\n";
    load(bytes);
    expect_progress_except("");
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_TRUE(has(lines[0], ":7: bad int value")) << lines[0];
    EXPECT_TRUE(has(lines[20], "480 more lines could not be read")) << lines[20];
}

TEST_F(PrefLinesTest, KeysRepeatedAllOverAreSaidOnceWithACount) {
    std::string bytes = kSample;
    // The values alternate, starting with 1 for i = 0 and ending with (99999 + 1) % 2 = 0, so the
    // last line gives what kSample held.
    for (int i = 0; i < 100000; ++i) bytes += "int LEVEL_3 " + std::to_string((i + 1) % 2) + "\n";
    load(bytes);
    expect_progress_except("");  // the last line gives 0 again
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 1u) << Log::captured().substr(0, 400);
    EXPECT_TRUE(has(lines[0],
                    "line 7: \"LEVEL_3\" again (first on line 4) and 99999 more "
                    "lines repeat a key; the later line's value is used"))
        << lines[0];
}

}  // namespace
