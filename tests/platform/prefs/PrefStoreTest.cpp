// SPDX-License-Identifier: MIT
#include "engine/prefs/PrefStore.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/Log.hpp"

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefStore;

namespace {

using Entries = std::vector<std::pair<std::string, PrefStore::Value>>;

// Drives PrefStore against real files in a temporary directory: values saved and loaded again,
// damaged files, failing saves, and several processes on one directory. Values go in through the
// setters and reach the disk through save(), and flush() reports whether the writing worked;
// another store then loads the file, or its raw bytes are compared. Where a process must be
// limited, killed or left holding a lock, the test forks. The child ends by _exit() or a signal,
// so it does not run on into the fixture's TearDown, and the parent learns its fate from
// waitpid().
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Floats compared by their bits, so -0.0 and NaN must come back as written.
bool same_entries(const Entries& a, const Entries& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The held types must agree first: int 0 and float 0 count as different, and std::get
        // below would throw on the wrong type.
        if (a[i].first != b[i].first || a[i].second.index() != b[i].second.index()) return false;
        if (const int* x = std::get_if<int>(&a[i].second)) {
            if (*x != std::get<int>(b[i].second)) return false;
        } else if (std::bit_cast<std::uint32_t>(std::get<float>(a[i].second)) !=
                   std::bit_cast<std::uint32_t>(std::get<float>(b[i].second))) {
            return false;
        }
    }
    return true;
}

// same_entries() compares position by position and entries() is expected in key order, so expected
// sets are sorted before use.
Entries sorted(Entries e) {
    std::sort(e.begin(), e.end(), [](auto& x, auto& y) { return x.first < y.first; });
    return e;
}

void put(PrefStore& s, const Entries& e) {
    for (const auto& [key, value] : e) {
        if (const int* i = std::get_if<int>(&value))
            s.set_int(key, *i);
        else
            s.set_float(key, std::get<float>(value));
    }
}

// Temporary files of saves that were not cleaned up.
std::vector<std::string> temporaries(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.txt.tmp"))
            out.push_back(e.path().filename().string());
    return out;
}

std::vector<std::string> log_lines() {
    std::vector<std::string> lines;
    std::istringstream in(Log::captured());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "prefstore-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / PrefStore::file_name;
        Log::set_capture(true);
        Log::clear_captured();
    }
    void TearDown() override {
        Log::set_capture(false);
        Log::clear_captured();
        // One test takes away the write permission of the directory; without it back, a user other
        // than root could not remove the files inside.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    // A file written by the store itself, with known lines to damage.
    std::string write_sample() {
        // The store is not loaded first, so the file ends up with these two keys whatever it held.
        // flush() comes before the read so that the bytes are those of the finished save.
        PrefStore s(file);
        s.set_int("a", 42);
        s.set_float("b", 0.5f);
        EXPECT_TRUE(s.save());
        EXPECT_TRUE(s.flush());
        return read_bytes(file);
    }

    fs::path dir, file;
};

TEST_F(PrefStoreTest, RoundTripKeepsEveryValueExactly) {
    Entries want = {
        {"zero", 0},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"LEVEL_WINTER_3", 1},
        {"a.b/c=d\"'#", -7},
        {"ключ", 3},
        {"tenth", 0.1f},
        {"third", 1.f / 3},
        {"neg_zero", -0.f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"big", std::numeric_limits<float>::max()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"minus_inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };
    std::mt19937 rng(1234);
    for (int i = 0; i < 2000; ++i) {
        std::string key = "key_" + std::to_string(rng());
        // Odd rounds give ints, even ones floats made from 32 random bits, which can be denormals
        // or NaNs with a payload. The seed is fixed, so a failing value comes up again on the next
        // run.
        if (i % 2)
            want.emplace_back(key, static_cast<int>(rng()));
        else
            want.emplace_back(key, std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    }
    // Duplicate random keys keep the last write, as the store does.
    Entries unique;
    // Walking backwards meets the last write of a key first; earlier ones then find their key in
    // `unique` and are dropped.
    for (auto it = want.rbegin(); it != want.rend(); ++it)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](auto& e) { return e.first == it->first; }))
            unique.push_back(*it);
    want = sorted(unique);

    PrefStore out(file);
    put(out, want);
    // No flush() follows: a load by another store right after save() must already see the values.
    ASSERT_TRUE(out.save());

    PrefStore in(file);
    ASSERT_TRUE(in.load());
    EXPECT_TRUE(same_entries(in.entries(), want));
    EXPECT_EQ(in.get_int("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(in.get_float("tenth", 0), 0.1f);
    EXPECT_TRUE(log_lines().empty()) << Log::captured();
}

TEST_F(PrefStoreTest, WritesAreSeenAtOnceAndOnlySaveTouchesTheDisk) {
    PrefStore s(dir / "sub" / "deeper" / PrefStore::file_name);
    ASSERT_TRUE(s.load());  // no file yet: an empty store, no complaint
    EXPECT_EQ(s.get_int("sound_enabled", 1), 1);
    EXPECT_EQ(s.get_float("AudioGlobalVolume", 0.7f), 0.7f);

    s.set_int("sound_enabled", 0);
    EXPECT_EQ(s.get_int("sound_enabled", 1), 0);
    // One value per key: reading it as the other type gives the fallback.
    EXPECT_EQ(s.get_float("sound_enabled", 9.f), 9.f);
    s.set_float("sound_enabled", 0.25f);
    EXPECT_EQ(s.get_int("sound_enabled", 5), 5);
    EXPECT_EQ(s.get_float("sound_enabled", 9.f), 0.25f);
    EXPECT_FALSE(fs::exists(s.path()));

    ASSERT_TRUE(s.save());  // creates the missing directories
    PrefStore again(s.path());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.get_float("sound_enabled", 9.f), 0.25f);
    EXPECT_TRUE(log_lines().empty()) << Log::captured();
}

TEST_F(PrefStoreTest, SavingUnchangedValuesLeavesTheFileAlone) {
    PrefStore s(file);
    s.set_int("a", 1);
    ASSERT_TRUE(s.save());
    ASSERT_TRUE(s.flush());
    const auto first = fs::last_write_time(file);
    // A write would give the file the present time, so finding the time still an hour back shows
    // that save() skipped it.
    fs::last_write_time(file, first - std::chrono::hours(1));  // marks the file
    s.set_int("a", 1);                                         // the same value again
    ASSERT_TRUE(s.save());
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(fs::last_write_time(file), first - std::chrono::hours(1));
    s.set_int("a", 2);
    ASSERT_TRUE(s.save());
    ASSERT_TRUE(s.flush());
    EXPECT_NE(fs::last_write_time(file), first - std::chrono::hours(1));
    // A load forgets the last save: the file may hold anything by then.
    PrefStore other(file);
    // `s` last saved a = 2, then `other` puts 5 into the same file. Had s.load() kept the memory
    // of that save, setting 2 again would look unchanged, the write would be skipped and the file
    // would stay at 5.
    other.set_int("a", 5);
    ASSERT_TRUE(other.save());
    ASSERT_TRUE(s.load());
    s.set_int("a", 2);  // what s saved last, but no longer what the file holds
    ASSERT_TRUE(s.save());
    PrefStore again(file);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.get_int("a", 0), 2);
}

TEST_F(PrefStoreTest, EmptyPathKeepsTheStoreInMemory) {
    const fs::path old_cwd = fs::current_path();
    fs::current_path(dir);  // anything stray would land here
    PrefStore s{fs::path()};
    EXPECT_TRUE(s.load());
    s.set_int("a", 1);
    EXPECT_TRUE(s.save());
    EXPECT_EQ(s.get_int("a", 0), 1);
    // Set back before TearDown removes `dir`; otherwise the process would be left in a deleted
    // directory and later tests would start from there.
    fs::current_path(old_cwd);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(log_lines().empty()) << Log::captured();
}

TEST_F(PrefStoreTest, KeysThatCannotBeWrittenOnOneLineAreRefused) {
    using namespace std::string_view_literals;
    PrefStore s(file);
    // The sv suffix keeps the length, so "nul\0key" is passed with all 7 characters; as a C string
    // it would end at "nul".
    const std::string_view bad[] = {""sv,         "two words"sv, "tab\tkey"sv, "new\nline"sv,
                                    "nul\0key"sv, "del\x7f"sv,   "cr\r"sv,     " lead"sv};
    for (std::string_view key : bad) {
        Log::clear_captured();
        s.set_int(key, 1);
        s.set_float(key, 1.f);
        EXPECT_EQ(log_lines().size(), 2u) << Log::captured();
    }
    EXPECT_TRUE(s.entries().empty());
    ASSERT_TRUE(s.save());
    PrefStore in(file);
    EXPECT_TRUE(in.load());
}

TEST_F(PrefStoreTest, EachDamagedFileKeepsItsOwnCopy) {
    for (int i = 0; i < 3; ++i) {
        write_bytes(file, "damaged " + std::to_string(i));
        EXPECT_FALSE(PrefStore(file).load());
    }
    // The oldest copy keeps the plain name and later ones get .1 and .2, so new damage does not
    // overwrite what was kept before.
    EXPECT_EQ(read_bytes(dir / "prefs.corrupt"), "damaged 0");
    EXPECT_EQ(read_bytes(dir / "prefs.corrupt.1"), "damaged 1");
    EXPECT_EQ(read_bytes(dir / "prefs.corrupt.2"), "damaged 2");
}

TEST_F(PrefStoreTest, UnreadableFileIsMovedAsideToo) {
    // A directory in the file's place cannot be read, even by root.
    fs::create_directory(file);
    write_bytes(file / "inside", "x");
    PrefStore s(file);
    EXPECT_FALSE(s.load());
    auto lines = log_lines();
    ASSERT_EQ(lines.size(), 1u) << Log::captured();
    EXPECT_NE(lines[0].find("cannot read"), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::exists(dir / "prefs.corrupt" / "inside"));
    s.set_int("a", 1);
    EXPECT_TRUE(s.save());
}

TEST_F(PrefStoreTest, FailedSaveLogsAndKeepsTheOldFile) {
    struct Case {
        const char* name;
        std::function<fs::path()> setup;  // returns the store's file
    };
    const Case cases[] = {
        {"file name taken by a directory",
         [&] {
             fs::create_directories(dir / "taken" / PrefStore::file_name / "busy");
             return dir / "taken" / PrefStore::file_name;
         }},
        {"parent is a regular file",
         [&] {
             write_bytes(dir / "plain", "x");
             return dir / "plain" / PrefStore::file_name;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_sample();
        fs::path target = c.setup();
        std::optional<std::string> before;
        if (fs::is_regular_file(target)) before = read_bytes(target);
        Log::clear_captured();

        PrefStore s(target);
        s.set_int("a", 99);
        // The result of save() is left open here; flush() is what must report the failure.
        s.save();
        EXPECT_FALSE(s.flush());
        auto lines = log_lines();
        ASSERT_EQ(lines.size(), 1u) << Log::captured();
        EXPECT_NE(lines[0].find("could not save " + target.string()), std::string::npos)
            << lines[0];
        if (before) {
            EXPECT_EQ(read_bytes(target), *before);
        }
        EXPECT_EQ(s.get_int("a", 0), 99);  // the game goes on with its values
        // In the second case the parent is a regular file, and iterating it as a directory would
        // throw.
        if (fs::is_directory(target.parent_path())) {
            EXPECT_TRUE(temporaries(target.parent_path()).empty());
        }
    }
}

TEST_F(PrefStoreTest, FullDiskFailsTheSaveAndKeepsTheOldFile) {
    std::string old = write_sample();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A file size limit makes writes fail as on a full disk, even as root.
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit in bytes. 1000 lines such as "int key0 0" need at least 11000, so
        // the save runs into 256. With SIGXFSZ ignored, a write past the limit returns an error
        // instead of killing the process. The limit holds for the child alone, not for the parent.
        rlimit limit{256, 256};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PrefStore s(file);
        for (int i = 0; i < 1000; ++i) s.set_int("key" + std::to_string(i), i);
        Log::clear_captured();
        bool saved = s.save() && s.flush();
        std::string log = Log::captured();
        // Exactly one newline means one message: neither silence nor one for save() and another
        // for flush().
        bool one_line = std::count(log.begin(), log.end(), '\n') == 1 &&
                        log.find("could not save") != std::string::npos;
        ::_exit(!saved && one_line ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save did not fail with exactly one log line";
    EXPECT_EQ(read_bytes(file), old);
    EXPECT_TRUE(temporaries(dir).empty());
}

TEST_F(PrefStoreTest, ReadOnlyDirectoryFailsTheSaveAndKeepsTheOldFile) {
    std::string old = write_sample();
    using fs::perms;
    // Taken away after write_sample(), which needs to write. Reading and entering stay allowed for
    // others too, since the child may run as another user.
    fs::permissions(dir, perms::owner_read | perms::owner_exec | perms::group_read |
                             perms::group_exec | perms::others_read | perms::others_exec);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Root writes to read-only directories: the save runs as nobody then.
        constexpr uid_t nobody = 65534;
        // The groups go first: after setuid() the process has no right to change them any more.
        // Exit codes 2 and 3 keep a failed preparation apart from a failed check, which is 1.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        PrefStore s(file);
        if (!s.load()) ::_exit(3);
        s.set_int("a", 5);
        Log::clear_captured();
        bool saved = s.save() && s.flush();
        ::_exit(!saved && log_lines().size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: save did not fail with one log line, 2: could not become nobody, 3: load failed";
    EXPECT_EQ(read_bytes(file), old);
}

TEST_F(PrefStoreTest, KilledMidSaveLeavesTheOldOrTheNewSet) {
    // Two sets that differ in every value and in their keys.
    Entries set_a, set_b;
    for (int i = 0; i < 1000; ++i) {
        std::string key = "key" + std::to_string(i);
        // The same key holds an int in one set and a float in the other, 0 against 0.5 for key0,
        // so a file mixed from both matches neither.
        set_a.emplace_back(key, i);
        set_b.emplace_back(key, static_cast<float>(i) + 0.5f);
    }
    for (int i = 0; i < 100; ++i) set_b.emplace_back("only_b" + std::to_string(i), -i);
    set_a = sorted(set_a);
    set_b = sorted(set_b);
    {
        // Leaves set_a in the file under test and writes set_b to a second directory, to learn how
        // long its file is. The block destroys both stores before a child is forked.
        PrefStore s(file);
        put(s, set_a);
        ASSERT_TRUE(s.save());
        PrefStore b(dir / "b" / PrefStore::file_name);
        put(b, set_b);
        ASSERT_TRUE(b.save());
    }
    const auto new_size = static_cast<rlim_t>(fs::file_size(dir / "b" / PrefStore::file_name));

    // A file size limit kills the saving process (SIGXFSZ) as soon as a write
    // reaches `limit` bytes: a kill at a chosen point inside the save. With
    // no limit the save completes and the process is killed after it.
    auto save_b_killed_at = [&](rlim_t limit) {
        pid_t pid = ::fork();
        if (pid == 0) {
            // SIGXFSZ dumps core by default; a limit of 0 keeps core files away.
            rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            PrefStore b(file);
            put(b, set_b);
            b.save();
            b.flush();
            ::raise(SIGKILL);
        }
        int status = 0;
        // 0 is no signal number, so a failed fork, a failed wait or a child that ended normally
        // makes the comparison below fail.
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status)) return 0;
        return WTERMSIG(status);
    };
    // RLIM_INFINITY must stay last: that save completes and leaves set_b in the file, while the
    // runs before it expect to find set_a. The other limits lie below new_size, from no byte at
    // all to one short of the end, so `inside` is true for them.
    const rlim_t limits[] = {0, 1, new_size / 3, new_size / 2, new_size - 1, RLIM_INFINITY};
    for (rlim_t limit : limits) {
        const bool inside = limit < new_size;
        SCOPED_TRACE(::testing::Message() << "killed at byte " << limit << " of " << new_size);
        EXPECT_EQ(save_b_killed_at(limit), inside ? SIGXFSZ : SIGKILL);
        Log::clear_captured();
        PrefStore s(file);
        // A half-written temporary may lie beside the file after the kill; load() must not be
        // disturbed by it.
        ASSERT_TRUE(s.load()) << Log::captured();
        EXPECT_TRUE(same_entries(s.entries(), inside ? set_a : set_b))
            << s.entries().size() << " entries";
    }
}

TEST_F(PrefStoreTest, TwoProcessesSavingAtOnceNeverFailOrMix) {
    // Without the directory lock (tests, tools) stores of two processes may
    // save one file at the same moment; each save must still land whole.
    Entries set_a, set_b;
    // Both sets have the same 300 keys and differ in sign; just key0 is 0 in both. A file mixed
    // from the other keys would match neither set.
    for (int i = 0; i < 300; ++i) {
        set_a.emplace_back("key" + std::to_string(i), i);
        set_b.emplace_back("key" + std::to_string(i), -i);
    }
    set_a = sorted(set_a);
    set_b = sorted(set_b);
    // Serves as a starting signal, though nothing is written to it: read() returns 0 once no write
    // end is open. Each child closes its own copy, and the parent keeps its one until both
    // children are forked.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            ::close(go[1]);
            char byte;
            if (::read(go[0], &byte, 1) != 0) ::_exit(2);  // wait for the start
            PrefStore s(file);
            put(s, c == 0 ? set_a : set_b);
            int failed = 0;
            for (int i = 0; i < 300; ++i) failed += !s.save();
            failed += !s.flush();
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    ::close(go[0]);
    ::close(go[1]);  // both start together
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a save failed";
    }
    PrefStore s(file);
    ASSERT_TRUE(s.load()) << Log::captured();
    EXPECT_TRUE(same_entries(s.entries(), set_a) || same_entries(s.entries(), set_b));
    EXPECT_TRUE(temporaries(dir).empty());
}

TEST_F(PrefStoreTest, SecondStoreOnTheDirectoryIsLockedOutQuietly) {
    std::string old = write_sample();
    auto first = std::make_unique<PrefStore>(file);
    ASSERT_TRUE(first->lock_directory());
    EXPECT_TRUE(first->saves());

    PrefStore second(file);
    // Both stores live in one process, so the lock must count per store; POSIX record locks taken
    // with fcntl() would not conflict here.
    EXPECT_FALSE(second.lock_directory());
    EXPECT_FALSE(second.saves());
    ASSERT_TRUE(second.load());  // it still reads the settings
    EXPECT_EQ(second.get_int("a", 0), 42);
    second.set_int("a", 7);
    // Refused saves return false without a message; the log check below covers all three.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(second.save());
    EXPECT_EQ(read_bytes(file), old);
    EXPECT_TRUE(log_lines().empty()) << Log::captured();

    first->set_int("a", 1);
    EXPECT_TRUE(first->save());
    first.reset();  // the lock goes with the store
    PrefStore third(file);
    EXPECT_TRUE(third.lock_directory());
}

TEST_F(PrefStoreTest, LockOfAKilledProcessDoesNotBlock) {
    // The child writes one byte once it has tried the lock. The parent's read() waits for it, so
    // the parent's own attempt cannot come before the child's.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PrefStore s(file);
        bool locked = s.lock_directory();
        (void)!::write(ready[1], locked ? "y" : "n", 1);
        // Stays alive with the store and its lock until it is killed, so no destructor releases
        // the lock.
        for (;;) ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    EXPECT_FALSE(PrefStore(file).lock_directory());
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waits until the process is gone; trying right after kill() might still find the lock held.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(PrefStore(file).lock_directory());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(PrefStoreTest, TakingTheLockClearsTemporariesOfKilledSaves) {
    std::string old = write_sample();
    write_bytes(dir / "prefs.txt.tmp-4242-0", "half a sa");
    write_bytes(dir / "prefs.txt.tmp", "older");
    write_bytes(dir / "notes.txt", "not ours");
    PrefStore s(file);
    // Neither load() nor save() has run on `s`, so the clearing must come from taking the lock.
    ASSERT_TRUE(s.lock_directory());
    EXPECT_TRUE(temporaries(dir).empty());
    EXPECT_EQ(read_bytes(dir / "notes.txt"), "not ours");
    EXPECT_EQ(read_bytes(file), old);
}

}  // namespace
