// SPDX-License-Identifier: MIT
#pragma once
// The texts of one language, read from a file of `key = text` lines that a
// translator can edit:
//
//   # a comment
//   menu.start_game = START GAME
//   options.control_type_1 = "  JOYSTICK + TOUCH"
//
// The file is UTF-8 (a byte-order mark at its start is allowed). A key is
// made of a-z, 0-9, '.' and '_'. Blanks around the '=' and at the ends of the
// text are dropped; a text in double quotes keeps everything between them.
// In a text, "\n" is a line break and "\\" a backslash. A line that breaks
// these rules is logged with the file and line and skipped, and so is a
// second line for a key already given.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextTable {
public:
    TextTable() = default;

    // `origin` names the text in the log lines ("data/lang/ru.txt").
    static TextTable parse(std::string_view text, std::string_view origin);
    // Null, after one error line, when the file cannot be read.
    static std::optional<TextTable> load(const std::filesystem::path& file);

    // Null for a key the table lacks.
    const std::string* find(std::string_view key) const;
    // Every key, sorted.
    std::vector<std::string> keys() const;
    // How many lines parse() skipped.
    int skipped_lines() const { return skipped_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    int skipped_ = 0;
};

}  // namespace engine
