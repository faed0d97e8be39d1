// SPDX-License-Identifier: MIT
#pragma once
// Every language the game can show: one TextTable per file in the language
// directory, named by its code ("en.txt", "ru.txt"). Each file gives itself
// a number in its "language.number" line; that number is what the game
// saves as the chosen language, so it must never change once a language is
// out, and a new language takes the next free one. The languages keep the
// order of their numbers (the language buttons go through them so), and
// English ("en", number 0) is the fallback for any text another language
// lacks. Adding a language needs only its file and a font that covers it.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/lang/TextTable.hpp"

namespace engine {

class Languages {
public:
    static constexpr const char* number_key = "language.number";
    static constexpr const char* fallback_code = "en";
    static constexpr const char* file_extension = ".txt";
    // No real list of languages comes near this; a bigger number is a typing slip.
    static constexpr int max_number = 999;

    // Reads every "*.txt" file of `dir`, in the order of their names. A
    // directory without language files logs an error and gives none.
    static Languages load_dir(const std::filesystem::path& dir);
    // Adds a language; false, after one error line naming `origin`, when
    // its number is missing, malformed or taken by another language.
    bool add(std::string code, TextTable table, std::string_view origin);

    bool has(int language) const;
    // The numbers, in order.
    std::vector<int> numbers() const;
    // "" for a number no language has.
    std::string code(int language) const;
    // The language after this one, wrapping round to the first; the first
    // for a number no language has.
    int next(int language) const;

    // The language whose texts are shown for a chosen number: that one when
    // a file has it, else English, with one warning per number. A saved
    // choice whose file has gone (or never was) so shows English, and its
    // own texts again once the file is back; the choice itself is the
    // caller's to keep. Unchanged when there is no English either.
    int shown(int language) const;

    // The text of `key` in shown(language). A key the language lacks gives
    // the English text, and one warning per key and language says so; a key
    // English lacks too gives null and one error line.
    const char* text(std::string_view key, int language) const;

    // The language of the system locale: the first of LC_ALL, LC_MESSAGES
    // and LANG that is set and not empty, as "ru_RU.UTF-8" or "ru". A code
    // with the territory ("pt_BR") is tried before the bare language ("pt").
    // English when no language file matches (and for "C" and "POSIX").
    int from_locale() const;
    int for_locale(std::string_view locale) const;

    const TextTable* table(int language) const;

private:
    struct Entry {
        int number;
        std::string code;
        TextTable table;
    };
    const Entry* find(int language) const;
    const Entry* find_code(std::string_view code) const;

    std::vector<Entry> entries_;  // sorted by number
    mutable std::set<std::pair<int, std::string>, std::less<>> reported_;
    mutable std::set<int> reported_missing_;
};

// The game's languages, read from language_dir() on first use.
const Languages& languages();
// Not owned; null goes back to the game's own. For tests.
void set_languages(const Languages* languages);

}  // namespace engine
