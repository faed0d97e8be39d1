// SPDX-License-Identifier: MIT
// Opening web addresses (checks, no shell, nothing started when refused),
// settings, quitting and resolution requests.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/os/Settings.hpp"

using namespace engine;

namespace {

// Checks what OsServices refuses, passes on and records, with no browser or window involved. The
// fixture swaps the launcher for one that stores each argument list in `launched` and reports
// success, so a test can see what would have been started. Log capture, the environment and PATH
// belong to the whole process, so tests that change them set them back. The spawn test leaves the
// launcher alone and runs a real child process.
struct OsServicesTest : ::testing::Test {
    World world;
    OsServices& os = world.add_system<OsServices>(world, Settings{});
    std::vector<std::vector<std::string>> launched;
    void SetUp() override {
        os.set_launcher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
};

}  // namespace

// `url_problem` answers with a reason, and an empty answer means the address is accepted.
TEST(UrlCheckTest, AcceptsPlainWebAddressesOnly) {
    for (const char* ok :
         {"https://treadfire.example/privacy", "http://treadfire.example:8080/a?b=c#d",
          "HTTPS://Treadfire.Example/x-y_z~1%20", "https://10.0.0.1/store", "http://localhost",
          // No shell sees the address, so query and path characters are plain.
          "https://treadfire.example/search?q=tanks&page=2", "https://treadfire.example/#!/news",
          "https://treadfire.example/a;b=c,d(e)*$f+'g'"})
        EXPECT_EQ(OsServices::url_problem(ok), "") << ok;

    struct Case {
        const char* url;
        const char* problem;
    } refused[] = {
        {"", "empty address"},
        {"ftp://treadfire.example/", "only http: and https:"},
        {"file:///etc/passwd", "only http: and https:"},
        {"javascript:alert(1)", "only http: and https:"},
        {"treadfire.example", "only http: and https:"},
        {"https://treadfire.example/a|b", "character '|' must be percent-encoded"},
        {"https://treadfire.example/`id`", "character '`'"},
        {"https://treadfire.example/\"x\"", "character '\"'"},
        {"https://treadfire.example/<script>", "character '<'"},
        {"https://treadfire.example/a\\b", "character '\\'"},
        {"https://treadfire.example/a\tb", "space, control"},
        {"https://treadfire.example/\x7f", "space, control"},
        {"https://treadfire.example/a b", "space, control"},
        {"https://treadfire.example/\n", "space, control"},
        {"https://treadfire.example/\xc3\xa9", "non-ASCII"},
        {"https://me@treadfire.example/", "user name"},
        {"https://", "no host"},
        {"https:///path", "no host"},
        {"https://-x.example/", "bad host name"},
        {"https://x..example/", "bad host name"},
        {"https://x_y.example/", "bad character in host name"},
        {"https://[::1]/", "character '['"},
        {"https://x.example:0/", "bad port"},
        {"https://x.example:99999/", "bad port"},
        {"https://x.example:/", "bad port"},
    };
    for (const Case& c : refused)
        EXPECT_NE(OsServices::url_problem(c.url).find(c.problem), std::string::npos)
            << c.url << " -> " << OsServices::url_problem(c.url);
    // 3018 characters, each of them allowed, so only the length can be the reason. The wording is
    // left open.
    EXPECT_NE(OsServices::url_problem("https://x.example/" + std::string(3000, 'a')), "");
}

// The semicolon alone would pass, as UrlCheckTest shows; the spaces are what get the first address
// refused.
TEST_F(OsServicesTest, RefusedAddressesStartNothingAndGoodOnesGoAsOneArgument) {
    Log::set_capture(true);
    // Captured text is shared by all tests, so earlier lines are dropped before searching it.
    Log::clear_captured();
    EXPECT_FALSE(os.open_url("https://treadfire.example/x;rm -rf ~"));
    EXPECT_FALSE(os.open_url("mailto:someone@treadfire.example"));
    // Covers both refusals above: either one reaching the launcher would have left an entry.
    EXPECT_TRUE(launched.empty());
    EXPECT_NE(Log::captured().find("open_url: refused \"https://treadfire.example/x;rm -rf ~\": "
                                   "space, control or non-ASCII character"),
              std::string::npos)
        << Log::captured();
    Log::set_capture(false);

    EXPECT_TRUE(os.open_url(os.store_page_url()));
    ASSERT_EQ(launched.size(), 1u);
    // The whole argument list is compared: the program, then the address as a single element, with
    // nothing added.
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://treadfire.example/store"}));
}

TEST_F(OsServicesTest, QuitAndResolutionRequests) {
    EXPECT_FALSE(world.quit_requested());
    // This only sets a flag in the world; the process runs on and the flag is read back below.
    os.quit();
    EXPECT_TRUE(world.quit_requested());

    world.set_screen_size({1920, 1080});
    EXPECT_EQ(os.screen_size(), glm::ivec2(1920, 1080));
    EXPECT_TRUE(os.set_resolution(960, 540, true));
    // Zero, negative and too large sizes. The first element spells out `std::pair` because the
    // list's type is deduced from it; the braces after it have no type of their own.
    for (auto [w, h] : {std::pair{0, 540}, {960, -1}, {20000, 100}})
        EXPECT_FALSE(os.set_resolution(w, h, true));
    // Fatal on failure, because the next lines dereference the request.
    ASSERT_TRUE(os.headless_screen().last_request());
    EXPECT_EQ(os.headless_screen().last_request()->size, glm::ivec2(960, 540));
    EXPECT_TRUE(os.headless_screen().last_request()->fullscreen);
    // Still one: the three refused sizes were neither counted nor allowed to replace the 960 by
    // 540 request.
    EXPECT_EQ(os.headless_screen().request_count(), 1);
    EXPECT_EQ(os.screen_size(), glm::ivec2(1920, 1080));  // headless: recorded, not applied
}

TEST(SettingsTest, FileValuesOverrideDefaultsAndBadLinesAreNamed) {
    Settings s;
    EXPECT_EQ(s.get(Settings::privacy_policy_url), "");  // the game shows its own copy
    EXPECT_EQ(s.get(Settings::ad_app_key), "");
    Log::set_capture(true);
    Log::clear_captured();
    // The second argument is only the name used in log lines; nothing is read from disk. Line
    // numbers start at 1 and count comments and blank lines, so the line without an equals sign is
    // number 5. Spaces around key and value, and the carriage return, are trimmed.
    bool clean = s.load_text(
        "# addresses\n"
        "  store_page_url =  https://treadfire.example/store/x  \r\n"
        "\n"
        "other_game_url_2=https://treadfire.example/g2\n"
        "no equals sign here\n"
        "Bad-Key = 1\n"
        "colour = blue\n",
        "settings.ini");
    // Copied while capture is still on, so the checks below do not depend on what switching it off
    // does to the text.
    std::string log = Log::captured();
    Log::set_capture(false);
    EXPECT_FALSE(clean);
    EXPECT_EQ(s.get(Settings::store_page_url), "https://treadfire.example/store/x");
    // An unknown key is warned about but its value is kept.
    EXPECT_EQ(s.get("colour"), "blue");
    EXPECT_NE(log.find("settings.ini:5: expected key = value"), std::string::npos) << log;
    // `Bad-Key = 1` has an equals sign, so here it is the key itself that is not accepted.
    EXPECT_NE(log.find("settings.ini:6: expected key = value"), std::string::npos) << log;
    EXPECT_NE(log.find("settings.ini:7: unknown setting \"colour\""), std::string::npos) << log;
    EXPECT_EQ(log.find("no equals sign"), std::string::npos);  // line text is never echoed

    World world;
    OsServices os(world, s);
    EXPECT_EQ(os.store_page_url(), "https://treadfire.example/store/x");
    // The index counts from 0 and the keys from 1: index 1 reads `other_game_url_2`, while index 0
    // keeps its default. An index outside the list gives an empty address.
    EXPECT_EQ(os.other_game_url(0), "https://treadfire.example/games/1");
    EXPECT_EQ(os.other_game_url(1), "https://treadfire.example/g2");
    EXPECT_EQ(os.other_game_url(4), "");
    EXPECT_EQ(os.other_game_url(-1), "");

    // A missing file is no error; the environment overrides the file's key.
    EXPECT_TRUE(s.load(::testing::TempDir() + "/no_such_settings.ini"));
    s.set(Settings::ad_app_key, "from-file");
    ::setenv(Settings::ad_key_env, "from-env", 1);
    // The environment is looked up on each call, so the answer changes back once the variable is
    // gone, without loading again.
    EXPECT_EQ(s.app_key(), "from-env");
    ::unsetenv(Settings::ad_key_env);
    EXPECT_EQ(s.app_key(), "from-file");
}

TEST(OsSpawnTest, TheBrowserGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    // A stand-in xdg-open that writes its arguments down.
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "fake_xdg_open";
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    // A file left by an earlier run would end the wait at once and be compared in place of the new
    // one.
    fs::remove(out);
    {
        // The inner block closes the stream before the script is run: its text must be on disk,
        // and Linux will not execute a file still open for writing.
        std::ofstream script(dir / "xdg-open");
        // Prints the argument count and the first argument on a line each. Writing to a `.tmp`
        // name and renaming it makes `args.txt` appear only when complete, which the wait below
        // relies on.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
               << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* old_path = std::getenv("PATH");
    // Copied, because the pointer from getenv may not outlive the setenv below. The old value also
    // stays behind the new folder in PATH, since the script needs `mv`.
    std::string saved = old_path ? old_path : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    World world;
    OsServices os(world, Settings{});
    const std::string url = "https://treadfire.example/games/1?from=menu#top";
    bool started = os.open_url(url);
    ::setenv("PATH", saved.c_str(), 1);
    // Checked only after PATH is restored, as a failed ASSERT leaves the test at once.
    ASSERT_TRUE(started);
    // The child runs on its own; wait for its file (not a timing check).
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) {
        // At most 1000 waits of 10 ms, about ten seconds. If the file never comes, the text read
        // below is empty and the comparison fails.
        os.begin_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // The leading 1 is the argument count; `?`, `=` and `#` must arrive unchanged.
    EXPECT_EQ(got.str(), "1\n" + url + "\n");

    ::setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(os.open_url(url));  // no browser: refused with a log line, no crash
    ::setenv("PATH", saved.c_str(), 1);
}
