// SPDX-License-Identifier: MIT
// Language files: the `key = text` format a translator edits, what a bad
// line costs, the order and numbers of the languages, the English fallback
// and the choice by locale.
#include "engine/lang/Languages.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestDirs.hpp"
#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/lang/TextTable.hpp"

namespace fs = std::filesystem;
using engine::Languages;
using engine::Log;
using engine::TextTable;

namespace {

using LanguagesTest = treadfire::testing::LoggedTest;

// Checks the two layers behind the game's texts: TextTable::parse turns a file's text into keys
// and texts, and Languages gathers such tables, each under the number its language.number line
// gives. A bad line costs only itself, a table without a usable number is refused as a whole, and
// a text that a language lacks is taken from English, number 0. The tests count the captured log
// lines exactly, since a problem is to be reported once and not on every read; loops over cases
// therefore clear the log before each one.
TEST_F(LanguagesTest, TranslatorsFormatReadsAsWritten) {
    // The text opens with a UTF-8 byte order mark and one line ends in CR LF; neither may reach a
    // key or a text. Blanks around a text go unless quotes enclose the whole of it, and only the
    // first equals sign divides the line. Two backslashes and an n give a backslash and an n, not
    // a line break, because the first pair is used up as one escape.
    const TextTable t = TextTable::parse(
        "\xEF\xBB\xBF# a comment\n"
        "\n"
        "plain = START GAME\n"
        "  spaced.out\t=   ВЫХОД В МЕНЮ  \r\n"
        "kept = \"  JOYSTICK + TOUCH\"\n"
        "trailing = \"[ GOLD ] + \"\n"
        "inner_quotes = say \"yes\"\n"
        "lines = one\\ntwo\n"
        "slash = a\\\\n\n"
        "equals = a = b\n"
        "empty =\n"
        "last_without_newline = ▶  WATCH",
        "test.txt");
    const std::pair<const char*, const char*> want[] = {
        {"plain", "START GAME"},
        {"spaced.out", "ВЫХОД В МЕНЮ"},
        {"kept", "  JOYSTICK + TOUCH"},
        {"trailing", "[ GOLD ] + "},
        {"inner_quotes", "say \"yes\""},
        {"lines", "one\ntwo"},
        {"slash", "a\\n"},
        {"equals", "a = b"},
        {"empty", ""},
        {"last_without_newline", "▶  WATCH"},
    };
    for (const auto& [key, text] : want) {
        const std::string* got = t.find(key);
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ(*got, text) << key;
    }
    // Equal counts show that the comment and the blank line made no keys of their own.
    EXPECT_EQ(t.keys().size(), std::size(want));
    EXPECT_EQ(t.skipped_lines(), 0);
    EXPECT_TRUE(log_lines().empty()) << Log::captured();
}

TEST_F(LanguagesTest, MalformedLineIsReportedWithFileAndLineAndSkipped) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // Each row breaks one rule: the equals sign and key, the characters of a key, the escapes, the
    // UTF-8 encoding, or that a key is given once.
    const Case cases[] = {
        {"no equals sign", "expected key = text"},
        {"= no key", "expected key = text"},
        {"Menu.Start = capital letters", "the key of a-z"},
        {"two words = x", "the key of a-z"},
        {"bad.escape = tab\\there", "unknown escape \\t"},
        {"lone.slash = end\\", "a lone \\ at the end"},
        {"bad.utf8 = \xC3\x28", "not valid UTF-8"},
        {"overlong = \xC0\xAF", "not valid UTF-8"},
        {"cut.short = \xD0", "not valid UTF-8"},
        {"good = again", "\"good\" is given on line 2 already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Log::clear_captured();
        const TextTable t = TextTable::parse(
            std::string("# ru\ngood = ДА\n") + c.line + "\nafter = НЕТ\n", "data/lang/ru.txt");
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), 1u) << Log::captured();
        EXPECT_NE(lines[0].find("warning: data/lang/ru.txt:3: "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("line skipped"), std::string::npos) << lines[0];
        // The lines around it are read, the first "good" stands.
        EXPECT_EQ(t.skipped_lines(), 1);
        ASSERT_NE(t.find("good"), nullptr);
        EXPECT_EQ(*t.find("good"), "ДА");
        ASSERT_NE(t.find("after"), nullptr);
        // Only "good" and "after" are left. In the last row the repeated "good" is the skipped
        // line, so it neither adds a key nor replaces the first text.
        EXPECT_EQ(t.keys().size(), 2u);
    }
}

// The set most tests share: English is 0, "ru" 1 and "pt_BR" 2. Only English has the text "no",
// which makes it the one to ask for when testing the fallback.
Languages three_languages() {
    Languages l;
    // Added out of order: the numbers decide the order.
    EXPECT_TRUE(l.add("ru", TextTable::parse("language.number = 1\nyes = ДА\n", "ru"), "ru"));
    EXPECT_TRUE(l.add("pt_BR", TextTable::parse("language.number = 2\nyes = SIM\n", "pt"), "pt"));
    EXPECT_TRUE(
        l.add("en", TextTable::parse("language.number = 0\nyes = YES\nno = NO\n", "en"), "en"));
    return l;
}

TEST_F(LanguagesTest, NumbersGiveTheOrderAndMissingTextsFallBackToEnglishOnce) {
    const Languages l = three_languages();
    EXPECT_EQ(l.numbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(l.code(2), "pt_BR");
    // An unknown number gives an empty code, and logs nothing.
    EXPECT_EQ(l.code(7), "");
    // The buttons go round in that order; an unknown number starts over.
    EXPECT_EQ(l.next(0), 1);
    EXPECT_EQ(l.next(1), 2);
    // The last language leads back to the first: 2 goes to 0.
    EXPECT_EQ(l.next(2), 0);
    EXPECT_EQ(l.next(5), 0);
    EXPECT_STREQ(l.text("yes", 1), "ДА");
    EXPECT_TRUE(log_lines().empty()) << Log::captured();

    // Repeated reads of the same missing text are reported once per language, so "pt_BR" below
    // gets a line of its own. The six reads from here on leave three lines.
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(l.text("no", 1), "NO");
    EXPECT_STREQ(l.text("no", 2), "NO");
    // A text that English lacks too comes back as a null pointer, so a caller has to be ready for
    // that. It is logged as an error and not as a warning.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(l.text("nowhere", 1), nullptr);
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 3u) << Log::captured();
    EXPECT_NE(lines[0].find("warning: lang: \"ru\" has no text \"no\"; the English one is shown"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("\"pt_BR\" has no text \"no\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("error: lang: no language has the text \"nowhere\""), std::string::npos)
        << lines[2];
}

TEST_F(LanguagesTest, AChoiceWithoutAFileShowsEnglishAndSaysSoOnce) {
    const Languages l = three_languages();
    for (int i = 0; i < 3; ++i) {
        // An unknown number is shown as 0, English. All nine calls in this loop share one warning,
        // and reading "no" adds none, as English has that text.
        EXPECT_EQ(l.shown(99), 0);
        EXPECT_STREQ(l.text("yes", 99), "YES");
        EXPECT_STREQ(l.text("no", 99), "NO");
    }
    EXPECT_EQ(l.shown(1), 1);
    // The report is made once per number, so -4 gets its own line after the one for 99.
    EXPECT_EQ(l.shown(-4), 0);
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 2u) << Log::captured();
    EXPECT_NE(lines[0].find("warning: lang: no language file has the number 99 (the chosen "
                            "language); the texts are shown in English"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("the number -4"), std::string::npos) << lines[1];
    // With no English to fall back on there is nothing to show.
    EXPECT_EQ(Languages().text("yes", 99), nullptr);
}

TEST_F(LanguagesTest, LanguageWithoutAGoodNumberIsLeftOut) {
    // All rows add to this same set. A refused language must leave it untouched, or the rows after
    // it would meet a different set.
    Languages l = three_languages();
    struct Case {
        const char* code;
        const char* file;
        const char* logged;
    };
    // A missing number, a word and a negative number get the same message. The last two rows have
    // good numbers but clash: 1 belongs to "ru", and "RU" counts as the same code as "ru" although
    // 3 is free.
    const Case cases[] = {
        {"de", "yes = JA\n", "needs a line \"language.number = N\""},
        {"de", "language.number = zwei\n", "needs a line"},
        {"de", "language.number = -1\n", "needs a line"},
        {"de", "language.number = 1\n", "language.number 1 is taken by \"ru\""},
        {"RU", "language.number = 3\n", "a language \"ru\" is there already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Log::clear_captured();
        // The message names the file by the last argument of add(), not by the name given to
        // parse().
        EXPECT_FALSE(l.add(c.code, TextTable::parse(c.file, "x"), "data/lang/x.txt"));
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), 1u) << Log::captured();
        EXPECT_NE(lines[0].find("error: lang: data/lang/x.txt: "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
    EXPECT_EQ(l.numbers(), (std::vector<int>{0, 1, 2}));
}

TEST_F(LanguagesTest, LocalePicksTheLanguage) {
    const Languages l = three_languages();
    struct Case {
        const char* lc_all;  // nullptr: unset
        const char* lc_messages;
        const char* lang;
        int want;
    };
    // LC_ALL goes before LC_MESSAGES and that before LANG; the first one that is set and not empty
    // decides alone. So en_GB in LC_ALL gives English although both others say Russian. Upper or
    // lower case and what follows a dot or an @ do not matter. A file for a bare language serves
    // its regions, as "ru" does ru_RU, but pt_BR does not serve pt_PT.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", 1},
        {nullptr, nullptr, "ru", 1},
        {nullptr, nullptr, "RU_ru.utf8@latin", 1},
        {nullptr, nullptr, "pt_BR.UTF-8", 2},
        {nullptr, nullptr, "pt_PT.UTF-8", 0},  // only pt_BR has a file
        {nullptr, nullptr, "de_DE.UTF-8", 0},
        {nullptr, nullptr, "C.UTF-8", 0},
        {nullptr, nullptr, "POSIX", 0},
        {nullptr, nullptr, nullptr, 0},
        {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", 1},
        {"en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", 0},
        {"", "", "ru_RU.UTF-8", 1},  // empty ones do not count
    };
    treadfire::testing::ScopedEnv env;
    for (const Case& c : cases) {
        // All three are set in each row, null ones included, so nothing is carried over from the
        // row before or from the machine the test runs on.
        env.set("LC_ALL", c.lc_all);
        env.set("LC_MESSAGES", c.lc_messages);
        env.set("LANG", c.lang);
        EXPECT_EQ(l.from_locale(), c.want)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST_F(LanguagesTest, DirectoryGivesOneLanguagePerFile) {
    treadfire::testing::TestDir dir{"lang_dir"};
    fs::create_directories(dir.path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before load_dir() reads it.
    std::ofstream(dir.path() / "en.txt") << "language.number = 0\nyes = YES\n";
    std::ofstream(dir.path() / "ru.txt") << "language.number = 1\nyes = ДА\nbroken line\n";
    std::ofstream(dir.path() / "notes.md") << "not a language\n";
    const Languages l = Languages::load_dir(dir.path());
    EXPECT_EQ(l.numbers(), (std::vector<int>{0, 1}));
    // The code is the file name without its extension. The .md file gives no language and no log
    // line.
    EXPECT_EQ(l.code(1), "ru");
    EXPECT_STREQ(l.text("yes", 1), "ДА");
    const auto lines = log_lines();
    // The only complaint is about the third line of ru.txt; the language itself is still loaded,
    // with its other texts.
    ASSERT_EQ(lines.size(), 1u) << Log::captured();
    EXPECT_NE(lines[0].find((dir.path() / "ru.txt").string() + ":3: "), std::string::npos)
        << lines[0];

    Log::clear_captured();
    // A directory that does not exist gives an empty set and a logged error, and nothing is
    // thrown.
    const Languages none = Languages::load_dir(dir.path() / "missing");
    EXPECT_TRUE(none.numbers().empty());
    EXPECT_EQ(none.text("yes", 0), nullptr);
    EXPECT_NE(Log::captured().find("error: lang: no language files in"), std::string::npos);
}

}  // namespace
