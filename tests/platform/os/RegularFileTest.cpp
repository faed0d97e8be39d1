// SPDX-License-Identifier: MIT
// Files that are not what their name says: a FIFO, a link to /dev/zero, a
// directory or a huge file where a map, the preferences, the settings or a
// cached track should be. Each is refused at once, with the reason, by the
// one reader they all go through.
#include "engine/os/RegularFile.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/os/Settings.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "sound/MusicCache.hpp"
#include "templates/LevelMap.hpp"

namespace fs = std::filesystem;
using engine::RegularFile;
using treadfire::testing::write_file;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitised = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitised = true;
#else
constexpr bool kSanitised = false;
#endif
#else
constexpr bool kSanitised = false;
#endif

// Keeps a child that reads /dev/zero without end from taking the machine's
// memory: its allocations fail a little beyond what it has now.
void bound_memory() {
    if (kSanitised) return;  // the sanitiser reserves address space far beyond any bound
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    if (pages <= 0) return;
    const rlim_t bound = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (256u << 20);
    rlimit limit{bound, bound};
    ::setrlimit(RLIMIT_AS, &limit);
}

// Runs `work` in a child process that a watchdog ends if it blocks, so a
// reader that waits on a FIFO fails the test instead of hanging it. The
// child's answer, else "blocked" or "crashed".
std::string answer_of(const std::function<std::string()>& work) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        bound_memory();
        ::alarm(20);  // far beyond any real read; only a block gets here
        const std::string text = work();
        (void)!::write(out[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buf[1024];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? "blocked" : "crashed";
    return text;
}

// What lies in the file's place.
enum class Thing { regular, fifo, dev_zero, directory, huge, missing };

void make(Thing thing, const fs::path& at, std::size_t huge_size) {
    switch (thing) {
        case Thing::regular:
            write_file(at, "hello\n");
            break;
        case Thing::fifo:
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            break;
        case Thing::dev_zero:
            fs::create_symlink("/dev/zero", at);
            break;
        case Thing::directory:
            fs::create_directories(at / "inside");
            break;
        case Thing::huge:
            write_file(at, "");
            fs::resize_file(at, huge_size);  // sparse: costs no disk
            break;
        case Thing::missing:
            break;
    }
}

TEST(RegularFileTest, OnlyARegularFileWithinItsBoundIsRead) {
    treadfire::testing::TestDir dir("regular_file");
    fs::create_directories(dir.path());
    constexpr std::size_t bound = 1000;
    struct Case {
        const char* name;
        Thing thing;
        RegularFile::Status status;
        std::string why;
    };
    const Case cases[] = {
        {"regular", Thing::regular, RegularFile::Status::ok, ""},
        {"missing", Thing::missing, RegularFile::Status::missing, ""},
        {"fifo", Thing::fifo, RegularFile::Status::refused,
         "cannot read it: it is a FIFO, not a regular file"},
        {"link to /dev/zero", Thing::dev_zero, RegularFile::Status::refused,
         "cannot read it: it is a character device, not a regular file"},
        {"directory", Thing::directory, RegularFile::Status::refused,
         "cannot read it: it is a directory, not a regular file"},
        {"huge", Thing::huge, RegularFile::Status::refused,
         "it is 1001 bytes, more than the 1000 such a file may have"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path at = dir.path() / ("case_" + std::to_string(++n));
        make(c.thing, at, bound + 1);
        const std::string got = answer_of([&] {
            std::string text, why;
            const auto status = RegularFile::read_all(at, bound, text, why);
            return std::to_string(static_cast<int>(status)) + "|" + why + "|" + text;
        });
        EXPECT_EQ(got, std::to_string(static_cast<int>(c.status)) + "|" + c.why + "|" +
                           (c.thing == Thing::regular ? "hello\n" : ""));
    }
    // A file exactly at its bound is still read.
    make(Thing::huge, dir.path() / "at_bound", bound);
    std::string text, why;
    EXPECT_EQ(RegularFile::read_all(dir.path() / "at_bound", bound, text, why),
              RegularFile::Status::ok)
        << why;
    EXPECT_EQ(text.size(), bound);
}

TEST(RegularFileTest, EveryReaderRefusesAFifoOrALinkToDevZeroAtOnce) {
    treadfire::testing::TestDir dir("untrusted_files");
    fs::create_directories(dir.path());
    // Each reader on the file `at`: "refused " or "loaded ", then what it said.
    struct Reader {
        const char* name;
        std::function<std::string(const fs::path& at)> read;
        bool says_why;  // the cache takes a bad file for a missing one, quietly
    };
    const Reader readers[] = {
        {"preferences",
         [](const fs::path& at) {
             engine::Log::set_capture(true);
             engine::PrefStore store(at);
             const bool loaded = store.load();
             return (loaded ? std::string("loaded ") : std::string("refused ")) +
                    engine::Log::captured();
         },
         true},
        {"settings",
         [](const fs::path& at) {
             engine::Log::set_capture(true);
             engine::Settings settings;
             const bool loaded = settings.load(at);
             return (loaded ? std::string("loaded ") : std::string("refused ")) +
                    engine::Log::captured();
         },
         true},
        {"level map",
         [](const fs::path& at) {
             std::string error;
             const bool loaded = treadfire::LevelMap::load(at.string(), error).has_value();
             return (loaded ? std::string("loaded ") : std::string("refused ")) + error;
         },
         true},
        {"cached track",
         [](const fs::path& at) {
             // The cache names its files itself: the thing goes in its place.
             treadfire::sound::MusicCache cache(at.parent_path());
             fs::rename(at, cache.path_for("forest", 1));
             const bool loaded = cache.load("forest", 1, 1000, 2, 44100).has_value();
             return std::string(loaded ? "loaded" : "refused ");
         },
         false},
    };
    for (const Reader& r : readers) {
        for (Thing thing : {Thing::fifo, Thing::dev_zero}) {
            const char* kind = thing == Thing::fifo ? "a FIFO" : "a character device";
            SCOPED_TRACE(std::string(r.name) + " on " + kind);
            const fs::path sub =
                dir.path() / (std::string(r.name) + "_" + std::to_string(static_cast<int>(thing)));
            fs::create_directories(sub);
            const fs::path at = sub / "file";
            make(thing, at, 0);
            const std::string got = answer_of([&] { return r.read(at); });
            EXPECT_EQ(got.rfind("refused ", 0), 0u) << got;
            if (r.says_why) {
                EXPECT_NE(got.find(kind), std::string::npos) << got;
            }
        }
    }
}

}  // namespace
