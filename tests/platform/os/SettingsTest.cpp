// SPDX-License-Identifier: MIT
// settings.ini as an operator's editor or a script may leave it: a byte
// order mark, and files with a great many bad or unknown lines, which must
// not flood the log.
#include "engine/os/Settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.hpp"

using engine::Settings;

namespace {

class SettingsFileTest : public treadfire::testing::LoggedTest {};

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

TEST_F(SettingsFileTest, ByteOrderMarkAndFloodsOfLinesAreReadQuietly) {
    struct Case {
        const char* name;
        std::string text;
        bool clean;
        std::string store_page;             // as read
        std::vector<std::string> warnings;  // a part of each warning, in order
    };
    const Case cases[] = {
        {"byte order mark",
         "\xef\xbb\xbfstore_page_url = https://x.example/s\n",
         true,
         "https://x.example/s",
         {}},
        {"unknown keys by the thousand",
         "store_page_url = https://x.example/s\n" + repeated("colour = blue\n", 100000),
         true,
         "https://x.example/s",
         {"s.ini:2: unknown setting \"colour\" and 99999 more unknown settings; kept"}},
        {"bad lines by the thousand",
         repeated("not a setting\n", 100000) + "store_page_url = https://x.example/s\n",
         false,
         "https://x.example/s",
         {"s.ini:1: expected key = value", "s.ini:2: expected",
          "s.ini:3:", "s.ini:4:", "s.ini:5:", "s.ini:6:", "s.ini:7:", "s.ini:8:", "s.ini:9:",
          "s.ini:10:", "s.ini: 99990 more lines were not key = value; skipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear_captured();
        Settings s;
        EXPECT_EQ(s.load_text(c.text, "s.ini"), c.clean);
        EXPECT_EQ(s.get(Settings::store_page_url), c.store_page);
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), c.warnings.size()) << lines.size() << " lines";
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find("warning: " + c.warnings[i]), std::string::npos) << lines[i];
    }
}

}  // namespace
