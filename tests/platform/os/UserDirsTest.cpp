// SPDX-License-Identifier: MIT
// Where the files go: the XDG directories, --data-dir, and the move of the
// files that earlier versions kept in the data directory.
#include "engine/os/UserDirs.hpp"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;
using engine::Log;
using engine::UserDirs;
using treadfire::testing::read_file;
using treadfire::testing::write_file;

namespace {

// Checks where UserDirs puts data, settings and logs, and how files from the old single folder
// reach their new places. The first two tests only resolve paths, from the environment,
// `--data-dir` or the current folder. The others write real files under a test directory, call
// `move_old_files` and compare disk, log and `settings_file`.
TEST(UserDirsTest, FollowXdgThenHome) {
    struct Case {
        // Each variable decides its own directory only, and `treadfire` is appended to it.
        // `data_origin` tells where the data directory came from, so the last case says `$HOME`
        // although the state directory follows XDG.
        const char* data;  // XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME; nullptr: unset
        const char* config;
        const char* state;
        UserDirs want;
    };
    const Case cases[] = {
        {"/x/data",
         "/x/config",
         "/x/state",
         {"/x/data/treadfire", "/x/config/treadfire", "/x/state/treadfire", "$XDG_DATA_HOME"}},
        {nullptr,
         nullptr,
         nullptr,
         {"/home/u/.local/share/treadfire", "/home/u/.config/treadfire",
          "/home/u/.local/state/treadfire", "$HOME"}},
        // Empty and relative values are ignored, each on its own.
        {"",
         "relative/dir",
         "/x/state",
         {"/home/u/.local/share/treadfire", "/home/u/.config/treadfire", "/x/state/treadfire",
          "$HOME"}},
    };
    treadfire::testing::ScopedEnv env;
    // A fixed home keeps the expected paths independent of who runs the test.
    env.set("HOME", "/home/u");
    for (const Case& c : cases) {
        env.set("XDG_DATA_HOME", c.data);
        env.set("XDG_CONFIG_HOME", c.config);
        env.set("XDG_STATE_HOME", c.state);
        // An empty argument means that no `--data-dir` was given.
        const UserDirs got = UserDirs::resolve("");
        EXPECT_EQ(got.data, c.want.data);
        EXPECT_EQ(got.config, c.want.config);
        EXPECT_EQ(got.state, c.want.state);
        EXPECT_EQ(got.data_origin, c.want.data_origin);
        EXPECT_EQ(got.warning, "");
    }
    // --data-dir keeps everything in one place.
    const UserDirs one = UserDirs::resolve("/games/tf");
    // The folder is used as it is, with no `treadfire` added. XDG_STATE_HOME is still `/x/state`
    // from the last case, so this also shows that the option wins over the environment.
    EXPECT_EQ(one.data, "/games/tf");
    EXPECT_EQ(one.config, "/games/tf");
    EXPECT_EQ(one.state, "/games/tf");
    EXPECT_EQ(one.data_origin, "--data-dir");
}

TEST(UserDirsTest, WithoutAnyHomeTheFilesGoUnderTheCurrentFolderAndItIsSaid) {
    // A user listed in the system's database may have a home there, and then the fallback is not
    // reached. Root can switch to an unlisted user; a process already running as one needs no
    // switch.
    if (::geteuid() != 0 && ::getpwuid(::geteuid()))
        GTEST_SKIP() << "needs root, to become a user the system does not know";
    treadfire::testing::TestDir dir{"no_home"};
    fs::create_directories(dir.path());
    // Links are resolved because the child's answer is compared as text, and the system reports
    // the current folder without links.
    const fs::path cwd = fs::canonical(dir.path());
    treadfire::testing::ScopedEnv env;
    // All four have to go, since any one of them could supply a directory before the fallback is
    // tried.
    for (const char* v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        env.set(v, nullptr);
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    // Changing user and folder affects the whole process, and root cannot be taken back after
    // setuid, so both happen in a child. It answers only through the pipe and its exit code,
    // because a failed expectation there would not reach this process.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A user the system's user database does not know, as in a bare
        // container; only root can become one.
        constexpr uid_t unknown = 54321;
        // Exit code 2 if user 54321 turns out to exist or cannot be assumed.
        if (::geteuid() == 0 && (::getpwuid(unknown) || ::setuid(unknown) != 0)) ::_exit(2);
        // Done after the change of user, so the folder must be open to that user too; otherwise
        // the code is 3.
        if (::chdir(cwd.c_str()) != 0) ::_exit(3);
        const UserDirs got = UserDirs::from_environment();
        // One line each for path, origin and warning, in the order the parent checks them.
        const std::string text = got.data.string() + "\n" + got.data_origin + "\n" + got.warning;
        (void)!::write(answer[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(answer[1]);
    std::string text;
    char buf[512];
    // The read ends only when no write end is open, which is why the parent closed its own first.
    // Reading to the end before waiting also means the child cannot get stuck on a full pipe.
    for (ssize_t n; (n = ::read(answer[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    ::close(answer[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: could not become a user without a home, 3: chdir";
    const std::vector<std::string> lines = treadfire::testing::lines_of(text);
    // Fatal on failure, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3u) << text;
    // The current folder takes the place of the home, so the usual `.local/share` layout follows
    // it.
    EXPECT_EQ(lines[0], (cwd / ".local/share/treadfire").string());
    EXPECT_NE(lines[1].find("the current folder"), std::string::npos) << lines[1];
    EXPECT_NE(
        lines[2].find("HOME is unset and the user has no home: files go under " + cwd.string()),
        std::string::npos)
        << lines[2];
}

class UserDirsMoveTest : public treadfire::testing::LoggedTest {
protected:
    treadfire::testing::TestDir root{"user_dirs"};
    // Three separate directories, so a move between them can be seen. `root` has to be declared
    // first because these paths are built from it.
    UserDirs dirs{root.path() / "data", root.path() / "config", root.path() / "state"};
};

TEST_F(UserDirsMoveTest, OldFilesMoveToTheirPlacesOnce) {
    write_file(dirs.data / "prefs.txt", "progress");
    write_file(dirs.data / "settings.ini", "ad_app_key = k\n");
    write_file(dirs.data / "treadfire.log", "last run");
    write_file(dirs.data / "treadfire.log.1", "run before");
    // Sorts by kind: settings go to `config`, both logs go to `state`, and the preferences stay in
    // `data`.
    dirs.move_old_files();
    EXPECT_EQ(read_file(dirs.data / "prefs.txt"), "progress");  // the saved state stays
    EXPECT_EQ(read_file(dirs.config / "settings.ini"), "ad_app_key = k\n");
    EXPECT_EQ(read_file(dirs.state / "treadfire.log"), "last run");
    EXPECT_EQ(read_file(dirs.state / "treadfire.log.1"), "run before");
    for (const char* gone : {"settings.ini", "treadfire.log", "treadfire.log.1"})
        EXPECT_FALSE(fs::exists(dirs.data / gone)) << gone;
    EXPECT_EQ(dirs.settings_file(), dirs.config / "settings.ini");
    EXPECT_NE(Log::captured().find("moved " + (dirs.data / "settings.ini").string() + " to " +
                                   (dirs.config / "settings.ini").string()),
              std::string::npos)
        << Log::captured();

    // The next start finds nothing to move and says nothing.
    Log::clear_captured();
    // The log was cleared first, so an empty capture speaks for this second call alone.
    dirs.move_old_files();
    EXPECT_EQ(Log::captured(), "");
}

TEST_F(UserDirsMoveTest, TakenPlaceKeepsBothFiles) {
    write_file(dirs.data / "settings.ini", "old");
    write_file(dirs.config / "settings.ini", "new");
    // The file already in `config` is not overwritten and the old one is not deleted.
    // `settings_file` then picks the one in `config`, and the warning names the one left behind.
    dirs.move_old_files();
    EXPECT_EQ(read_file(dirs.data / "settings.ini"), "old");
    EXPECT_EQ(read_file(dirs.config / "settings.ini"), "new");
    EXPECT_EQ(dirs.settings_file(), dirs.config / "settings.ini");
    EXPECT_NE(Log::captured().find("warning: kept " + (dirs.data / "settings.ini").string()),
              std::string::npos)
        << Log::captured();
}

TEST_F(UserDirsMoveTest, SettingsThatCannotMoveAreStillRead) {
    write_file(dirs.data / "settings.ini", "old");
    // A plain file under this name stops the directory from being created even for root, whom
    // permissions would not stop.
    write_file(root.path() / "config", "a file where the directory should be");
    dirs.move_old_files();
    EXPECT_EQ(read_file(dirs.data / "settings.ini"), "old");
    // The answer follows the file: with nothing in `config`, the old place is used, so the
    // operator's settings still apply.
    EXPECT_EQ(dirs.settings_file(), dirs.data / "settings.ini");
    EXPECT_NE(Log::captured().find("warning: could not move"), std::string::npos)
        << Log::captured();
}

TEST_F(UserDirsMoveTest, OneDirectoryForAllMovesNothing) {
    const UserDirs one = UserDirs::resolve((root.path() / "data").string());
    write_file(one.data / "settings.ini", "s");
    write_file(one.data / "treadfire.log", "l");
    // Source and destination are the same path here. The settings file must not count as a taken
    // place, which would log the `kept` warning of the test above.
    one.move_old_files();
    EXPECT_EQ(read_file(one.data / "settings.ini"), "s");
    EXPECT_EQ(read_file(one.data / "treadfire.log"), "l");
    EXPECT_EQ(Log::captured(), "");
}

}  // namespace
